// The game's font: Comic Neue Bold drawn white with a dark cartoon outline
// into one atlas, with metrics tuned so the screens' texts fit their places.
#pragma once

#include <optional>
#include <string>

#include "art_toolkit/pack_file.h"
#include "engine/font_file.h"

namespace basics {

// Atlas pixels of a capital letter's height.
constexpr double kCapHeightPixels = 48;
// Width of "PREVIOUS" at print size 0.5 and spacing 0.1, in screen units,
// from the pen to the right edge of the last letter's ink.
constexpr double kPreviousWidthGoal = 4.4;

// The width of every letter's cell in the table font, in atlas pixels: about
// a digit's width, so that a line of 19 letters at print size 0.5 spans 11
// units.
constexpr double kTableCellPixels = 25.4;

// The font, or nullopt (with a message on stderr) when the face is missing.
std::optional<engine::FontFile> MakeFont();
// The same letters each in a cell of one width, for texts laid out in
// columns (the high-score table); wide letters are drawn narrower to fit.
std::optional<engine::FontFile> MakeTableFont();

// A picture of the font as the engine lays it out: the atlas and sample
// lines over a sky colour.
art::Bytes FontPreview(const engine::FontFile& font);
art::Bytes AtlasPreview(const engine::FontFile& font);

}  // namespace basics
