// The sixteen sound effects the asset build makes: each one is there under
// the name the game opens, is 16-bit PCM at 44.1 kHz, lasts as long as the
// moment it accompanies, peaks at the common level and starts and ends
// without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct PcmSound {
  int format = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
  std::vector<std::int16_t> samples;

  double Seconds() const { return double(samples.size()) / channels / sampleRate; }
};

std::uint32_t Le(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

// Reads the RIFF chunks directly, so the check does not trust the writer.
PcmSound ReadPcm(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
  PcmSound sound;
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0 || Le(bytes, 4, 4) + 8 != bytes.size()) {
    return sound;
  }
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = Le(bytes, at + 4, 4);
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
      sound.format = static_cast<int>(Le(bytes, at + 8, 2));
      sound.channels = static_cast<int>(Le(bytes, at + 10, 2));
      sound.sampleRate = static_cast<int>(Le(bytes, at + 12, 4));
      sound.bits = static_cast<int>(Le(bytes, at + 22, 2));
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      for (std::size_t i = 0; i + 1 < size && at + 9 + i < bytes.size(); i += 2) {
        sound.samples.push_back(static_cast<std::int16_t>(Le(bytes, at + 8 + i, 2)));
      }
    }
    at += 8 + size + (size & 1);
  }
  return sound;
}

struct EffectCase {
  const char* file;
  double shortest;  // seconds
  double longest;
  int channels;
};

// Lengths follow the moments: a step lasts half a walk cycle, the hourglass
// warning fits in one pulse (63 frames), the fanfare and the saucer fit the
// pauses they cover.
const EffectCase kEffects[] = {
    {"mainmenuchg.WAV", 0.05, 0.15, 1}, {"level_complete.wav", 1.5, 2.5, 2},
    {"game_over.wav", 1.5, 3.0, 1},     {"UFO.wav", 1.8, 3.0, 2},
    {"out_time.wav", 0.2, 0.8, 1},      {"step.wav", 0.25, 0.35, 1},
    {"hero_jump.wav", 0.3, 0.9, 1},     {"die.wav", 0.8, 1.6, 1},
    {"shoot.wav", 0.1, 0.4, 1},         {"eating.wav", 0.2, 0.5, 1},
    {"enemy_die.wav", 0.3, 0.9, 1},     {"diam_down.wav", 0.3, 0.8, 1},
    {"money.wav", 0.3, 0.8, 1},         {"allstop.wav", 0.6, 1.5, 2},
    {"drinking.wav", 0.3, 0.7, 1},      {"baloon.wav", 0.1, 0.4, 1},
};

constexpr int kCommonPeak = 23197;  // -3 dB of full scale
constexpr int kPeakTolerance = 2;
constexpr int kClickLimit = 200;  // the first and last sample stay this close to silence

void PrintTo(const EffectCase& effect, std::ostream* out) {
  *out << effect.file;
}

class SoundEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(SoundEffect, IsPcmOfTheRightLengthPeakAndClean) {
  const EffectCase& effect = GetParam();
  const PcmSound sound = ReadPcm(std::string(TOLVENYX_GAME_DIR) + "/sound/" + effect.file);
  ASSERT_EQ(sound.format, 1) << "not a PCM WAV file";
  EXPECT_EQ(sound.bits, 16);
  EXPECT_EQ(sound.sampleRate, 44100);
  ASSERT_EQ(sound.channels, effect.channels);
  ASSERT_FALSE(sound.samples.empty());

  EXPECT_GE(sound.Seconds(), effect.shortest);
  EXPECT_LE(sound.Seconds(), effect.longest);

  int peak = 0;
  for (const std::int16_t sample : sound.samples) peak = std::max(peak, std::abs(int{sample}));
  EXPECT_NEAR(peak, kCommonPeak, kPeakTolerance);

  for (int c = 0; c < sound.channels; ++c) {
    EXPECT_LT(std::abs(int{sound.samples[c]}), kClickLimit) << "starts with a click";
    EXPECT_LT(std::abs(int{sound.samples[sound.samples.size() - sound.channels + c]}), kClickLimit)
        << "ends with a click";
  }
}

INSTANTIATE_TEST_SUITE_P(AllSixteen, SoundEffect, ::testing::ValuesIn(kEffects),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           name.erase(name.find('.'));
                           return name;
                         });

}  // namespace
