// The size a picture file declares in its header, read before any decoding,
// so that a damaged or hostile header cannot make the decoder allocate more
// than any of the game's pictures needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

// The longest side a picture may have: as large as any texture a renderer
// takes, and far beyond the game's own pictures.
constexpr int kLargestPictureSide = 1 << 14;

struct PictureSize {
  int width = 0;
  int height = 0;
};

// The width and height of a PNG (from its IHDR) or a JPEG (from its first
// frame header); nothing when the bytes are neither, the header is cut
// short, or a side is 0 or longer than kLargestPictureSide.
std::optional<PictureSize> DeclaredPictureSize(const std::uint8_t* bytes, std::size_t size);

}  // namespace engine
