// Pictures painted in a test, as the PNG bytes a texture pack would hold.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace testsupport {

// A width x height picture whose pixel (x, y) is paint(x, y), as RGBA,
// encoded as PNG in memory (never through a file: tests run side by side in
// one folder); empty if it could not be encoded.
std::vector<std::uint8_t> PngOf(int width, int height,
                                const std::function<std::array<std::uint8_t, 4>(int, int)>& paint);

}  // namespace testsupport
