/*
 * Builds small shapes from cairo paths and colours them through the toolkit's painter. Sparkle
 * paints its shape at once, while StarPath leaves a closed path on the context for the caller to
 * fill.
 */
#include "paint_helpers.h"

#include <cmath>
#include <numbers>

#include "art_toolkit/paint.h"

namespace screens {

void PaintFlat(cairo_t* cr, const art::Rgb& colour, double outline) {
  art::PaintShape(cr, colour, {.outline = outline, .shade = false, .highlight = false});
}

void Sparkle(cairo_t* cr, double x, double y, double radius) {
  // At radius 1 the waist is 0.22, so control points such as (0.066, 0.22) pull the sides in
  // between the tips.
  const double waist = radius * 0.22;
  cairo_move_to(cr, x, y + radius);
  cairo_curve_to(cr, x + waist * 0.3, y + waist, x + waist, y + waist * 0.3, x + radius, y);
  cairo_curve_to(cr, x + waist, y - waist * 0.3, x + waist * 0.3, y - waist, x, y - radius);
  cairo_curve_to(cr, x - waist * 0.3, y - waist, x - waist, y - waist * 0.3, x - radius, y);
  cairo_curve_to(cr, x - waist, y + waist * 0.3, x - waist * 0.3, y + waist, x, y + radius);
  cairo_close_path(cr);
  PaintFlat(cr, art::palette::kWhite, radius * 0.1);
}

void StarPath(cairo_t* cr, double x, double y, double radius) {
  for (int i = 0; i < 10; ++i) {
    const double a = std::numbers::pi / 2 + std::numbers::pi * i / 5;
    // Even steps are tips, odd ones notches; step 0 points along +y.
    const double r = i % 2 == 0 ? radius : radius * 0.45;
    if (i == 0) {
      cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    } else {
      cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
  }
  cairo_close_path(cr);
}

}  // namespace screens
