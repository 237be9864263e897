// The particles' own random numbers: a small fast generator (particles are
// emitted by the thousand each frame) that never touches the game's draws.
// It is a single word, so an emitter draws from a local copy.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine.h"

namespace engine {

// Directions of length 1 lying evenly on the sphere.
inline constexpr std::uint32_t kParticleDirections = 4096;
using ParticleDirectionTable = std::array<Vector, kParticleDirections>;
ParticleDirectionTable MakeParticleDirections();
inline const ParticleDirectionTable kParticleDirectionTable = MakeParticleDirections();

class ParticleRandom {
 public:
  // Uniform in [low, high].
  float Between(float low, float high) {
    return low + (high - low) * static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
  }
  // A direction of length 1, every way alike.
  const Vector& Direction() { return kParticleDirectionTable[Next() % kParticleDirections]; }
  // The whole state; a zero word would stay zero, so it never takes one.
  std::uint32_t Word() const { return state_; }
  void SetWord(std::uint32_t word) { state_ = word != 0 ? word : kStart; }

 private:
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  static constexpr std::uint32_t kStart = 2463534242u;
  std::uint32_t state_ = kStart;
};

}  // namespace engine
