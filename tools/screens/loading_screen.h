// The picture shown while the game loads and between levels: the whole
// screen, 20 x 15 sprite scale.
#pragma once

#include "art_toolkit/canvas.h"
#include "game_pictures.h"
#include "lettering.h"

namespace screens {

art::Canvas LoadingScreen(const Lettering& lettering, const GamePictures& pictures);

}  // namespace screens
