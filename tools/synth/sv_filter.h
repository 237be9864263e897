// A state-variable filter whose cut-off may move every sample, for sweeps
// such as the jet-pack whoosh or the munching crunch.
#pragma once

namespace synth {

class SvFilter {
 public:
  enum class Mode { kNone, kLowPass, kHighPass, kBandPass };

  explicit SvFilter(Mode mode) : mode_(mode) {}
  double Process(double input, double cutoffHz, double resonance, double sampleRate);

 private:
  Mode mode_;
  double low_ = 0.0;
  double band_ = 0.0;
};

}  // namespace synth
