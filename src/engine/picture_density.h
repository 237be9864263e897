// Pictures at the size they are shown. The game's pictures are made for an
// output of a given height (the whole sprite area at full density); in a
// smaller output each is halved once at load, as often as the output allows,
// with a filter that averages the covered pixels, instead of being sampled
// at twice its shown size every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// How many times a picture made for an output `fullHeight` pixels tall can
// be halved and still have at least one of its pixels for each pixel of an
// output `viewHeight` pixels tall. 0 when `fullHeight` is 0 (keep pictures
// as stored) or the output is as tall or taller.
int HalvingsFor(int viewHeight, int fullHeight);

// Leaves new elements as they are instead of zeroing them: a picture's
// pixels are written once, right after they are made.
template <typename T>
struct UnsetAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UnsetAllocator<U>;
  };
  UnsetAllocator() = default;
  template <typename U>
  UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
};

// Pixels as 32-bit words, alpha in the top byte, then red, green, blue: the
// renderer's own layout, so that a texture takes them without conversion.
struct ArgbPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t, UnsetAllocator<std::uint32_t>>
      pixels;  // rows top to bottom, no padding
};

// Reads `width` x `height` pixels of 3 bytes (red, green, blue; opaque) or 4
// bytes (red, green, blue, alpha) each, `pitch` bytes a row, and halves them
// `halvings` times. Each halving averages 2 x 2 pixels (fewer at an odd edge)
// weighted by their opacity, so that see-through pixels lend no colour to
// the edges of a figure.
ArgbPixels ShrinkPicture(const std::uint8_t* rows, int width, int height, int pitch,
                         int bytesPerPixel, int halvings);

// Where a picture shows anything, as fractions of its width and height
// (0 left or top, 1 right or bottom): the box of its pixels that are not
// fully clear, one pixel wider each way for the filter's blending at the
// edges.
struct PictureBounds {
  float left = 0, top = 0, right = 1, bottom = 1;
};
PictureBounds MeasureBounds(const ArgbPixels& picture);

}  // namespace engine
