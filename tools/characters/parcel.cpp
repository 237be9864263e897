/*
 * Draws a parcel with ribbon and bow at a given angle and collects seven evenly spaced turns of it
 * as frames without direction.
 */
#include <cmath>

#include "art_toolkit/palette.h"
#include "raven.h"
#include "rig.h"

namespace characters {
namespace {

namespace pal = art::palette;

constexpr double kScale = 1.6;
constexpr int kTurns = 7;
constexpr double kHalf = 0.42;
constexpr double kOutline = 0.045;

}  // namespace

void DrawParcel(cairo_t* cr, double degrees) {
  // Turns clockwise with y up. The rotation stays on the context, so the caller must save and
  // restore it.
  cairo_rotate(cr, -Radians(degrees));
  art::RoundedRect(cr, -kHalf, -kHalf, 2 * kHalf, 2 * kHalf, 0.1);
  art::PaintShape(cr, pal::kYellow, {.outline = kOutline});
  // The ribbon across both ways and its bow on top.
  art::RoundedRect(cr, -0.08, -kHalf, 0.16, 2 * kHalf, 0.02);
  art::RoundedRect(cr, -kHalf, -0.08, 2 * kHalf, 0.16, 0.02);
  art::PaintShape(cr, pal::kRed, {.outline = 0, .shade = false, .highlight = false});
  // Only the bow breaks the square's symmetry and shows which way is up.
  for (const double side : {-1.0, 1.0}) {
    art::SmoothLoop(cr, {0, kHalf, side * 0.3, kHalf + 0.25, side * 0.34, kHalf + 0.05});
  }
  art::PaintShape(cr, pal::kRed, {.outline = kOutline, .highlight = false});
  art::Circle(cr, 0, kHalf + 0.02, 0.07);
  art::PaintShape(cr, pal::kRed, {.outline = kOutline, .highlight = false});
}

FigureSheet ParcelSheet() {
  std::vector<Shot> shots;
  for (int k = 0; k < kTurns; ++k) {
    // Steps of about 51.4 degrees end at 308.6; a picture at 360 would repeat the first. The angle
    // is captured by value because the drawing runs after this loop.
    const double degrees = 360.0 * k / kTurns;
    shots.push_back({kScale, [degrees](cairo_t* cr) { DrawParcel(cr, degrees); }});
  }
  FigureSheet sheet({});
  sheet.AddFrames("turn", shots);
  return sheet;
}

}  // namespace characters
