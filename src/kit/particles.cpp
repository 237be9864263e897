/*
 * Builds a particle system and its one emitter from a ParticleLook, and tears the pair down again.
 * The two handles belong together: the caller keeps both and gives both back to DestroyParticles.
 */
#include "kit/particles.h"

ParticleHandles CreateParticles(const ParticleLook& look) {
  ParticleHandles handles;
  handles.system = iParticleCreate(kParticleTexture, look.maxParticles);
  iParticleRenderModeSet(handles.system, look.renderMode);
  iParticleGravitySet(handles.system, &look.gravity);
  iParticleAirResistanceSet(handles.system, look.airResistance);
  iParticleColorSet(handles.system, &look.colourFrom, &look.colourTo);
  iParticleLifeTimeSet(handles.system, look.lifeTime);
  // The emitter is made from the system's handle, so the system has to exist first.
  handles.emitter = iParticleEmitterCreate(handles.system);
  iParticleEmitterLocationSet(handles.emitter, &look.emitterPlace);
  iParticleEmitterDirectionSet(handles.emitter, &look.directionFrom, &look.directionTo);
  iParticleEmitterSpeedSet(handles.emitter, look.speedLow, look.speedHigh);
  iParticleEmitterScaleSet(handles.emitter, &look.scaleFrom, &look.scaleTo);
  if (look.renderModeAgain) iParticleRenderModeSet(handles.system, look.renderMode);
  iParticleShow(handles.system);
  return handles;
}

void DestroyParticles(const ParticleHandles& handles) {
  // The emitter goes before the system it was created on.
  iParticleEmitterDestroy(handles.emitter);
  iParticleDestroy(handles.system);
}
