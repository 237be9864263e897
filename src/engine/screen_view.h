// Where the 4:3 sprite area lies in a window or a full screen of any shape:
// as large as fits, centred, with black bars on the two other sides.
#pragma once

#include "engine/engine.h"

namespace engine {

class ScreenView {
 public:
  ScreenView() = default;
  // The sprite area inside an output of `width` x `height` pixels.
  ScreenView(int width, int height);

  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Screen units (x -16..16 to the right, y -12..12 upwards) to output pixels.
  float PixelX(float unitsX) const;
  float PixelY(float unitsY) const;
  // Output pixels per screen unit (the same across and down).
  float PixelsPerUnit() const;
  // The pointer as the game reads it: 0..1 across and down the sprite area,
  // held at the edges when the pointer is over a bar.
  Vector2 PointerFromPixel(float x, float y) const;
  // The inverse, for putting the system pointer where the game wants it.
  void PixelFromPointer(const Vector2& pointer, float* x, float* y) const;

 private:
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// The window's size on a desktop whose usable area (without panels) is
// `usableWidth` x `usableHeight`: the largest whole multiple of 800 x 600
// that fits with room for the title bar, at least 800 x 600. Whole
// multiples keep every picture's pixels on whole screen pixels.
int WindowScaleFor(int usableWidth, int usableHeight);

}  // namespace engine
