// The loudness meter the effect tool levels by and the checks measure with,
// against figures every broadcast meter agrees on.
#include "loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 44100;

// A sine of `hz` at `amplitude` for `seconds`, on `channels` channels.
std::vector<double> Tone(double hz, double amplitude, double seconds, int channels) {
  std::vector<double> samples;
  const int frames = static_cast<int>(seconds * kRate);
  for (int i = 0; i < frames; ++i) {
    const double value = amplitude * std::sin(2.0 * std::numbers::pi * hz * i / kRate);
    for (int c = 0; c < channels; ++c) samples.push_back(value);
  }
  return samples;
}

struct ToneCase {
  double hz;
  double amplitude;
  int channels;
  double lufs;
  double tolerance;
};

TEST(Loudness, TonesMeasureWhatTheWeightingPromises) {
  const ToneCase kTones[] = {
      {997.0, 1.0, 1, -3.01, 0.1},  // full-scale sine on one channel
      {997.0, 1.0, 2, 0.0, 0.1},    // on two
      {997.0, 0.1, 2, -20.0, 0.1},  // 20 dB down
      {40.0, 1.0, 1, -9.0, 1.5},    // the weighting's low cut: 4.5 to 7.5 dB down
      {8000.0, 1.0, 1, 0.5, 1.0},   // its lift of the highs: 2.5 to 4.5 dB up
  };
  for (const ToneCase& tone : kTones) {
    const synth::Loudness loudness = synth::MeasureLoudness(
        Tone(tone.hz, tone.amplitude, 5.0, tone.channels), tone.channels, kRate);
    EXPECT_NEAR(loudness.integrated, tone.lufs, tone.tolerance) << tone.hz << " Hz";
    EXPECT_NEAR(loudness.momentaryMax, tone.lufs, tone.tolerance) << tone.hz << " Hz";
    EXPECT_NEAR(loudness.range, 0.0, 0.1) << tone.hz << " Hz";
  }
}

TEST(Loudness, AQuieterPassageWidensTheRangeAndSilenceIsGatedOut) {
  std::vector<double> samples = Tone(997.0, 0.1, 10.0, 2);           // -20 LUFS
  const std::vector<double> quieter = Tone(997.0, 0.0316, 10.0, 2);  // -30 LUFS
  samples.insert(samples.end(), quieter.begin(), quieter.end());
  const synth::Loudness twoLevels = synth::MeasureLoudness(samples, 2, kRate);
  EXPECT_NEAR(twoLevels.range, 10.0, 0.5);
  // -20 and -30 in equal parts: the mean of their powers.
  EXPECT_NEAR(twoLevels.integrated, -22.6, 0.2);
  samples.insert(samples.end(), 2 * 10 * kRate, 0.0);
  const synth::Loudness withSilence = synth::MeasureLoudness(samples, 2, kRate);
  EXPECT_NEAR(withSilence.integrated, twoLevels.integrated, 0.1);
  EXPECT_NEAR(withSilence.momentaryMax, -20.0, 0.1);
}

TEST(Loudness, AShortClickCountsAsFollowedBySilenceAndMonoIsHeardOnBothSides) {
  // 40 ms of tone in a 400 ms block: a tenth of the power, 10 LU down.
  const synth::Loudness click = synth::MeasureLoudness(Tone(997.0, 1.0, 0.04, 2), 2, kRate);
  EXPECT_NEAR(click.momentaryMax, -10.0, 0.3);
  const std::vector<double> mono = Tone(997.0, 0.1, 2.0, 1);
  EXPECT_NEAR(synth::MeasureAsPlayed(mono, 1, kRate).integrated,
              synth::MeasureLoudness(mono, 1, kRate).integrated + 3.01, 0.05);
  EXPECT_EQ(synth::MeasureLoudness({}, 2, kRate).integrated, -70.0);
}

}  // namespace
