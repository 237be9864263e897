// The pictures' half-size copies as the game reads them: the file's table,
// lookups, and a copy that a lookup finds decoded as a picture.
#include "engine/half_size.h"

#include <vector>

#include "engine/picture_loader.h"
#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::HalfSizePictures file(std::vector<std::uint8_t>(data, data + size));
  // Pictures the game might look up: a part of the input and all of it.
  for (const std::size_t length : {size / 2, size}) {
    const auto half = file.Find(data, length);
    if (!half) continue;
    fuzzing::Require(!file.empty(), "only a file that was read finds copies");
    fuzzing::Require(!half->empty() && half->size() <= size, "a copy lies within the file");
    engine::DecodePicturePixels(*half, 1);
  }
  return 0;
}
