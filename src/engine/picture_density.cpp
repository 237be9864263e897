#include "engine/picture_density.h"

#include <algorithm>

namespace engine {

namespace {

// An eighth of the pictures' own height is as small as a window gets.
constexpr int kMaxHalvings = 3;

std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

// A stored pixel of 3 bytes (red, green, blue; opaque) or 4 (and alpha) as
// an ARGB word.
template <int kBytes>
struct StoredPixels {
  const std::uint8_t* rows;
  std::ptrdiff_t pitch;
  std::uint32_t operator()(int x, int y) const {
    const std::uint8_t* p = rows + y * pitch + static_cast<std::ptrdiff_t>(x) * kBytes;
    return Argb(kBytes == 4 ? p[3] : 255, p[0], p[1], p[2]);
  }
};

struct ArgbAt {
  const ArgbPixels& picture;
  std::uint32_t operator()(int x, int y) const {
    return picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
  }
};

template <typename Pixels>
ArgbPixels Copy(int width, int height, Pixels pixel) {
  ArgbPixels out{width, height, {}};
  out.pixels.resize(static_cast<std::size_t>(width) * height);
  std::uint32_t* to = out.pixels.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) *to++ = pixel(x, y);
  }
  return out;
}

// Half the size across and down. It reads the stored pixels directly for
// the first halving, so that a large picture is never copied at full size.
template <typename Pixels>
ArgbPixels Halve(int width, int height, Pixels pixel) {
  ArgbPixels out{(width + 1) / 2, (height + 1) / 2, {}};
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  std::uint32_t* to = out.pixels.data();
  for (int y = 0; y < out.height; ++y) {
    const int y0 = 2 * y;
    const int y1 = y0 + 1 < height ? y0 + 1 : y0;
    for (int x = 0; x < out.width; ++x) {
      const int x0 = 2 * x;
      const int x1 = x0 + 1 < width ? x0 + 1 : x0;
      // An odd edge repeats its last pixel, which weighs the same as one.
      const std::uint32_t quad[4] = {pixel(x0, y0), pixel(x1, y0), pixel(x0, y1), pixel(x1, y1)};
      std::uint32_t alpha = 0, red = 0, green = 0, blue = 0;
      for (const std::uint32_t p : quad) alpha += p >> 24;
      // Four opaque pixels weigh the same: a plain average, which is what
      // the weighted one below comes to, without its divisions.
      if (alpha == 4 * 255) {
        for (const std::uint32_t p : quad) {
          red += p >> 16 & 0xFF;
          green += p >> 8 & 0xFF;
          blue += p & 0xFF;
        }
        *to++ = Argb(255, (red + 2) / 4, (green + 2) / 4, (blue + 2) / 4);
        continue;
      }
      alpha = 0;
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

template <typename Pixels>
ArgbPixels Shrink(int width, int height, Pixels stored, int halvings) {
  if (halvings <= 0 || (width <= 1 && height <= 1)) return Copy(width, height, stored);
  ArgbPixels pixels = Halve(width, height, stored);
  for (int k = 1; k < halvings && (pixels.width > 1 || pixels.height > 1); ++k) {
    pixels = Halve(pixels.width, pixels.height, ArgbAt{pixels});
  }
  return pixels;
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
  if (bytesPerPixel == 3) return Shrink(width, height, StoredPixels<3>{rows, pitch}, halvings);
  return Shrink(width, height, StoredPixels<4>{rows, pitch}, halvings);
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
