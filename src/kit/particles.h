// Setting up a particle system with one emitter, and the sprite-to-particle
// unit conversion.
#pragma once

#include "engine/engine.h"

constexpr const char* kParticleTexture = "data\\particle_clot.dds";

// Particles live in world units: sprite units x 5.5 / 16.
constexpr long double kWorldPerSpriteUnit = 5.5L / 16.0L;

// How a particle system looks and how its emitter throws particles.
struct ParticleLook {
  int maxParticles = 100;
  int renderMode = 1;
  Vector gravity{0, 0, 0};
  float airResistance = -10;
  Vector colourFrom{1, 1, 1};
  Vector colourTo{1, 1, 1};
  float lifeTime = 0.5f;
  Vector emitterPlace{0, -3, 0};
  Vector directionFrom{0, 0, 0};
  Vector directionTo{0, 0, 0};
  float speedLow = 1;
  float speedHigh = 1;
  Vector2 scaleFrom{1, 1};
  Vector2 scaleTo{1, 1};
  // Most systems set their render mode again after making the emitter.
  bool renderModeAgain = true;
};

struct ParticleHandles {
  iHandle system = 0;
  iHandle emitter = 0;
};

// Creates, sets up and shows the system and its emitter.
ParticleHandles CreateParticles(const ParticleLook& look);
void DestroyParticles(const ParticleHandles& handles);

// The emitter's place for a point in sprite units (inline: missiles move
// hundreds of emitters a frame).
inline void MoveEmitter(iHandle emitter, long double x, long double y) {
  const Vector place{static_cast<float>(x * kWorldPerSpriteUnit),
                     static_cast<float>(y * kWorldPerSpriteUnit), 0};
  iParticleEmitterLocationSet(emitter, &place);
}
