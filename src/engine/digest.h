// A 64-bit digest of a run of bytes, for telling pictures apart.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Tells pictures apart far faster than decoding, and fast enough to run over
// every enemy frame at every level start. Not for anything an adversary
// chooses: two runs of bytes made to collide would pass for each other.
std::uint64_t Digest(const std::uint8_t* bytes, std::size_t size);

}  // namespace engine
