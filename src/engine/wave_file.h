// Sound effects come as RIFF WAVE files. Before the mixer sees one, its
// chunks are checked against the bytes the file really holds, so that a
// damaged header cannot make the loader allocate gigabytes for a file of a
// few hundred bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The most bytes a sound effect may take once converted for the device.
constexpr std::uint64_t kLargestConvertedSound = 256ull << 20;

// Makes `bytes` safe to hand to the mixer: a chunk that declares more bytes
// than follow it is cut to what is there (as the loader would play a cut
// file). False, for a damaged file, when the bytes are no RIFF WAVE, have
// no format or data chunk, declare no channels, no sample rate or no block
// size, or would convert to more than kLargestConvertedSound bytes of
// 16-bit stereo at `deviceRate`.
bool FitWaveFile(std::vector<std::uint8_t>& bytes, int deviceRate);

}  // namespace engine
