#include "glow_blob.h"

#include <cmath>

#include "art_toolkit/canvas.h"
#include "art_toolkit/paint.h"

namespace basics {
namespace {

constexpr int kSize = 64;
// Opacity at a share of the radius: a bright core that fades smoothly to
// nothing at the rim, so overlapping particles blend into one glow.
constexpr double kStops[][2] = {{0.0, 1.0}, {0.2, 0.85}, {0.45, 0.45}, {0.7, 0.15}, {1.0, 0.0}};

}  // namespace

art::Bytes MakeGlowBlob() {
  art::Canvas canvas(kSize, kSize);
  cairo_t* cr = canvas.cr();
  const double c = kSize / 2.0;
  cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, c);
  for (const auto& stop : kStops)
    cairo_pattern_add_color_stop_rgba(glow, stop[0], 1, 1, 1, stop[1]);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  return canvas.Png();
}

}  // namespace basics
