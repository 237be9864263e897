#include "level_paint.h"

#include <cmath>

namespace level {

void SetColour(cairo_t* cr, const art::Rgb& colour, double alpha) {
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

void Fill(cairo_t* cr, const art::Rgb& colour, double alpha) {
  SetColour(cr, colour, alpha);
  cairo_fill(cr);
}

void PaintUnion(cairo_t* cr, const art::Rgb& fill, const art::Look& look) {
  if (look.outline > 0) {
    cairo_save(cr);
    cairo_set_line_width(cr, 2 * look.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, art::palette::kOutline);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
  }
  art::Look inside = look;
  inside.outline = 0;
  art::PaintShape(cr, fill, inside);
}

void Sparkle(cairo_t* cr, double x, double y, double radius, double alpha) {
  const double waist = radius * 0.22;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x, y + radius);
  cairo_curve_to(cr, x + waist * 0.3, y + waist, x + waist, y + waist * 0.3, x + radius, y);
  cairo_curve_to(cr, x + waist, y - waist * 0.3, x + waist * 0.3, y - waist, x, y - radius);
  cairo_curve_to(cr, x - waist * 0.3, y - waist, x - waist, y - waist * 0.3, x - radius, y);
  cairo_curve_to(cr, x - waist, y + waist * 0.3, x - waist * 0.3, y + waist, x, y + radius);
  cairo_close_path(cr);
  Fill(cr, art::palette::kWhite, alpha);
}

double Dice::Between(double lo, double hi) {
  // Numerical Recipes' constants; the top bits are the well-mixed ones.
  state_ = state_ * 1664525u + 1013904223u;
  const double unit = static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
  return lo + (hi - lo) * unit;
}

}  // namespace level
