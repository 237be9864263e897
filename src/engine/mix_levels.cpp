#include "engine/mix_levels.h"

#include <algorithm>
#include <cmath>

namespace engine {

void LimitMix(std::int16_t* samples, std::size_t count) {
  constexpr double kFullScale = 32767.0;
  constexpr double kKnee = kLimiterKnee * kFullScale;
  constexpr double kRoom = kFullScale - kKnee;
  for (std::size_t i = 0; i < count; ++i) {
    const double value = samples[i] * kMakeUpGain;
    const double size = std::abs(value);
    if (size <= kKnee) {
      samples[i] = static_cast<std::int16_t>(std::lround(value));
      continue;
    }
    // Above the knee the curve starts with the slope of the line below it
    // and flattens towards full scale.
    const double bent = kKnee + kRoom * std::tanh((size - kKnee) / kRoom);
    // Full scale itself is never reached: the last step of the curve rounds down.
    const double kept = std::min(bent, kFullScale - 1.0);
    samples[i] = static_cast<std::int16_t>(std::lround(value < 0 ? -kept : kept));
  }
}

}  // namespace engine
