#include "low_share.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace synth {

// Only the few spectrum lines below `hz` are needed: each is one sum over
// the sound, and the whole energy is the sum of the squared samples.
double EnergyShareBelow(const std::vector<double>& samples, int channels, int sampleRate,
                        double hz) {
  const std::size_t frames = samples.size() / channels;
  if (frames == 0) return 0.0;
  const std::size_t lines = static_cast<std::size_t>(std::ceil(hz * frames / sampleRate));
  double all = 0.0;
  double low = 0.0;
  for (int c = 0; c < channels; ++c) {
    for (std::size_t f = 0; f < frames; ++f)
      all += samples[f * channels + c] * samples[f * channels + c];
    for (std::size_t k = 0; k < lines && k <= frames / 2; ++k) {
      std::complex<double> sum = 0.0;
      const double step = -2.0 * std::numbers::pi * static_cast<double>(k) / frames;
      for (std::size_t f = 0; f < frames; ++f) {
        sum += samples[f * channels + c] * std::polar(1.0, step * static_cast<double>(f));
      }
      // A line above zero stands for itself and its mirror image.
      low += (k == 0 ? 1.0 : 2.0) * std::norm(sum) / static_cast<double>(frames);
    }
  }
  return all > 0.0 ? low / all : 0.0;
}

}  // namespace synth
