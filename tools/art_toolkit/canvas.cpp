/*
 * Pairs a cairo image with its drawing context and sets up the coordinate systems that figures are
 * drawn in.
 */
#include "art_toolkit/canvas.h"

#include <cmath>

#include "art_toolkit/png_bytes.h"

namespace art {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_.get())) {
  cairo_set_line_join(cr(), CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr(), CAIRO_LINE_CAP_ROUND);
}

Canvas Canvas::ForSprite(double scaleX, double scaleY) {
  const double unitsPerPixelScale = kUnitsPerScale * kPixelsPerUnit;
  // Scale 1 gives 1.6 * 50 = 80 pixels.
  Canvas canvas(static_cast<int>(std::lround(scaleX * unitsPerPixelScale)),
                static_cast<int>(std::lround(scaleY * unitsPerPixelScale)));
  cairo_translate(canvas.cr(), canvas.width() / 2.0, canvas.height() / 2.0);
  // The negative y factor turns cairo's downward axis up; the origin was moved to the centre
  // first, while units were still pixels.
  cairo_scale(canvas.cr(), kPixelsPerUnit, -kPixelsPerUnit);
  return canvas;
}

std::vector<std::uint8_t> Canvas::Png() const {
  return EncodePng(surface());
}

Canvas Canvas::Mirrored() const {
  Canvas mirror(width_, height_);
  cairo_surface_flush(surface());
  cairo_t* m = mirror.cr();
  cairo_save(m);
  // Together these send x to width - x, so the left edge lands on the right.
  cairo_translate(m, width_, 0);
  cairo_scale(m, -1, 1);
  cairo_set_source_surface(m, surface(), 0, 0);
  cairo_paint(m);
  cairo_restore(m);
  cairo_matrix_t units;
  // Only the drawing units are copied after the pixels, because the painting above needs plain
  // pixel units.
  cairo_get_matrix(cr(), &units);
  cairo_set_matrix(m, &units);
  return mirror;
}

}  // namespace art
