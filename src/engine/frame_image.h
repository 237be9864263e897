// A frame read back from the screen: RGBA bytes, top row first.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool empty() const { return rgba.empty(); }
  // {r, g, b, a} of one pixel; black for a place outside the frame.
  std::array<std::uint8_t, 4> Pixel(int x, int y) const;
  // The frame as the bytes of a PNG file; empty when it cannot be encoded.
  std::vector<std::uint8_t> EncodePng() const;
  // Writes the frame as a PNG file; false when it cannot be written.
  bool SavePng(const std::string& path) const;
};

}  // namespace engine
