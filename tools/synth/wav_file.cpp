#include "wav_file.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace synth {
namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint32_t kFormatChunkSize = 16;

void PutU32(std::vector<char>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}
void PutU16(std::vector<char>& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xff));
  out.push_back(static_cast<char>(value >> 8));
}
void PutTag(std::vector<char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

std::uint32_t GetU32(const std::vector<char>& in, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[at + i]);
  return value;
}
std::uint16_t GetU16(const std::vector<char>& in, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) |
                                    (static_cast<unsigned char>(in[at + 1]) << 8));
}

}  // namespace

bool WriteWav(const std::string& path, const WavSound& sound) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
  const std::uint16_t blockAlign = static_cast<std::uint16_t>(sound.channels * 2);
  std::vector<char> out;
  PutTag(out, "RIFF");
  PutU32(out, 4 + 8 + kFormatChunkSize + 8 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, kFormatChunkSize);
  PutU16(out, kPcmFormat);
  PutU16(out, static_cast<std::uint16_t>(sound.channels));
  PutU32(out, static_cast<std::uint32_t>(sound.sampleRate));
  PutU32(out, static_cast<std::uint32_t>(sound.sampleRate) * blockAlign);
  PutU16(out, blockAlign);
  PutU16(out, kBitsPerSample);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (const std::int16_t sample : sound.samples) PutU16(out, static_cast<std::uint16_t>(sample));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

std::optional<WavSound> ReadWav(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  const std::vector<char> in((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  if (in.size() < 12 || std::memcmp(in.data(), "RIFF", 4) != 0 ||
      std::memcmp(in.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  WavSound sound;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= in.size()) {
    const std::uint32_t size = GetU32(in, at + 4);
    const std::size_t body = at + 8;
    if (body + size > in.size()) return std::nullopt;
    if (std::memcmp(in.data() + at, "fmt ", 4) == 0 && size >= kFormatChunkSize) {
      if (GetU16(in, body) != kPcmFormat || GetU16(in, body + 14) != kBitsPerSample) {
        return std::nullopt;
      }
      sound.channels = GetU16(in, body + 2);
      sound.sampleRate = static_cast<int>(GetU32(in, body + 4));
      haveFormat = sound.channels > 0;
    } else if (std::memcmp(in.data() + at, "data", 4) == 0 && haveFormat) {
      for (std::size_t i = 0; i + 1 < size; i += 2) {
        sound.samples.push_back(static_cast<std::int16_t>(GetU16(in, body + i)));
      }
      return sound;
    }
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace synth
