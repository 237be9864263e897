// A picture being drawn: a transparent cairo image with its drawing context.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace art {

// Pixels per sprite unit in every sprite picture.
constexpr double kPixelsPerUnit = 50;
// A sprite of scale s covers 1.6 s sprite units.
constexpr double kUnitsPerScale = 1.6;

class Canvas {
 public:
  // A transparent picture in pixel units, origin top left, y down.
  Canvas(int width, int height);
  // The picture of a sprite shown at scale (scaleX, scaleY): 1.6 s units
  // across at 50 pixels per unit. Drawing units are sprite units with the
  // origin at the sprite's centre and y up, so a figure is drawn in the same
  // numbers as its contact box.
  static Canvas ForSprite(double scaleX, double scaleY);

  cairo_t* cr() const { return cr_.get(); }
  cairo_surface_t* surface() const { return surface_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }

  // The picture as PNG bytes (straight alpha, as the engine loads it).
  std::vector<std::uint8_t> Png() const;
  // A left-right mirror of the picture, with the same drawing units.
  Canvas Mirrored() const;

 private:
  struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  struct ContextFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
  };

  int width_;
  int height_;
  std::unique_ptr<cairo_surface_t, SurfaceFree> surface_;
  std::unique_ptr<cairo_t, ContextFree> cr_;
};

}  // namespace art
