#include "level_paint.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace level {

void PaintUnion(cairo_t* cr, const art::Rgb& fill, const art::Look& look) {
  struct PathFree {
    void operator()(cairo_path_t* p) const { cairo_path_destroy(p); }
  };
  const std::unique_ptr<cairo_path_t, PathFree> path(cairo_copy_path(cr));
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  if (look.outline > 0) {
    cairo_save(cr);
    cairo_set_line_width(cr, 2 * look.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, art::palette::kOutline);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
  }
  cairo_save(cr);
  cairo_clip(cr);
  if (look.shade) {
    // The whole shape in its shade, then the shape again moved toward the
    // light in its own colour: a crescent of shade stays on the far side.
    // The nonzero rule keeps overlapping pieces one shape.
    SetColour(cr, art::ShadeOf(fill));
    cairo_paint(cr);
    double dx = -0.7, dy = -1;  // toward the upper left of the picture
    cairo_device_to_user_distance(cr, &dx, &dy);
    const double shift = look.shadeDepth * std::min(x1 - x0, y1 - y0);
    const double length = std::hypot(dx, dy);
    cairo_translate(cr, dx / length * shift, dy / length * shift);
    cairo_append_path(cr, path.get());
  } else {
    cairo_append_path(cr, path.get());
  }
  Fill(cr, fill);
  cairo_restore(cr);
  cairo_new_path(cr);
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
