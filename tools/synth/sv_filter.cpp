/*
 * Filters one sample per call with two integrator memories, low_ and band_, so samples must arrive
 * in order and each signal needs its own filter.
 */
#include "sv_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

double SvFilter::Process(double input, double cutoffHz, double resonance, double sampleRate) {
  if (mode_ == Mode::kNone) return input;
  // Kept below Nyquist so the tangent stays finite and the filter stable.
  const double cutoff = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
  const double g = std::tan(std::numbers::pi * cutoff / sampleRate);
  // The floor of 0.5 caps the damping at 2 and prevents a division by zero.
  const double k = 1.0 / std::max(resonance, 0.5);
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double v3 = input - low_;
  const double v1 = a1 * band_ + g * a1 * v3;
  const double v2 = low_ + g * v1;
  band_ = 2.0 * v1 - band_;
  low_ = 2.0 * v2 - low_;
  switch (mode_) {
    case Mode::kLowPass:
      return v2;
    case Mode::kBandPass:
      return v1;
    case Mode::kHighPass:
      // High-pass is what remains after the other two parts.
      return input - k * v1 - v2;
    case Mode::kNone:
      break;
  }
  return input;
}

}  // namespace synth
