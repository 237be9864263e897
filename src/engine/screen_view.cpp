/*
 * Fits a 4:3 area into an output and converts between its units, output pixels and pointer
 * fractions. The constructor fixes the area once, and the conversions build on its corner and
 * size. An output without width or height leaves them all 0.
 */
#include "engine/screen_view.h"

#include <algorithm>

#include "engine/world.h"

namespace engine {

namespace {

constexpr int kAspectAcross = 4;
constexpr int kAspectDown = 3;
constexpr int kBaseWidth = 800;
constexpr int kBaseHeight = 600;
// What a window manager's frame and title bar take, at most.
constexpr int kWindowFrame = 48;

}  // namespace

ScreenView::ScreenView(int width, int height) {
  if (width <= 0 || height <= 0) return;
  // The widest 4:3 area that fits; integer sizes so every edge is a pixel edge.
  if (static_cast<long>(width) * kAspectDown > static_cast<long>(height) * kAspectAcross) {
    // In 1920 x 1080, 5760 exceeds 4320, so the height rules: 1440 x 1080, with bars of 240 on the
    // left and right.
    height_ = height;
    width_ = height * kAspectAcross / kAspectDown;
  } else {
    width_ = width;
    height_ = width * kAspectDown / kAspectAcross;
  }
  left_ = (width - width_) / 2;
  top_ = (height - height_) / 2;
}

float ScreenView::PixelX(float unitsX) const {
  return left_ + (unitsX + kScreenHalfWidth) * width_ / (2 * kScreenHalfWidth);
}

float ScreenView::PixelY(float unitsY) const {
  return top_ + (kScreenHalfHeight - unitsY) * height_ / (2 * kScreenHalfHeight);
}

float ScreenView::PixelsPerUnit() const {
  return width_ / (2 * kScreenHalfWidth);
}

Vector2 ScreenView::PointerFromPixel(float x, float y) const {
  // An empty area would mean dividing by 0; the pointer rests in the middle instead.
  if (width_ <= 0 || height_ <= 0) return {0.5f, 0.5f};
  const float across = (x - left_) / width_;
  const float down = (y - top_) / height_;
  return {std::clamp(across, 0.0f, 1.0f), std::clamp(down, 0.0f, 1.0f)};
}

void ScreenView::PixelFromPointer(const Vector2& pointer, float* x, float* y) const {
  *x = left_ + pointer.x * width_;
  *y = top_ + pointer.y * height_;
}

int WindowScaleFor(int usableWidth, int usableHeight) {
  const int across = usableWidth / kBaseWidth;
  // A usable 1920 x 1032 allows 2 across but (1032 - 48) / 600 = 1 down, so the scale is 1.
  const int down = (usableHeight - kWindowFrame) / kBaseHeight;
  return std::max(1, std::min(across, down));
}

}  // namespace engine
