// Big cartoon words for the level's panels and signs, in the game's round
// bold face: a dark outline all round, a fill that runs from a light top to
// a deeper bottom and a gloss over the upper part of every letter.
#pragma once

#include <cairo.h>

#include <string>

#include "art_toolkit/palette.h"

namespace level {

enum class Anchor { kLeft, kCentre, kRight };

struct Lettering {
  double capHeight = 1;  // height of a capital, drawing units
  art::Rgb top = art::palette::kWhite;
  art::Rgb bottom = art::palette::kCream;
  double outline = 0.1;  // width of the dark edge outside the letters
  double shadow = 0;     // drop shadow offset down and right; 0 for none
  Anchor anchor = Anchor::kCentre;
};

// Draws `text` with its anchor at x and the middle of its capitals at y, in
// y-up drawing units. Returns false when the face cannot be found.
bool DrawWords(cairo_t* cr, const std::string& text, double x, double y, const Lettering& style);

}  // namespace level
