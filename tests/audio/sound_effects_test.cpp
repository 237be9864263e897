// The sixteen sound effects the asset build makes: each one is there under
// the name the game opens, is 16-bit PCM at 44.1 kHz, lasts as long as the
// moment it accompanies, is about as loud as the others and leaves headroom
// for the mix, carries its sound where small speakers play it, and starts and
// ends without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "loudness.h"
#include "low_share.h"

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

// The effects' loudest 400 ms lie within this band (LUFS): the common
// loudness, the quieter footsteps and menu tick a few LU below it.
constexpr double kQuietest = -26.0;
constexpr double kLoudest = -19.5;
constexpr int kPeakCeiling = 16423;  // -6 dB of full scale
constexpr int kClickLimit = 200;     // the first and last sample stay this close to silence

constexpr double kMostRumble = 0.01;
constexpr double kMostBelow40Hz = 1e-4;  // -40 dB: nothing a speaker plays
constexpr double kLeastAbove150Hz = 0.5;

std::vector<double> Normalised(const PcmSound& sound) {
  std::vector<double> samples(sound.samples.begin(), sound.samples.end());
  for (double& sample : samples) sample /= 32768.0;
  return samples;
}

double Energy(const std::vector<double>& samples) {
  double energy = 0.0;
  for (const double sample : samples) energy += sample * sample;
  return energy;
}

// Each channel through a second-order Butterworth filter.
std::vector<double> Filtered(const PcmSound& sound, double hz, bool highPass) {
  const double k = std::tan(M_PI * hz / sound.sampleRate);
  const double norm = 1.0 / (1.0 + std::sqrt(2.0) * k + k * k);
  const double b0 = highPass ? norm : k * k * norm;
  const double b1 = highPass ? -2.0 * b0 : 2.0 * b0;
  const double b2 = b0;
  const double a1 = 2.0 * (k * k - 1.0) * norm;
  const double a2 = (1.0 - std::sqrt(2.0) * k + k * k) * norm;
  std::vector<double> out = Normalised(sound);
  for (int c = 0; c < sound.channels; ++c) {
    double z1 = 0.0, z2 = 0.0;
    for (std::size_t i = c; i < out.size(); i += sound.channels) {
      const double x = out[i];
      const double y = b0 * x + z1;
      z1 = b1 * x - a1 * y + z2;
      z2 = b2 * x - a2 * y;
      out[i] = y;
    }
  }
  return out;
}

void PrintTo(const EffectCase& effect, std::ostream* out) {
  *out << effect.file;
}

class SoundEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(SoundEffect, IsPcmOfTheRightLengthLoudnessAndSpectrumAndClean) {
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
  EXPECT_LE(peak, kPeakCeiling);
  const std::vector<double> samples = Normalised(sound);
  const double loudness =
      synth::MeasureAsPlayed(samples, sound.channels, sound.sampleRate).momentaryMax;
  EXPECT_GE(loudness, kQuietest);
  EXPECT_LE(loudness, kLoudest);

  // Rumble below 20 Hz is level wasted; a sound mostly below 150 Hz is not
  // heard on a laptop's speakers.
  const double all = Energy(samples);
  const double rumble = Energy(Filtered(sound, 20.0, false));
  const double heard = Energy(Filtered(sound, 150.0, true));
  EXPECT_LT(rumble / all, kMostRumble) << "below 20 Hz";
  EXPECT_GT(heard / all, kLeastAbove150Hz) << "above 150 Hz";
  const double below40 = synth::EnergyShareBelow(samples, sound.channels, sound.sampleRate, 40.0);
  EXPECT_LT(below40, kMostBelow40Hz) << "below 40 Hz: " << 10.0 * std::log10(below40) << " dB";
  std::printf(
      "%-20s loudness %6.2f LUFS  peak %6.2f dBFS  below 20 Hz %5.2f %%  above 150 Hz %5.1f %%\n",
      effect.file, loudness, 20.0 * std::log10(peak / 32768.0), 100.0 * rumble / all,
      100.0 * heard / all);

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
