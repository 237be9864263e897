#include "engine/particle_random.h"

#include <cmath>
#include <numbers>

namespace engine {

// A golden-angle spiral, so that a burst looks round however few particles it has.
ParticleDirectionTable MakeParticleDirections() {
  ParticleDirectionTable table;
  const double goldenAngle = std::numbers::pi * (3.0 - std::sqrt(5.0));
  for (std::uint32_t i = 0; i < kParticleDirections; ++i) {
    const double z = 1.0 - 2.0 * (i + 0.5) / kParticleDirections;
    const double radius = std::sqrt(1.0 - z * z);
    const double angle = goldenAngle * i;
    table[i] = {static_cast<float>(radius * std::cos(angle)),
                static_cast<float>(radius * std::sin(angle)), static_cast<float>(z)};
  }
  return table;
}

}  // namespace engine
