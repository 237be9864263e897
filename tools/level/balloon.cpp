// The balloons of every fifth level: a shiny red balloon on a string that
// sways through its three floating frames, then bursts in three more. The
// body sits over the upper part of the catching box, the string hangs
// through the rest.
#include <cairo.h>

#include <cmath>

#include "level_paint.h"
#include "pictures.h"

namespace level {
namespace {

using art::Mix;
using art::Rgb;
namespace palette = art::palette;

// 3.2 gives a picture of 5.12 units, reaching 2.56 each way from the centre; the string's end and
// the burst's spikes have to stay within that.
constexpr double kScale = 3.2;
constexpr double kDrawnAbove = 1.0;
constexpr double kHalfBox = 1.4;
constexpr double kBodyY = 0.35, kBodyRx = 1.22, kBodyRy = 1.45;
// The lowest point of the unstretched body, at -1.1.
constexpr double kKnotY = kBodyY - kBodyRy;
constexpr double kStringEnd = -2.45;
constexpr double kOutline = 0.07;

const Rgb kRubber = palette::kRed;

// The string hangs from just below the knot to kStringEnd, a length of 1.23.
void BalloonString(cairo_t* cr, double phase) {
  const double sway = 0.28;
  const double length = kKnotY - 0.12 - kStringEnd;
  cairo_move_to(cr, 0, kKnotY - 0.12);
  for (int i = 1; i <= 20; ++i) {
    const double t = i / 20.0;
    // The factor t makes the swing grow from nothing at the knot to its full width at the free
    // end, so the string stays attached in every phase.
    const double x = sway * t * std::sin(phase + t * 4.5);
    cairo_line_to(cr, x, kKnotY - 0.12 - t * length);
  }
  art::Line(cr, 0.045, palette::kOutline);
}

// Call this before Body: the knot's tip reaches 0.05 above the balloon's lowest point, and the
// body painted over it hides the join.
void Knot(cairo_t* cr, double tilt) {
  const double x = -std::sin(tilt) * kBodyRy;
  cairo_move_to(cr, x, kKnotY + 0.05);
  cairo_line_to(cr, x - 0.14, kKnotY - 0.16);
  cairo_line_to(cr, x + 0.14, kKnotY - 0.16);
  cairo_close_path(cr);
  art::PaintShape(cr, kRubber, {.outline = 0.045, .shade = false, .highlight = false});
}

void Body(cairo_t* cr, double tilt, double stretch) {
  cairo_save(cr);
  // Moving before rotating makes the body tilt and stretch about its own centre rather than the
  // picture's.
  cairo_translate(cr, 0, kBodyY);
  cairo_rotate(cr, tilt);
  // A balloon is a little narrower at the bottom than at the top.
  const double rx = kBodyRx * stretch, ry = kBodyRy * stretch;
  // Eight points clockwise from the top. The upper shoulders are 0.8 of the half width and the
  // lower ones 0.7, which gives the taper.
  art::SmoothLoop(cr, {0, ry, rx * 0.8, ry * 0.7, rx, 0.05, rx * 0.7, -ry * 0.72, 0, -ry, -rx * 0.7,
                       -ry * 0.72, -rx, 0.05, -rx * 0.8, ry * 0.7});
  art::PaintShape(cr, kRubber, {.outline = kOutline, .highlight = false, .shadeDepth = 0.14});
  // The glossy window reflection.
  art::Ellipse(cr, -rx * 0.42, ry * 0.38, rx * 0.18, ry * 0.26);
  Fill(cr, palette::kWhite, 0.85);
  art::Circle(cr, -rx * 0.5, ry * 0.02, rx * 0.07);
  Fill(cr, palette::kWhite, 0.7);
  cairo_restore(cr);
}

art::Bytes Floating(int frame) {
  art::Canvas canvas = art::Canvas::ForSprite(kScale, kScale);
  cairo_t* cr = canvas.cr();
  // Thirds of a full turn: a fourth frame would equal the first, so the loop closes without a
  // jump. The tilts come out as 0, about 0.043 and about -0.043 radians.
  const double phase = frame * 2 * M_PI / 3;
  const double tilt = 0.05 * std::sin(phase);
  BalloonString(cr, phase);
  Knot(cr, tilt);
  Body(cr, tilt, 1);
  return canvas.Png();
}

// A jagged burst of `points` spikes between two radii.
void BurstPath(cairo_t* cr, double x, double y, double inner, double outer, int points,
               double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 2 * points; ++i) {
    const double a = turn + i * M_PI / points;
    // Even corners are spikes and odd ones notches. The sine varies the spikes between 0.7 and 1
    // times `outer`, so the burst looks torn, yet `outer` remains the limit for fitting it into
    // the picture.
    const double r = (i % 2 == 0) ? outer * (0.85 + 0.15 * std::sin(i * 1.7)) : inner;
    const double px = x + r * std::cos(a), py = y + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
}

// A curved scrap of rubber about 2 * size long, drawn around the origin and then turned and moved
// into place.
void Shred(cairo_t* cr, double x, double y, double angle, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, -size, -size * 0.3);
  cairo_curve_to(cr, -size * 0.3, size * 0.6, size * 0.3, -size * 0.2, size, size * 0.4);
  cairo_line_to(cr, size * 0.7, -size * 0.4);
  cairo_curve_to(cr, 0, -size * 0.7, -size * 0.4, 0, -size, -size * 0.3);
  cairo_close_path(cr);
  art::PaintShape(cr, kRubber, {.outline = 0.04, .highlight = false});
  cairo_restore(cr);
}

// Steps 0 and 1 have their own pictures and return early; any other step gives the last one.
art::Bytes Bursting(int step) {
  art::Canvas canvas = art::Canvas::ForSprite(kScale, kScale);
  cairo_t* cr = canvas.cr();
  if (step == 0) {
    // Stretched to the limit, with the first tear.
    BalloonString(cr, 0);
    Knot(cr, 0);
    Body(cr, 0, 1.08);
    BurstPath(cr, 0.55, kBodyY + 0.55, 0.12, 0.45, 7, 0.3);
    art::PaintShape(cr, palette::kWhite, {.outline = 0.04, .shade = false, .highlight = false});
    return canvas.Png();
  }
  if (step == 1) {
    // A white burst inside a yellow one. Their different spike counts and turns, 11 and 0.1
    // against 9 and 0.4, keep the spikes from lining up.
    BurstPath(cr, 0, kBodyY, 0.9, 1.9, 11, 0.1);
    art::PaintShape(cr, palette::kYellow, {.outline = 0.06, .highlight = false});
    BurstPath(cr, 0, kBodyY, 0.45, 1.05, 9, 0.4);
    art::PaintShape(cr, palette::kWhite, {.outline = 0.04, .shade = false, .highlight = false});
    for (int i = 0; i < 6; ++i) {
      // Six shreds 60 degrees apart, each turned to point away from the centre.
      const double a = i * M_PI / 3 + 0.3;
      Shred(cr, 1.55 * std::cos(a), kBodyY + 1.55 * std::sin(a), a, 0.26);
    }
    return canvas.Png();
  }
  // The last bits flutter down with the string.
  for (int i = 0; i < 5; ++i) {
    // The ring is now wider, 1.9 by 1.7, its centre has sunk by 0.4 and the shreds are smaller and
    // turned further, so they seem to fly on from the step before.
    const double a = i * 2 * M_PI / 5 + 0.6;
    Shred(cr, 1.9 * std::cos(a), kBodyY - 0.4 + 1.7 * std::sin(a), a + 1, 0.2);
  }
  cairo_move_to(cr, 0.1, kBodyY - 0.6);
  cairo_curve_to(cr, 0.4, kBodyY - 1.1, -0.3, kBodyY - 1.6, 0.1, kStringEnd + 0.2);
  art::Line(cr, 0.045, palette::kOutline);
  return canvas.Png();
}

}  // namespace

Artwork Balloons() {
  // The strips below refer to the pictures by their place in this list: 0 to 2 float, 3 to 5
  // burst. Reordering one means changing the other.
  Artwork art{"Baloon.dat",
              {Floating(0), Floating(1), Floating(2), Bursting(0), Bursting(1), Bursting(2)},
              {}};
  // The picture is drawn 1.0 above the balloon's place, so seen from the picture's centre the box
  // lies 1.0 lower, from -2.4 to 0.4.
  art.sheet.box = {.centreY = -kDrawnAbove, .halfWidth = kHalfBox, .halfHeight = kHalfBox};
  art.sheet.strips = {{"floating, every 100 ms", {0, 1, 2, 0, 1, 2}},
                      {"bursting, every 50 ms", {3, 4, 5}}};
  return art;
}

}  // namespace level
