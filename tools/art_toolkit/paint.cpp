/*
 * Builds paths and paints them on a cairo context. The shape helpers append to the context's
 * current path, and a painting call then uses that path up, so a path must be rebuilt before it is
 * painted again. Cairo's save and restore cover the matrix, clip, colour and line settings but not
 * the path, and the code relies on this by building paths under a temporary matrix and painting
 * them after the restore. Shade and highlight are placed in device pixels so that flipped or
 * rotated drawing units do not move the light.
 */
#include "art_toolkit/paint.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace art {
namespace {

struct PathFree {
  void operator()(cairo_path_t* p) const { cairo_path_destroy(p); }
};
using PathCopy = std::unique_ptr<cairo_path_t, PathFree>;

// The path's extents in device pixels.
struct DeviceBox {
  double x0, y0, x1, y1;
  double w() const { return x1 - x0; }
  double h() const { return y1 - y0; }
};

DeviceBox PathBox(cairo_t* cr) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  // All four corners are converted because a flip or rotation can make any of them the outermost
  // on the picture.
  double xs[4] = {x0, x1, x0, x1};
  double ys[4] = {y0, y0, y1, y1};
  DeviceBox box{1e9, 1e9, -1e9, -1e9};
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr, &xs[i], &ys[i]);
    box.x0 = std::min(box.x0, xs[i]);
    box.y0 = std::min(box.y0, ys[i]);
    box.x1 = std::max(box.x1, xs[i]);
    box.y1 = std::max(box.y1, ys[i]);
  }
  return box;
}

// Works in device pixels for the light, whatever the drawing units.
void WithDeviceUnits(cairo_t* cr, const auto& draw) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  draw();
  cairo_restore(cr);
}

void PaintShadeCrescent(cairo_t* cr, const cairo_path_t* path, const DeviceBox& box,
                        const Rgb& fill, double depth) {
  // The shape minus itself moved toward the light leaves a crescent on the
  // far side.
  const double shift = depth * std::min(box.w(), box.h());
  cairo_new_path(cr);
  cairo_matrix_t units;
  cairo_get_matrix(cr, &units);
  WithDeviceUnits(cr, [&] {
    // The last transform applies first: the path's points go through the drawing units into
    // pixels, and only then are shifted.
    cairo_translate(cr, -shift * 0.7, -shift);
    cairo_transform(cr, &units);
    cairo_append_path(cr, path);
  });
  WithDeviceUnits(cr,
                  [&] { cairo_rectangle(cr, box.x0 - 4, box.y0 - 4, box.w() + 8, box.h() + 8); });
  // A point inside the rectangle alone lies in one loop and is painted; a point also inside one
  // loop of the moved path lies in two and stays clear.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColour(cr, ShadeOf(fill));
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void PaintHighlightSpot(cairo_t* cr, const DeviceBox& box, const Rgb& fill) {
  WithDeviceUnits(cr, [&] {
    const double cx = box.x0 + box.w() * 0.32;
    const double cy = box.y0 + box.h() * 0.26;
    // The floor of one pixel keeps the spot visible on tiny shapes and the scale below away from
    // zero, which cairo rejects as a matrix without an inverse.
    const double rx = std::max(1.0, box.w() * 0.16);
    const double ry = std::max(1.0, box.h() * 0.10);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, HighlightOf(fill), 0.85);
    cairo_fill(cr);
  });
}

}  // namespace

void SetColour(cairo_t* cr, const Rgb& colour, double alpha) {
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

void Fill(cairo_t* cr, const Rgb& colour, double alpha) {
  SetColour(cr, colour, alpha);
  cairo_fill(cr);
}

void PaintShape(cairo_t* cr, const Rgb& fill, const Look& look) {
  // Copied before any painting, because the clip below clears the current path and the crescent
  // needs the shape again.
  const PathCopy path(cairo_copy_path(cr));
  const DeviceBox box = PathBox(cr);
  // The outline is a wide stroke under the fill, so it lies outside the
  // shape and a shape made of several overlapping pieces gets one outline.
  if (look.outline > 0) {
    cairo_save(cr);
    // A stroke is centred on the path, so half its width falls inside and is covered by the fill:
    // an outline of 0.05 is stroked 0.1 wide.
    cairo_set_line_width(cr, 2 * look.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, palette::kOutline);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
  }
  cairo_save(cr);
  SetColour(cr, fill);
  cairo_fill_preserve(cr);
  // Keeps the crescent and the spot inside the shape; the restore below lifts this clip.
  cairo_clip(cr);
  if (look.shade) PaintShadeCrescent(cr, path.get(), box, fill, look.shadeDepth);
  if (look.highlight) PaintHighlightSpot(cr, box, fill);
  cairo_restore(cr);
  cairo_new_path(cr);
}

void Line(cairo_t* cr, double width, const Rgb& colour) {
  cairo_save(cr);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, colour);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Draws a unit circle under a scaled matrix. The matrix is restored before anything is stroked, so
// a later outline has even width instead of being stretched with the ellipse. Both radii must be
// nonzero.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  Ellipse(cr, cx, cy, r, r);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Corners may take at most half of the shorter side: a 10 by 4 box asked for radius 3 gets 2.
  r = std::min({r, std::abs(w) / 2, std::abs(h) / 2});
  cairo_new_sub_path(cr);
  // Cairo joins each arc to the end of the one before with a straight line, which makes the sides;
  // closing the path adds the top edge.
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double thickness) {
  const double r = thickness / 2;
  const double angle = std::atan2(y1 - y0, x1 - x0);
  cairo_new_sub_path(cr);
  // Half a turn round the far end, then half a turn round the near end; the joining lines form the
  // long sides. When both ends coincide the angle is 0 and the result is a circle.
  cairo_arc(cr, x1, y1, r, angle - M_PI / 2, angle + M_PI / 2);
  cairo_arc(cr, x0, y0, r, angle + M_PI / 2, angle + 3 * M_PI / 2);
  cairo_close_path(cr);
}

void SmoothLoop(cairo_t* cr, const std::vector<double>& xy) {
  const std::size_t n = xy.size() / 2;
  // Fewer than three points add nothing to the path, and an odd number left at the end of the list
  // is ignored.
  if (n < 3) return;
  auto px = [&](std::size_t i) { return xy[2 * (i % n)]; };
  auto py = [&](std::size_t i) { return xy[2 * (i % n) + 1]; };
  cairo_new_sub_path(cr);
  cairo_move_to(cr, px(0), py(0));
  for (std::size_t i = 0; i < n; ++i) {
    // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0; px and py
    // reduce it modulo n.
    const std::size_t prev = i + n - 1, next = i + 1, after = i + 2;
    // The control points lie a sixth of the distance between a point's two neighbours to either
    // side of it, so adjoining curves share a direction and leave no corner. With neighbours at x
    // = 0 and 12, a point at 6 gets handles at 4 and 8.
    const double c1x = px(i) + (px(next) - px(prev)) / 6;
    const double c1y = py(i) + (py(next) - py(prev)) / 6;
    const double c2x = px(next) - (px(after) - px(i)) / 6;
    const double c2y = py(next) - (py(after) - py(i)) / 6;
    cairo_curve_to(cr, c1x, c1y, c2x, c2y, px(next), py(next));
  }
  cairo_close_path(cr);
}

void PaintEye(cairo_t* cr, const Eye& eye, double outline) {
  Ellipse(cr, eye.x, eye.y, eye.rx, eye.ry);
  PaintShape(cr, palette::kWhite,
             {.outline = 0, .shade = true, .highlight = false, .shadeDepth = 0.12});
  cairo_save(cr);
  Ellipse(cr, eye.x, eye.y, eye.rx, eye.ry);
  cairo_clip(cr);
  const double pr = eye.pupil * std::min(eye.rx, eye.ry);
  // With rx 0.2 and pupil radius 0.11, a full look moves the centre by 0.101, so the pupil runs
  // 0.011 past the ball and the clip trims it.
  const double px = eye.x + eye.lookX * (eye.rx - pr * 0.9);
  const double py = eye.y + eye.lookY * (eye.ry - pr * 0.9);
  Ellipse(cr, px, py, pr, pr * 1.1);
  SetColour(cr, palette::kOutline);
  cairo_fill(cr);
  // The glint sits toward the light: up and left on the picture.
  double gx = 1, gy = 1;
  // The signs tell which way the drawing axes run on the picture, where device y grows downward.
  cairo_user_to_device_distance(cr, &gx, &gy);
  const double towardLightX = gx < 0 ? 1 : -1, towardLightY = gy < 0 ? 1 : -1;
  Circle(cr, px + towardLightX * pr * 0.35, py + towardLightY * pr * 0.38, pr * 0.32);
  SetColour(cr, palette::kWhite);
  cairo_fill(cr);
  if (eye.lid > 0) {
    // The lid comes down from the top of the ball.
    double ux0 = 0, uy0 = -1;
    cairo_device_to_user_distance(cr, &ux0, &uy0);
    const double up = uy0 > 0 ? 1 : -1;
    const double top = eye.y + up * eye.ry;
    // With y upward, centre 0, ry 0.25 and lid 0.5, the top is 0.25 and the edge 0; lid 1 brings
    // the edge to -0.25.
    const double edge = top - up * 2 * eye.ry * eye.lid;
    cairo_rectangle(cr, eye.x - eye.rx * 1.2, std::min(top + up * eye.ry, edge), eye.rx * 2.4,
                    std::abs(top + up * eye.ry - edge));
    SetColour(cr, eye.lidColour);
    cairo_fill(cr);
    cairo_move_to(cr, eye.x - eye.rx, edge);
    cairo_line_to(cr, eye.x + eye.rx, edge);
    Line(cr, outline * 0.8);
  }
  cairo_restore(cr);
  // Outlined after the restore, as the clip would cut off the outer half of the stroke.
  Ellipse(cr, eye.x, eye.y, eye.rx, eye.ry);
  Line(cr, outline);
}

void SetLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& from,
                       const Rgb& to) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, from.r, from.g, from.b);
  cairo_pattern_add_color_stop_rgb(p, 1, to.r, to.g, to.b);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so this releases only the local one.
  cairo_pattern_destroy(p);
}

void SetRadialGradient(cairo_t* cr, double cx, double cy, double radius, const Rgb& inner,
                       double innerAlpha, const Rgb& outer, double outerAlpha) {
  // Beyond the radius cairo continues the outer colour, so an outer alpha of 0 leaves the
  // surroundings untouched.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, innerAlpha);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outerAlpha);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

// Maps x to 2 * axis - x: with the axis at 3, x = 5 lands on 1.
void MirrorX(cairo_t* cr, double axis) {
  cairo_translate(cr, axis, 0);
  cairo_scale(cr, -1, 1);
  cairo_translate(cr, -axis, 0);
}

}  // namespace art
