#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace synth {
namespace {

constexpr double kSilence = -70.0;

struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0.0, z2 = 0.0;
  double Process(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two stages of the K-weighting at any sample rate: a shelf of +4 dB
// above about 1.7 kHz (the head's effect) and a high-pass at 38 Hz.
Biquad Shelf(int rate) {
  const double k = std::tan(std::numbers::pi * 1681.974450955533 / rate);
  const double q = 0.7071752369554196;
  const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad HighPass(int rate) {
  const double k = std::tan(std::numbers::pi * 38.13547087602444 / rate);
  const double q = 0.5003270373238773;
  const double a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double Lufs(double power) {
  return power > 0.0 ? std::max(kSilence, -0.691 + 10.0 * std::log10(power)) : kSilence;
}

// Mean power of every `length`-frame window, one every `step` frames; a
// window past the end counts the missing frames as silence.
std::vector<double> WindowPowers(const std::vector<double>& power, std::size_t length,
                                 std::size_t step) {
  std::vector<double> sums(power.size() + 1, 0.0);
  std::partial_sum(power.begin(), power.end(), sums.begin() + 1);
  std::vector<double> windows;
  for (std::size_t start = 0; start == 0 || start + length <= power.size(); start += step) {
    const std::size_t end = std::min(power.size(), start + length);
    windows.push_back((sums[end] - sums[start]) / static_cast<double>(length));
  }
  return windows;
}

}  // namespace

Loudness MeasureLoudness(const std::vector<double>& samples, int channels, int sampleRate) {
  Loudness result;
  const std::size_t frames = samples.size() / channels;
  if (frames == 0) return result;
  // Weighted power of each frame, the channels added.
  std::vector<double> power(frames, 0.0);
  for (int c = 0; c < channels; ++c) {
    Biquad shelf = Shelf(sampleRate);
    Biquad highPass = HighPass(sampleRate);
    for (std::size_t f = 0; f < frames; ++f) {
      const double y = highPass.Process(shelf.Process(samples[f * channels + c]));
      power[f] += y * y;
    }
  }
  const auto rate = static_cast<std::size_t>(sampleRate);
  const std::vector<double> blocks = WindowPowers(power, rate * 4 / 10, rate / 10);
  result.momentaryMax = Lufs(*std::max_element(blocks.begin(), blocks.end()));

  // Integrated: the blocks above -70 LUFS, then those within 10 LU of their mean.
  const auto gatedMean = [](const std::vector<double>& windows, double gate) {
    double sum = 0.0;
    int count = 0;
    for (const double p : windows) {
      if (Lufs(p) > gate) {
        sum += p;
        ++count;
      }
    }
    return count > 0 ? sum / count : 0.0;
  };
  const double relativeGate = Lufs(gatedMean(blocks, kSilence)) - 10.0;
  result.integrated = Lufs(gatedMean(blocks, std::max(kSilence, relativeGate)));

  // Range: the spread between the 10th and 95th percentile of the 3 s
  // windows within 20 LU of their mean.
  const std::vector<double> shortTerm = WindowPowers(power, rate * 3, rate / 10);
  const double rangeGate = Lufs(gatedMean(shortTerm, kSilence)) - 20.0;
  std::vector<double> levels;
  for (const double p : shortTerm) {
    if (Lufs(p) > std::max(kSilence, rangeGate)) levels.push_back(Lufs(p));
  }
  if (levels.size() > 1) {
    std::sort(levels.begin(), levels.end());
    const auto percentile = [&](double p) {
      return levels[static_cast<std::size_t>(std::lround(p * (levels.size() - 1)))];
    };
    result.range = percentile(0.95) - percentile(0.10);
  }
  return result;
}

Loudness MeasureAsPlayed(const std::vector<double>& samples, int channels, int sampleRate) {
  if (channels != 1) return MeasureLoudness(samples, channels, sampleRate);
  std::vector<double> both;
  both.reserve(2 * samples.size());
  for (const double sample : samples) both.insert(both.end(), {sample, sample});
  return MeasureLoudness(both, 2, sampleRate);
}

}  // namespace synth
