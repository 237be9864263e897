#include "engine/picture_density.h"

#include <algorithm>

namespace engine {

namespace {

// An eighth of the pictures' own height is as small as a window gets.
constexpr int kMaxHalvings = 3;

std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

ArgbPixels ToArgb(const std::uint8_t* rows, int width, int height, int pitch, int bytesPerPixel) {
  ArgbPixels out{width, height, {}};
  out.pixels.resize(static_cast<std::size_t>(width) * height);
  std::uint32_t* to = out.pixels.data();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = rows + static_cast<std::ptrdiff_t>(y) * pitch;
    if (bytesPerPixel == 3) {
      for (int x = 0; x < width; ++x, from += 3) *to++ = Argb(255, from[0], from[1], from[2]);
    } else {
      for (int x = 0; x < width; ++x, from += 4) *to++ = Argb(from[3], from[0], from[1], from[2]);
    }
  }
  return out;
}

ArgbPixels Halve(const ArgbPixels& in) {
  ArgbPixels out{(in.width + 1) / 2, (in.height + 1) / 2, {}};
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  std::uint32_t* to = out.pixels.data();
  for (int y = 0; y < out.height; ++y) {
    const int y0 = 2 * y;
    const int y1 = y0 + 1 < in.height ? y0 + 1 : y0;
    const std::uint32_t* row0 = in.pixels.data() + static_cast<std::size_t>(y0) * in.width;
    const std::uint32_t* row1 = in.pixels.data() + static_cast<std::size_t>(y1) * in.width;
    for (int x = 0; x < out.width; ++x) {
      const int x0 = 2 * x;
      const int x1 = x0 + 1 < in.width ? x0 + 1 : x0;
      // An odd edge repeats its last pixel, which weighs the same as one.
      const std::uint32_t quad[4] = {row0[x0], row0[x1], row1[x0], row1[x1]};
      std::uint32_t alpha = 0, red = 0, green = 0, blue = 0;
      for (const std::uint32_t p : quad) {
        const std::uint32_t a = p >> 24;
        alpha += a;
        red += a * (p >> 16 & 0xFF);
        green += a * (p >> 8 & 0xFF);
        blue += a * (p & 0xFF);
      }
      if (alpha == 0) {
        *to++ = 0;
        continue;
      }
      const std::uint32_t half = alpha / 2;
      *to++ = Argb((alpha + 2) / 4, (red + half) / alpha, (green + half) / alpha,
                   (blue + half) / alpha);
    }
  }
  return out;
}

}  // namespace

int HalvingsFor(int viewHeight, int fullHeight) {
  if (fullHeight <= 0 || viewHeight <= 0) return 0;
  int halvings = 0;
  while (halvings < kMaxHalvings && (fullHeight >> (halvings + 1)) >= viewHeight) ++halvings;
  return halvings;
}

ArgbPixels ShrinkPicture(const std::uint8_t* rows, int width, int height, int pitch,
                         int bytesPerPixel, int halvings) {
  ArgbPixels pixels = ToArgb(rows, width, height, pitch, bytesPerPixel);
  for (int k = 0; k < halvings && (pixels.width > 1 || pixels.height > 1); ++k) {
    pixels = Halve(pixels);
  }
  return pixels;
}

PictureBounds MeasureBounds(const ArgbPixels& picture) {
  const int width = picture.width;
  const int height = picture.height;
  if (width <= 0 || height <= 0) return {};
  int left = width, right = -1, top = height, bottom = -1;
  const std::uint32_t* pixel = picture.pixels.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, ++pixel) {
      const std::uint32_t alpha = *pixel >> 24;
      if (alpha == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {0, 0, 0, 0};
  PictureBounds bounds;
  bounds.left = static_cast<float>(std::max(left - 1, 0)) / width;
  bounds.right = static_cast<float>(std::min(right + 2, width)) / width;
  bounds.top = static_cast<float>(std::max(top - 1, 0)) / height;
  bounds.bottom = static_cast<float>(std::min(bottom + 2, height)) / height;
  return bounds;
}

}  // namespace engine
