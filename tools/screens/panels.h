// The four panels of "Forms.dat" that the screens print their texts on:
// options, help, the high-score table (also the name entry, shown narrower)
// and the questions' dialog.
#pragma once

#include <vector>

#include "art_toolkit/pack_file.h"
#include "game_pictures.h"
#include "lettering.h"
#include "printed_text.h"

namespace screens {

std::vector<art::Bytes> PanelPictures(const Lettering& lettering, const PrintedText& printed,
                                      const GamePictures& pictures);

}  // namespace screens
