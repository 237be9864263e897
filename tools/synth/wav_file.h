// 16-bit PCM WAV files, the format of every sound effect.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace synth {

struct WavSound {
  int channels = 1;
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;  // interleaved

  int Frames() const { return static_cast<int>(samples.size()) / channels; }
};

bool WriteWav(const std::string& path, const WavSound& sound);
// Nullopt unless the file is 16-bit PCM.
std::optional<WavSound> ReadWav(const std::string& path);

}  // namespace synth
