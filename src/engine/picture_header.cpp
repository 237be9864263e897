#include "engine/picture_header.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

std::uint32_t BigEndian(const std::uint8_t* p, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | p[i];
  return value;
}

std::optional<PictureSize> Checked(std::uint32_t width, std::uint32_t height) {
  constexpr auto kLargest = static_cast<std::uint32_t>(kLargestPictureSide);
  if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
  return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PictureSize> PngSize(const std::uint8_t* bytes, std::size_t size) {
  constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  constexpr std::size_t kHeaderEnd = 24;
  if (size < kHeaderEnd || !std::equal(std::begin(kSignature), std::end(kSignature), bytes) ||
      !std::equal(bytes + 12, bytes + 16, "IHDR")) {
    return std::nullopt;
  }
  return Checked(BigEndian(bytes + 16, 4), BigEndian(bytes + 20, 4));
}

// Walks the JPEG's segments up to its frame header, which holds the size.
std::optional<PictureSize> JpegSize(const std::uint8_t* bytes, std::size_t size) {
  if (size < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
  std::size_t at = 2;
  while (at + 1 < size) {
    if (bytes[at] != 0xFF) return std::nullopt;
    const std::uint8_t marker = bytes[at + 1];
    at += 2;
    // Fill bytes, and the markers that stand alone without a length.
    if (marker == 0xFF) {
      --at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
    // The end of the picture, or its data, before any frame header.
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
    if (at + 2 > size) return std::nullopt;
    const std::size_t length = BigEndian(bytes + at, 2);
    if (length < 2 || at + length > size) return std::nullopt;
    const bool frameHeader =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frameHeader) {
      // Length, sample precision, then the height and the width.
      if (length < 7) return std::nullopt;
      return Checked(BigEndian(bytes + at + 5, 2), BigEndian(bytes + at + 3, 2));
    }
    at += length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> DeclaredPictureSize(const std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr) return std::nullopt;
  if (size > 0 && bytes[0] == 0x89) return PngSize(bytes, size);
  return JpegSize(bytes, size);
}

}  // namespace engine
