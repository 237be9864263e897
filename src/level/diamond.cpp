/*
 * Runs a diamond's picture, dip and sparkle, with HideTime and SinkStep together choosing the
 * phase. While HideTime is not negative the diamond waits, sinks and stays down; then SinkStep
 * counts back to 0 as it rises, and only after that does it animate and sparkle.
 */
#include "level/diamond.h"

#include "kit/frame_step.h"
#include "kit/particles.h"
#include "kit/sprite_calls.h"
#include "level/level_pictures.h"

namespace {

const PackEntry& DiamondImage(const LevelPictures& pictures, int k) {
  return pictures.DiamondImages[k];
}

// clang-format off
const BonusLook kDiamondLook{BonusKind::kDiamond, DiamondImage, nullptr, 1001250, 4, 4, 50,
                             1.6f, 0.5L, 0.4L, "sound\\money.wav"};
// clang-format on

constexpr long double kHideStep = 0.0133L;
constexpr std::int32_t kDeepest = 9;
constexpr long double kKickHideTime = 3.0L;
constexpr std::int32_t kKickWait = -20;

}  // namespace

TDiamond::TDiamond(LevelServices& services) : TBonus(services, kDiamondLook) {}

TDiamond::~TDiamond() {
  DestroyParticles({Particles, Emitter});
}

void TDiamond::CreateResources() {
  EmitTime = -1.0L;
  ParticleLook sparkle;
  sparkle.maxParticles = 500;
  sparkle.colourFrom = {0.3f, 0.3f, 0.3f};
  sparkle.lifeTime = 0.1f;
  sparkle.emitterPlace = {static_cast<float>(X * kWorldPerSpriteUnit),
                          static_cast<float>(Y * kWorldPerSpriteUnit), 0};
  sparkle.scaleFrom = {1, 2};
  sparkle.scaleTo = {1.5f, 3};
  const ParticleHandles handles = CreateParticles(sparkle);
  Particles = handles.system;
  Emitter = handles.emitter;
  TBonus::CreateResources();
  // Zero still counts as hiding, so a new diamond dips and rises once before it settles.
  HideTime = 0;
  SinkStep = 0;
}

// Taken keeps enemies from kicking it again, while HideTime keeps Collected false.
void TDiamond::Kick() {
  HideTime = kKickHideTime;
  SinkStep = kKickWait;
  Taken = 1;
}

void TDiamond::Update() {
  if (HideTime >= 0) {
    // After a kick SinkStep climbs from -20 and nothing moves until it passes 0; steps 1 to 8 then
    // lower the diamond from 0.4 to -0.3. At 9 the clock starts: 3.0 in steps of 0.0133 is about
    // 226 updates.
    if (SinkStep >= kDeepest) {
      HideTime -= kHideStep;
    } else {
      if (SinkStep > 0) PlaceAbove(0.5L - SinkStep / 10.0L);
      ++SinkStep;
    }
    return;
  }
  if (SinkStep > 0) {
    iSpriteShow(Sprite);
    --SinkStep;
    PlaceAbove(0.5L - SinkStep / 10.0L);
    if (SinkStep == 0) Taken = 0;
    return;
  }
  PlaceAbove(0.5L);
  if (PictureDue(50)) ShowPicture(Frame % 4 + 1);
  if (EmitTime > 0) {
    EmitTime -= kFrameStep;
    MoveEmitter(Emitter, X, Y);
    iParticleEmitterEmit(Emitter, 10, 1);
  }
}
