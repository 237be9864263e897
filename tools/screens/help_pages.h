// The seven help pages, "data\over1.png" to "data\over7.png": each teaches
// one thing about the game with its own pictures and a few short lines.
#pragma once

#include <vector>

#include "art_toolkit/pack_file.h"
#include "game_pictures.h"
#include "lettering.h"

namespace screens {

// Pages 1 to 7 in order, each shown at scale (10, 7): 16 x 11.2 units.
std::vector<art::Bytes> HelpPages(const Lettering& lettering, const GamePictures& pictures);

}  // namespace screens
