/*
 * Walks the chunks of a wave file held in memory, shortens any length that runs past the end, and
 * notes the first format and data chunk. From those it estimates the size after conversion, and
 * that estimate decides the result. Lengths are rewritten in the caller's buffer, even when the
 * answer is false in the end.
 */
#include "engine/wave_file.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

std::uint32_t LittleEndian(const std::uint8_t* p, int count) {
  std::uint32_t value = 0;
  // Starts at the last byte, the highest one: bytes 02 01 give 0x0102, which is 258.
  for (int i = count - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

void PutLittleEndian32(std::uint8_t* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

bool FitWaveFile(std::vector<std::uint8_t>& bytes, int deviceRate) {
  constexpr std::size_t kRiffHeader = 12, kChunkHeader = 8, kFormatSize = 16;
  if (bytes.size() < kRiffHeader || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return false;
  }
  std::uint32_t channels = 0, rate = 0, blockSize = 0;
  std::uint64_t dataBytes = 0;
  bool format = false, data = false;
  std::size_t at = kRiffHeader;
  while (at + kChunkHeader <= bytes.size()) {
    std::uint8_t* header = bytes.data() + at;
    // The loop condition keeps this subtraction from wrapping below zero.
    const std::size_t room = bytes.size() - at - kChunkHeader;
    std::uint32_t length = LittleEndian(header + 4, 4);
    if (length > room) {
      length = static_cast<std::uint32_t>(room);
      PutLittleEndian32(header + 4, length);
    }
    const std::uint8_t* body = header + kChunkHeader;
    if (std::memcmp(header, "fmt ", 4) == 0 && !format) {
      if (length < kFormatSize) return false;
      format = true;
      channels = LittleEndian(body + 2, 2);
      rate = LittleEndian(body + 4, 4);
      blockSize = LittleEndian(body + 12, 2);
    } else if (std::memcmp(header, "data", 4) == 0 && !data) {
      data = true;
      dataBytes = length;
    }
    // Chunks are padded to an even length.
    at += kChunkHeader + length + (length & 1);
  }
  if (!format || !data || channels == 0 || rate == 0 || blockSize == 0) return false;
  // At least four bits a sample (the packed formats), made 16-bit stereo
  // at the device's rate.
  const std::uint64_t frames = dataBytes * 2 / channels + 1;
  // One second of 8-bit mono at 22050 Hz is 22050 bytes, counted here as 44101 frames; at a 44100
  // Hz device that makes 352808 bytes.
  const std::uint64_t converted =
      frames * 4 * static_cast<std::uint64_t>(std::max(deviceRate, 1)) / rate;
  return converted <= kLargestConvertedSound;
}

}  // namespace engine
