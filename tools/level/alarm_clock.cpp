// The clock bonus, which stops the level time: a red alarm clock with two
// bells, standing on two stubby feet on the platform.
#include <cairo.h>

#include <cmath>

#include "fitting.h"
#include "level_paint.h"
#include "pictures.h"

namespace level {
namespace {

using art::Mix;
namespace palette = art::palette;

constexpr double kScale = 1.6;
constexpr double kDrawnAbove = 0.5;
constexpr double kHalfBox = 0.4;
constexpr double kFeet = RestLine(kDrawnAbove, kHalfBox);
constexpr double kFootWidth = 0.15, kFootOutline = 0.05;
constexpr double kRadius = 0.6;
constexpr double kCentreY = kFeet + 0.25 + kRadius;

art::Bytes Clock() {
  art::Canvas canvas = art::Canvas::ForSprite(kScale, kScale);
  cairo_t* cr = canvas.cr();
  // Feet: the lower end of each (with its outline) rests on the platform.
  for (const double side : {-1.0, 1.0}) {
    art::Capsule(cr, side * 0.3, kCentreY - kRadius + 0.1, side * 0.42,
                 kFeet + kFootWidth / 2 + kFootOutline, kFootWidth);
    art::PaintShape(cr, palette::kCharcoal, {.outline = kFootOutline, .highlight = false});
  }
  // The hammer between the bells, then the bells.
  cairo_move_to(cr, 0, kCentreY + kRadius);
  cairo_line_to(cr, 0, kCentreY + kRadius + 0.22);
  art::Line(cr, 0.07);
  art::Circle(cr, 0, kCentreY + kRadius + 0.24, 0.07);
  art::PaintShape(cr, palette::kYellow, {.outline = 0.04, .highlight = false});
  for (const double side : {-1.0, 1.0}) {
    const double a = M_PI / 2 - side * 0.72;
    const double bx = (kRadius + 0.02) * std::cos(a),
                 by = kCentreY + (kRadius + 0.02) * std::sin(a);
    cairo_new_sub_path(cr);
    cairo_arc(cr, bx, by, 0.26, a - M_PI / 2, a + M_PI / 2);
    cairo_close_path(cr);
    art::PaintShape(cr, palette::kYellow, {.outline = 0.05});
  }
  art::Circle(cr, 0, kCentreY, kRadius);
  art::PaintShape(cr, palette::kRed, {.outline = 0.06});
  art::Circle(cr, 0, kCentreY, kRadius * 0.76);
  art::PaintShape(cr, palette::kCream, {.outline = 0.04, .highlight = false, .shadeDepth = 0.1});
  for (int hour = 0; hour < 12; ++hour) {
    const double a = hour * M_PI / 6;
    const double r0 = kRadius * (hour % 3 == 0 ? 0.52 : 0.6), r1 = kRadius * 0.68;
    cairo_move_to(cr, r0 * std::sin(a), kCentreY + r0 * std::cos(a));
    cairo_line_to(cr, r1 * std::sin(a), kCentreY + r1 * std::cos(a));
  }
  art::Line(cr, 0.04);
  // Ten past ten, the smiling time.
  cairo_move_to(cr, 0, kCentreY);
  cairo_line_to(cr, -0.22, kCentreY + 0.14);
  cairo_move_to(cr, 0, kCentreY);
  cairo_line_to(cr, 0.2, kCentreY + 0.32);
  art::Line(cr, 0.065);
  art::Circle(cr, 0, kCentreY, 0.05);
  Fill(cr, palette::kRed);
  art::Ellipse(cr, -0.25, kCentreY + 0.28, 0.1, 0.05);
  Fill(cr, palette::kWhite, 0.8);
  return canvas.Png();
}

}  // namespace

Artwork AlarmClock() {
  Artwork art{"clock.png", {Clock()}, {}};
  art.sheet.box = {.centreY = -kDrawnAbove, .halfWidth = kHalfBox, .halfHeight = kHalfBox};
  return art;
}

}  // namespace level
