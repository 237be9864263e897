/*
 * Asks the painter for each pixel's colour, row by row from y = 0, gathers the RGBA bytes in
 * memory and returns them encoded as PNG.
 */
#include "support/png_bytes.h"

#include "engine/frame_image.h"

namespace testsupport {

std::vector<std::uint8_t> PngOf(int width, int height,
                                const std::function<std::array<std::uint8_t, 4>(int, int)>& paint) {
  engine::FrameImage image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::array<std::uint8_t, 4> c = paint(x, y);
      image.rgba.insert(image.rgba.end(), c.begin(), c.end());
    }
  }
  return image.EncodePng();
}

}  // namespace testsupport
