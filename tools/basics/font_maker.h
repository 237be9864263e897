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
// A print of size s is given 2 s of height; a capital takes this share of
// it, centred on the print's place, so that the ascenders of one line and
// the descenders of the line above keep apart at the screens' line pitches
// (the questions' lines are 2 sizes apart, the high-score rows 2.24).
constexpr double kCapShare = 0.58;
// The atlas pixels that print 2 s tall: the font file's layout height.
constexpr double kLayoutPixels = kCapHeightPixels / kCapShare;
// Width of "PREVIOUS" at print size 0.5 and spacing 0.1, in screen units,
// from the pen to the right edge of the last letter's ink: the help page's
// buttons then stand a word's gap apart.
constexpr double kPreviousWidthGoal = 4.2;

// The width of every letter's cell in the table font, in atlas pixels: about
// a digit's width, so that a line of 19 letters at print size 0.5 spans 11
// units.
constexpr double kTableCellPixels = 25.4 / kCapShare;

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
