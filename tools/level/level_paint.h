// Small painting helpers the level's pictures share, on top of the drawing
// toolkit: plain colours, a union shape with one outline all round, and a
// repeatable random source so every build draws the same pictures.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "art_toolkit/paint.h"
#include "art_toolkit/palette.h"

namespace level {

using art::Fill;
using art::SetColour;

// Paints the current path (overlapping sub-paths welcome) as one cartoon
// shape: the outline stroked first and the fill laid over it, so only the
// outside edge shows a line, and one shade along the far side of the whole.
// `look.highlight` is not used. Clears the path.
void PaintUnion(cairo_t* cr, const art::Rgb& fill, const art::Look& look = {});

// A small sparkle: a four-pointed star of `radius` around (x, y).
void Sparkle(cairo_t* cr, double x, double y, double radius, double alpha = 1);

// Numbers that are the same on every build (a fixed linear congruential
// sequence), for scattering stars, pebbles and grain.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed) {}
  // Uniform in [lo, hi).
  double Between(double lo, double hi);

 private:
  std::uint32_t state_;
};

}  // namespace level
