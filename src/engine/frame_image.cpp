/*
 * Looks up single pixels of a frame and writes the frame out as a PNG through libpng. SavePng
 * opens its file only after EncodePng has given bytes, so a frame that cannot be encoded leaves an
 * existing file untouched.
 */
#include "engine/frame_image.h"

#include <png.h>

#include <fstream>

namespace engine {

namespace {
constexpr int kBytesPerPixel = 4;
}  // namespace

std::array<std::uint8_t, 4> FrameImage::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || empty()) return {0, 0, 0, 0};
  // In a frame 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * kBytesPerPixel;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

std::vector<std::uint8_t> FrameImage::EncodePng() const {
  // libpng gets only a bare pointer, so the buffer must match the dimensions exactly.
  if (empty() || rgba.size() != static_cast<std::size_t>(width) * height * kBytesPerPixel) return {};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // Asked first for the size, then written into a buffer of that size.
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr) == 0) return {};
  std::vector<std::uint8_t> bytes(size);
  if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr) == 0) {
    return {};
  }
  bytes.resize(size);
  return bytes;
}

bool FrameImage::SavePng(const std::string& path) const {
  const std::vector<std::uint8_t> bytes = EncodePng();
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the last bytes, so a late write error still shows in the result.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace engine
