#include "hero/hero.h"

#include <algorithm>

#include "engine/host.h"
#include "engine/keys.h"
#include "kit/frame_step.h"
#include "kit/particles.h"
#include "kit/sprite_calls.h"
#include "kit/texture_pack.h"
#include "level/level_map.h"
#include "level/level_services.h"
#include "level/platform.h"
#include "level/rects.h"

namespace {

constexpr const char* kHeroPack = "data\\Cosmonaut.dat";
constexpr std::int32_t kFirstPictureId = 1001000;
// Where each picture table starts in the pack.
constexpr int kWalkEntries = 0;
constexpr int kJumpEntries = 16;
constexpr int kPickEntries = 26;
constexpr int kDieEntries = 36;

constexpr float kHeroScale = 3.2f;
constexpr long double kStartX = -10;

// Sideways and the screen's edges.
constexpr long double kStep = 0.03L;
constexpr long double kScreenEdge = 16;
constexpr int kWalkSteps = 4;
constexpr int kRiseSteerSteps = 4;
// Falling, the hero drifts left faster than right (five steps against three,
// where walking and rising take four either way). It is lopsided on
// purpose: the jumps between platforms were laid out and learnt with this
// drift, and evening it out would change which gaps a fall can cross.
constexpr int kFallSteerStepsRight = 3;
constexpr int kFallSteerStepsLeft = 5;

// The jump.
constexpr std::int32_t kFullRise = 42;
constexpr long double kFootingReach = 0.1L;
constexpr long double kLandingGap = 0.05L;
constexpr long double kFallenOut = -14;
constexpr long double kDustTime = 0.5L;
constexpr long double kDustAbove = 0.3L;
// Particles a frame from the jet pack while the hero rises, as many as the
// UFO's flame gives.
constexpr int kFlameBurst = 10;
constexpr long double kShieldTime = 2.0L;
constexpr float kShieldOpacity = 0.7f;

// Picture steps, in milliseconds.
constexpr std::uint32_t kWalkPictureMs = 80;
constexpr std::uint32_t kCrouchPictureMs = 40;
constexpr std::uint32_t kLandingPictureMs = 40;
constexpr std::uint32_t kPickPictureMs = 100;
constexpr std::uint32_t kDiePictureMs = 100;
constexpr int kInAirPicture = 3;
constexpr int kLastLandingPicture = 5;
constexpr int kLastPickPicture = 5;
constexpr int kLastDiePicture = 6;

// How far one frame of the rise lifts the hero at each point of the profile;
// the fall runs the same profile backwards.
long double ProfileStep(std::int32_t counter) {
  if (counter > 40) return 0;
  if (counter >= 36) return 0.05L;
  if (counter >= 31) return 0.08L;
  if (counter >= 26) return 0.1L;
  if (counter >= 11) return 0.14L;
  return 0.2L;
}

bool Held(int key) {
  return iKeyDown(key) != 0;
}

}  // namespace

HeroState PoseOf(HeroState state) {
  using enum HeroState;
  switch (state) {
    case kDyingStanding:
      return kStanding;
    case kDyingWalking:
      return kWalking;
    case kDyingCrouching:
      return kCrouching;
    case kDyingLanding:
      return kLanding;
    case kDyingPickingUp:
      return kPickingUp;
    default:
      return state;
  }
}

std::optional<HeroState> BittenIn(HeroState pose) {
  using enum HeroState;
  switch (pose) {
    case kStanding:
      return kDyingStanding;
    case kWalking:
      return kDyingWalking;
    case kCrouching:
      return kDyingCrouching;
    case kLanding:
      return kDyingLanding;
    case kPickingUp:
      return kDyingPickingUp;
    default:
      return std::nullopt;
  }
}

bool HeroStateFollows(HeroState from, HeroState to) {
  using enum HeroState;
  // A bite, from a pose on the ground.
  if (BittenIn(from) == to) return true;
  switch (from) {
    case kStanding:
      return to == kWalking || to == kCrouching || to == kPickingUp || to == kFalling;
    case kWalking:
      return to == kStanding || to == kCrouching || to == kPickingUp || to == kFalling;
    case kCrouching:
      return to == kRising || to == kStanding;
    case kRising:
      return to == kFalling || to == kStanding;
    case kFalling:
      return to == kLanding || to == kStanding;
    case kLanding:
    case kPickingUp:
      return to == kStanding;
    // The end of the dying pictures keeps only the walk; the level torn down
    // keeps only the dying. A dying hero still walks out of the UFO.
    case kDyingStanding:
      return to == kStanding || to == kDyingWalking;
    case kDyingWalking:
      return to == kWalking || to == kDyingStanding;
    case kDyingCrouching:
    case kDyingLanding:
    case kDyingPickingUp:
      return to == kStanding || to == kDyingStanding;
  }
  return false;
}

bool THero::SetState(HeroState next) {
  if (!HeroStateFollows(state_, next)) return false;
  state_ = next;
  return true;
}

THero::THero(LevelMap& map, LevelServices& services) : map_(map), services_(services) {}

THero::~THero() {
  iSpriteDestroy(Sprite);
  DestroyParticles({Flame, FlameEmitter});
  DestroyParticles({Dust, DustEmitter});
  for (const PictureTable* table : {&WalkFrames, &JumpFrames, &PickFrames, &DieFrames}) {
    for (const iHandle picture : table->All()) iTextureDestroy(picture);
  }
  for (const iHandle sound : {StepSound, JumpSound, DeathSound, ShotSound}) iSoundDestroy(sound);
}

void THero::Init() {
  ParticleLook flame;
  flame.gravity = FlameGravity = {0, 3, 8};
  flame.colourFrom = {1, 0.5f, 0};
  flame.colourTo = {1, 0, 0};
  flame.scaleFrom = {1, 2};
  flame.scaleTo = {1.5f, 3};
  const ParticleHandles flameHandles = CreateParticles(flame);
  Flame = flameHandles.system;
  FlameEmitter = flameHandles.emitter;

  ParticleLook dust;
  dust.maxParticles = 50;
  dust.renderMode = 0;
  dust.gravity = FlameGravity = {0, 0, 0};
  dust.directionFrom = {-0.1f, 1, 0};
  dust.directionTo = {0.1f, 1, 0};
  dust.scaleFrom = dust.scaleTo = {1, 1.5f};
  dust.renderModeAgain = false;
  const ParticleHandles dustHandles = CreateParticles(dust);
  Dust = dustHandles.system;
  DustEmitter = dustHandles.emitter;
  DustTime = -1;

  for (auto& missile : Missiles) {
    missile = std::make_unique<THeroMissile>(map_, services_);
    missile->Init();
  }

  StepSound = iSoundCreate("sound\\step.wav", 0);
  JumpSound = iSoundCreate("sound\\hero_jump.wav", 0);
  DeathSound = iSoundCreate("sound\\die.wav", 0);
  ShotSound = iSoundCreate("sound\\shoot.wav", 0);

  Sprite = services_.NewSprite();
  ScaleSprite(Sprite, kHeroScale);
  const auto load = [](PictureTable& table, int firstEntry) {
    for (int d = 0; d <= 1; ++d) {
      for (int i = 1; i <= table.PerDirection(); ++i) {
        const int entry = firstEntry + table.PerDirection() * d + i - 1;
        table(d, i) = LoadPackedTexture(kHeroPack, entry, kFirstPictureId + entry);
      }
    }
  };
  load(WalkFrames, kWalkEntries);
  load(JumpFrames, kJumpEntries);
  load(PickFrames, kPickEntries);
  load(DieFrames, kDieEntries);

  // The walk and the air are left behind; any other state is kept.
  if (state_ == HeroState::kRising || state_ == HeroState::kFalling ||
      state_ == HeroState::kWalking) {
    SetState(HeroState::kStanding);
  } else if (state_ == HeroState::kDyingWalking) {
    SetState(HeroState::kDyingStanding);
  }
  Frame = 1;
  Direction = 1;
  iSpriteTextureSwap(Sprite, WalkFrames(1, 1));
  X = kStartX;
  Y = -8;
  HalfHeight = 1.6L;
  HalfWidth = 0.8L;
  Place();
}

void THero::Place() {
  PlaceSprite(Sprite, X, Y);
}

const PictureTable& THero::ShownTable() const {
  if (Dying()) return DieFrames;
  if (Rising() || Falling() || Crouching() || Landing()) return JumpFrames;
  if (PickingUp()) return PickFrames;
  return WalkFrames;
}

void THero::ShowPicture(const PictureTable& table, int frame, int direction) {
  iSpriteTextureSwap(Sprite, ShownTable()(Direction, Frame));
  Frame = frame;
  Direction = static_cast<std::uint8_t>(direction);
  iSpriteTextureSwap(Sprite, table(Direction, Frame));
}

bool THero::PictureDue(std::uint32_t ms) {
  const std::uint32_t now = engine::TickCount();
  if (now - LastTick <= ms) return false;
  LastTick = now;
  return true;
}

void THero::PlaySound(iHandle sound) const {
  if (services_.SoundOn()) iSoundPlayNow(sound, 0);
}

void THero::Walk(int direction) {
  if (!InAir()) {
    if (direction != Direction) ShowPicture(WalkFrames, 1, direction);
    if (!Walking()) SetState(Dying() ? HeroState::kDyingWalking : HeroState::kWalking);
  } else if (direction != Direction) {
    ShowPicture(JumpFrames, kInAirPicture, direction);
  }
}

// The table of the picture taken away is fixed here, whatever the state says:
// the hero is about to enter the air. The caller moves the state on.
void THero::TakeOff(int direction) {
  if (InAir()) {
    iSpriteTextureSwap(Sprite, JumpFrames(Direction, Frame));
    Frame = kInAirPicture;
    Direction = static_cast<std::uint8_t>(direction);
    iSpriteTextureSwap(Sprite, JumpFrames(Direction, Frame));
  } else {
    iSpriteTextureSwap(Sprite, WalkFrames(Direction, Frame));
    Frame = 1;
    Direction = static_cast<std::uint8_t>(direction);
    iSpriteTextureSwap(Sprite, JumpFrames(Direction, Frame));
  }
}

void THero::StopWalking() {
  iSpriteTextureSwap(Sprite, WalkFrames(Direction, Frame));
  Frame = 1;
  if (state_ == HeroState::kWalking) SetState(HeroState::kStanding);
  if (state_ == HeroState::kDyingWalking) SetState(HeroState::kDyingStanding);
  iSpriteTextureSwap(Sprite, WalkFrames(Direction, 1));
}

bool THero::CollidesAt(long double dx, long double dy) const {
  const Rect hero = BoxAround(X, Y, HalfWidth, HalfHeight, dx, dy);
  for (const auto& platform : map_.Platforms()) {
    if (RectsTouch(hero, platform->Box())) return true;
  }
  return false;
}

void THero::StepWalkOutPicture(std::uint32_t intervalMs, int pictures) {
  if (!PictureDue(intervalMs)) return;
  ShowPicture(WalkFrames, Frame % pictures + 1);
}

void THero::ShowRestoredPose() {
  if (Direction > 1) Direction = 1;
  const PictureTable& table = ShownTable();
  Frame = std::clamp(Frame, 1, table.PerDirection());
  iSpriteTextureSet(Sprite, table(Direction, Frame));
}

void THero::ResetPose() {
  if (Rising() || Falling() || Crouching() || Landing()) {
    iSpriteTextureSwap(Sprite, JumpFrames(Direction, Frame));
  } else if (PickingUp()) {
    iSpriteTextureSwap(Sprite, PickFrames(Direction, Frame));
  } else {
    iSpriteTextureSwap(Sprite, WalkFrames(Direction, Frame));
  }
  // A bite's dying pictures outlast the level; only the pose is cleared.
  SetState(Dying() ? HeroState::kDyingStanding : HeroState::kStanding);
  Direction = 1;
  Frame = 1;
  iSpriteTextureSwap(Sprite, WalkFrames(1, 1));
  iSpriteHide(Sprite);
}

void THero::Update() {
  DustStep();
  MissileSteps();
  if (Dying()) {
    DyingStep();
    return;
  }
  const bool right = Held(keys::kRight);
  const bool left = Held(keys::kLeft);
  if (right && !left && Idle()) Walk(1);
  if (left && !right && Idle()) Walk(0);
  if (iKeyClick(keys::kUp) && Idle()) {
    TakeOff(Direction);
    SetState(HeroState::kCrouching);
    PlaySound(JumpSound);
  }
  if (iKeyClick(keys::kLeftCtrl) || iKeyClick(keys::kRightCtrl)) Fire();
  if (!left && !right && Walking() && Idle()) StopWalking();
  map_.CollectBalloons();
  if (Idle() && map_.CollectBonus()) {
    // A diamond: bend down to pick it up.
    SetState(HeroState::kPickingUp);
    iSpriteTextureSwap(Sprite, WalkFrames(Direction, Frame));
    Frame = 1;
    iSpriteTextureSwap(Sprite, PickFrames(Direction, 1));
  }
  if (Idle() && !HasFooting()) {
    StartFalling();
  } else if (PickingUp()) {
    PickUpPoseStep();
  } else if (Crouching()) {
    TakeOffStep();
  } else if (Landing()) {
    LandingPoseStep();
  } else if (Walking()) {
    WalkingStep();
  }
  // The rise may end and the fall begin in the same frame.
  if (Rising()) RisingStep();
  if (Falling()) FallingStep();
}

void THero::DustStep() {
  if (DustTime <= 0) return;
  iParticleEmitterEmit(DustEmitter, 10, 1);
  DustTime -= kFrameStep;
}

// Four passes over the pool; a missile spent in one pass waits for the next frame.
void THero::MissileSteps() {
  const std::vector<Rect> platformBoxes = THeroMissile::PlatformBoxes(map_);
  for (int pass = 0; pass < 4; ++pass) {
    for (const auto& missile : Missiles) {
      if (!missile->Idle) missile->Step(platformBoxes);
    }
  }
}

void THero::Fire() {
  for (const auto& missile : Missiles) {
    if (!missile->Idle) continue;
    PlaySound(ShotSound);
    missile->Launch(X + (2 * Direction - 1) * 0.5L, Y, Direction);
    return;
  }
}

// Standing on something: the platforms count 0.1 higher than they are.
bool THero::HasFooting() const {
  const Rect hero = BoxAround(X, Y, HalfWidth, HalfHeight);
  for (const auto& platform : map_.Platforms()) {
    const TPlatform& p = *platform;
    const Rect reach{static_cast<double>(p.Y + p.HalfHeight + kFootingReach),
                     static_cast<double>(p.X - p.HalfWidth),
                     static_cast<double>(p.Y - p.HalfHeight),
                     static_cast<double>(p.X + p.HalfWidth)};
    if (RectsTouch(hero, reach)) return true;
  }
  return false;
}

void THero::StartFalling() {
  TakeOff(Direction);
  SetState(HeroState::kFalling);
  TakeOff(Direction);
}

void THero::PickUpPoseStep() {
  if (Frame < kLastPickPicture) {
    if (PictureDue(kPickPictureMs)) ShowPicture(PickFrames, Frame + 1);
    return;
  }
  ShowPicture(WalkFrames, 1);
  SetState(HeroState::kStanding);
}

void THero::TakeOffStep() {
  if (Frame < kInAirPicture) {
    if (PictureDue(kCrouchPictureMs)) ShowPicture(JumpFrames, Frame + 1);
    return;
  }
  SetState(HeroState::kRising);
}

void THero::LandingPoseStep() {
  if (Frame < kLastLandingPicture) {
    if (PictureDue(kLandingPictureMs)) ShowPicture(JumpFrames, Frame + 1);
    return;
  }
  ShowPicture(WalkFrames, 1);
  SetState(HeroState::kStanding);
}

void THero::WalkingStep() {
  if (services_.SoundOn() && !iSoundPlaying(StepSound)) iSoundPlayNow(StepSound, 0);
  HorizontalSteps(kWalkSteps);
  if (PictureDue(kWalkPictureMs)) ShowPicture(WalkFrames, Frame % 8 + 1);
}

void THero::HorizontalSteps(int count) {
  for (int n = 0; n < count; ++n) {
    if (Direction == 1) {
      if (CollidesAt(kStep, 0) || X >= kScreenEdge) continue;
      X += kStep;
    } else {
      if (CollidesAt(-kStep, 0) || X <= -kScreenEdge) continue;
      X -= kStep;
    }
    Place();
  }
}

void THero::Steer() {
  const bool right = Held(keys::kRight);
  const bool left = Held(keys::kLeft);
  if (left && !right) TakeOff(0);
  if (right && !left) TakeOff(1);
}

void THero::RisingStep() {
  LastTick = engine::TickCount();
  FlameGravity.x = static_cast<float>(4.4L * X / 16);
  FlameGravity.y = static_cast<float>(4.4L * Y / 16 - 0.3L);
  iParticleGravitySet(Flame, &FlameGravity);
  MoveEmitter(FlameEmitter, X - (2 * Direction - 1) * 0.5L, Y);
  // The jet pack burns all the way up: the flame trails behind the rising hero.
  iParticleEmitterEmit(FlameEmitter, kFlameBurst, 1);

  if (JumpCounter >= kFullRise) {
    FallFromRise();
    return;
  }
  const long double dy = ProfileStep(JumpCounter);
  if (!CollidesAt(0, dy)) {
    Y += dy;
    ++JumpCounter;
    Place();
  } else {
    // Head against a platform: the fall starts here.
    FallFromRise();
  }
  if (Held(keys::kDown)) FallFromRise();
  if (Held(keys::kLeft) || Held(keys::kRight)) {
    Steer();
    HorizontalSteps(kRiseSteerSteps);
  }
}

void THero::FallFromRise() {
  if (state_ == HeroState::kRising) SetState(HeroState::kFalling);
  TakeOff(Direction);
}

void THero::FallingStep() {
  LastTick = engine::TickCount();
  --JumpCounter;
  const long double dy = ProfileStep(JumpCounter);
  if (Held(keys::kLeft) || Held(keys::kRight)) {
    Steer();
    HorizontalSteps(Direction == 1 ? kFallSteerStepsRight : kFallSteerStepsLeft);
  }

  // The first platform in the list that the hero would touch, whatever side.
  const Rect below = BoxAround(X, Y, HalfWidth, HalfHeight, 0, -dy);
  const TPlatform* landing = nullptr;
  for (const auto& platform : map_.Platforms()) {
    if (RectsTouch(below, platform->Box())) {
      landing = platform.get();
      break;
    }
  }
  const bool down = Held(keys::kDown);
  if (landing == nullptr) {
    if (down) JumpCounter -= 2;
    Y -= dy;
    if (down) Y -= dy;
    Place();
  } else {
    Y = landing->Y + landing->HalfHeight + HalfHeight + kLandingGap;
    LandOffset = landing->HalfHeight + HalfHeight;
    SetState(HeroState::kLanding);
    JumpCounter = 0;
    Place();
    MoveEmitter(DustEmitter, X, landing->Y + landing->HalfHeight + kDustAbove);
    DustTime = kDustTime;
  }
  if (Y < kFallenOut) {
    PlaySound(DeathSound);
    LoseLife(LifeLostBy::kFall);
  }
}

void THero::Hit(int value) {
  if (map_.HeroShielded() || value <= 0 || Dying()) return;
  // No bite reaches the hero in the air.
  const std::optional<HeroState> bitten = BittenIn(state_);
  if (!bitten) return;
  ShowPicture(DieFrames, 1);
  SetState(*bitten);
  iSpriteColorSet(Sprite, 1, 1, 1, kShieldOpacity);
  map_.ShieldHero(kShieldTime);
}

void THero::DyingStep() {
  if (Frame < kLastDiePicture) {
    if (PictureDue(kDiePictureMs)) ShowPicture(DieFrames, Frame + 1);
    return;
  }
  ShowPicture(WalkFrames, 1, 1);
  // He loses the pose he was bitten in, all but the walk.
  SetState(Walking() ? HeroState::kWalking : HeroState::kStanding);
  LoseLife(LifeLostBy::kBite);
}

void THero::LoseLife(LifeLostBy cause) {
  iSpriteHide(Sprite);
  X = kStartX;
  const TPlatform& start = *map_.Platforms().front();
  Y = start.Y + start.HalfHeight + HalfHeight + 0.1L;
  Place();
  const bool comesBack = map_.HeroLostLife();

  if (cause == LifeLostBy::kFall) {
    if (comesBack) {
      ShowPicture(WalkFrames, 1);
      if (Falling()) SetState(HeroState::kStanding);
      JumpCounter = 0;
    }
  } else {
    JumpCounter = 0;
  }
  // He comes back under the whole shield however he lost the life: the
  // bite's own shield has worn down through the dying pictures, and an enemy
  // waiting where he walks out would bite again soon after.
  if (comesBack) {
    iSpriteColorSet(Sprite, 1, 1, 1, kShieldOpacity);
    map_.ShieldHero(kShieldTime);
  }
}
