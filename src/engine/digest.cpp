#include "engine/digest.h"

#include <cstring>

namespace engine {

// Four lanes of eight bytes a step, each mixed by a multiply and a shift,
// then folded together.
std::uint64_t Digest(const std::uint8_t* bytes, std::size_t size) {
  constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
  const auto mix = [](std::uint64_t lane, std::uint64_t word) {
    lane = (lane ^ word) * kMix;
    return lane ^ lane >> 29;
  };
  std::uint64_t lanes[4] = {size, size + 1, size + 2, size + 3};
  std::size_t at = 0;
  for (; at + 32 <= size; at += 32) {
    for (int k = 0; k < 4; ++k) {
      std::uint64_t word;
      std::memcpy(&word, bytes + at + 8 * k, sizeof word);
      lanes[k] = mix(lanes[k], word);
    }
  }
  for (; at < size; ++at) lanes[0] = mix(lanes[0], bytes[at]);
  std::uint64_t digest = 0;
  for (const std::uint64_t lane : lanes) digest = mix(digest, lane);
  return digest;
}

}  // namespace engine
