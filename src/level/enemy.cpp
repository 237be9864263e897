/*
 * Drives a walking enemy as a state machine: Update calls the step function of the present state,
 * which moves the enemy, changes its picture and asks SetState for the next state. PlanJump and
 * StartHop both write Path, which FlightStep plays back, so a jump and a kick share take-off,
 * flight and landing. Frame is shared by all the states, so its value at a change of state
 * matters. The steps move only X and Y; PlaceSprite brings the sprite there.
 */
#include "level/enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/host.h"
#include "kit/frame_step.h"
#include "kit/particles.h"
#include "kit/sprite_calls.h"
#include "level/bonus.h"
#include "level/diamond.h"
#include "level/level_map.h"
#include "level/level_pictures.h"
#include "level/level_services.h"
#include "level/platform.h"
#include "level/rects.h"

namespace {

constexpr long double kWalkStep = 0.03L;
constexpr long double kEdgeReach = 0.2L;
constexpr std::uint32_t kPictureMs = 100;
constexpr std::uint32_t kFlightMs = 20;
constexpr int kLastLandingFrame = 5;
constexpr int kBite = 10;
constexpr long double kKnockoutTime = 5.0L;
constexpr long double kEndMarker = 100.0L;

// Looking for a platform to jump to.
constexpr long double kSearchAcross = 8;
constexpr long double kSearchBelow = 7;
constexpr long double kSearchAbove = 6;
constexpr long double kLeastGap = 0.5L;
constexpr long double kApexOverCurrent = 1.5L;
constexpr long double kApexOverTarget = 3.0L;
constexpr long double kLandInside = 0.3L;
constexpr long double kPathStep = 0.2L;
constexpr long double kFlatJump = 2.0L;
constexpr long double kFlatJumpPoints = 15;

// A stunned enemy gives off a short grey puff as it falls over.
constexpr long double kPuffTime = 0.2L;

constexpr long double kDiamondReachAbove = 0.1L;

}  // namespace

// A stun can start only from walking, so a jump or a bite runs to its end without its Path or
// Frame being disturbed halfway.
bool EnemyStateFollows(EnemyState from, EnemyState to) {
  using enum EnemyState;
  switch (from) {
    case kWalking:
      return to == kTakingOff || to == kBiting || to == kFallingOver;
    case kTakingOff:
      return to == kInFlight;
    case kInFlight:
      return to == kLanding;
    case kFallingOver:
      return to == kKnockedOut;
    case kKnockedOut:
      return to == kGettingUp;
    case kLanding:
    case kBiting:
    case kGettingUp:
      return to == kWalking;
  }
  return false;
}

bool TEnemy::SetState(EnemyState next) {
  if (!EnemyStateFollows(state_, next)) return false;
  state_ = next;
  return true;
}

TEnemy::~TEnemy() {
  for (const PictureTable* table : {&WalkFrames, &JumpFrames, &BiteFrames, &StunFrames}) {
    for (const iHandle picture : table->All()) iTextureDestroy(picture);
  }
  iSpriteDestroy(Sprite);
  for (const iHandle sound : {EatSound, DieSound, KickSound}) iSoundDestroy(sound);
  DestroyParticles({Particles, Emitter});
}

void TEnemy::CreateResources() {
  EmitTime = -1.0L;
  ParticleLook puff;
  puff.colourFrom = {0.3f, 0.3f, 0.3f};
  puff.emitterPlace = {static_cast<float>(X * kWorldPerSpriteUnit),
                       static_cast<float>(Y * kWorldPerSpriteUnit), 0};
  puff.scaleFrom = {2, 2};
  puff.scaleTo = {3, 3};
  const ParticleHandles handles = CreateParticles(puff);
  Particles = handles.system;
  Emitter = handles.emitter;

  Sprite = services_.NewSprite();
  SetScale(kind_.normalScale);
  iSpritePrioritySet(Sprite, 2);

  // The sheet: walk, jump, bite and stun pictures, each direction 0 then 1.
  int k = 1;
  // k runs on through the whole sheet, so the kind's counts must match the order of its pictures.
  // For counts 6, 5, 6 and 5, bite picture 2 of direction 1 is k = 12 + 10 + 6 + 2 = 30, with id
  // textureBase + 29.
  for (PictureTable* table : {&WalkFrames, &JumpFrames, &BiteFrames, &StunFrames}) {
    const int count = table == &WalkFrames   ? kind_.walkFrames
                      : table == &JumpFrames ? kind_.jumpFrames
                      : table == &BiteFrames ? kind_.biteFrames
                                             : kind_.stunFrames;
    *table = PictureTable(count);
    for (int d = 0; d <= 1; ++d) {
      for (int i = 1; i <= count; ++i, ++k) {
        (*table)(d, i) =
            kind_.image(services_.Pictures(), k).CreateTexture(kind_.textureBase + k - 1);
      }
    }
  }

  Frame = 1;
  Direction = 1;
  shown_ = WalkFrames(1, 1);
  iSpriteTextureSwap(Sprite, shown_);
  HalfHeight = 0.6L;
  HalfWidth = 0.8L;
  EatSound = iSoundCreate("sound\\eating.wav", 0);
  DieSound = iSoundCreate("sound\\enemy_die.wav", 0);
  KickSound = iSoundCreate("sound\\diam_down.wav", 0);
}

// Both swaps go through shown_, so it must name the picture the sprite carries now; code that sets
// the texture in another way has to update shown_ too.
void TEnemy::Show(iHandle picture) {
  iSpriteTextureSwap(Sprite, shown_);
  shown_ = picture;
  iSpriteTextureSwap(Sprite, shown_);
}

const PictureTable& TEnemy::StateTable() const {
  switch (state_) {
    case EnemyState::kTakingOff:
    case EnemyState::kInFlight:
    case EnemyState::kLanding:
      return JumpFrames;
    case EnemyState::kBiting:
      return BiteFrames;
    case EnemyState::kFallingOver:
    case EnemyState::kKnockedOut:
    case EnemyState::kGettingUp:
      return StunFrames;
    case EnemyState::kWalking:
      break;
  }
  return WalkFrames;
}

// The state must be restored first, since it chooses the table. Direction and Frame index that
// table, so both are brought into range before use.
void TEnemy::ShowRestoredPose() {
  if (Direction > 1) Direction = 1;
  const PictureTable& table = StateTable();
  // Walking comes back from a stun with frame 0, which the walk steps on from.
  Frame = std::clamp(Frame, 0, table.PerDirection());
  shown_ = table(Direction, std::max(Frame, 1));
  iSpriteTextureSet(Sprite, shown_);
}

// The unsigned difference stays right when the tick count wraps round to 0. All states share
// LastTick, so the first picture change in a new state may come sooner than ms after it began.
bool TEnemy::PictureDue(std::uint32_t ms) {
  const std::uint32_t now = engine::TickCount();
  if (now - LastTick <= ms) return false;
  LastTick = now;
  return true;
}

void TEnemy::SetScale(float scale) {
  if (scale > 0) ScaleSprite(Sprite, scale);
}

bool TEnemy::SoundOn() const {
  return services_.SoundOn();
}

// The offset moves only the drawing; boxes and paths use the plain Y. Without the leading :: the
// call would find this member function instead of the free one.
void TEnemy::PlaceSprite() {
  ::PlaceSprite(Sprite, X, Y + kind_.spriteAbove);
}

// A knocked-out enemy lies still; the game runs down its lying time.
void TEnemy::Update() {
  switch (state_) {
    case EnemyState::kWalking:
      WalkingStep();
      break;
    case EnemyState::kTakingOff:
      TakeOffStep();
      break;
    case EnemyState::kInFlight:
      FlightStep();
      break;
    case EnemyState::kLanding:
      LandingStep();
      break;
    case EnemyState::kBiting:
      BiteStep();
      break;
    case EnemyState::kFallingOver:
    case EnemyState::kGettingUp:
      StunStep();
      break;
    case EnemyState::kKnockedOut:
      break;
  }
}

void TEnemy::WalkingStep() {
  const TPlatform& platform = *map_.Platforms()[PlatformIndex];
  // On a platform at 0 with half width 2.75 the edge is at 2.55 or -2.55, and only on the side the
  // enemy faces, so after turning it can walk away from the same spot.
  const bool atEdge = Direction == 1 ? X >= platform.X + platform.HalfWidth - kEdgeReach
                                     : X <= platform.X - platform.HalfWidth + kEdgeReach;
  if (!atEdge) {
    X += Direction == 1 ? kWalkStep : -kWalkStep;
  } else if (PlanJump()) {
    Frame = 1;
    Show(JumpFrames(Direction, 1));
    SetState(EnemyState::kTakingOff);
    return;
  } else {
    Direction = static_cast<std::uint8_t>(1 - Direction);
    Frame = 1;
    Show(WalkFrames(Direction, 1));
  }
  if (PictureDue(kPictureMs)) {
    Frame = Frame % kind_.walkFrames + 1;
    Show(WalkFrames(Direction, Frame));
  }
  // A bite has left the walking state, so a kick in the same frame would have its take-off refused
  // after Path and Frame were already overwritten.
  if (TouchHero()) return;
  KickDiamond();
}

bool TEnemy::TouchHero() {
  if (!map_.HeroWithinBite()) return false;
  const Rect mine = BoxAround(X, Y, HalfWidth, HalfHeight);
  if (!RectsTouch(mine, map_.HeroBox())) return false;
  // The bite counts once, here; leaving the walking state keeps it from counting again while the
  // pictures play.
  map_.BiteHero(kBite);
  SetState(EnemyState::kBiting);
  Frame = 1;
  Show(BiteFrames(Direction, 1));
  return true;
}

// Kicks the first untaken diamond it touches. Kick sets Taken, so a hidden one is passed over
// until it is back up.
bool TEnemy::KickDiamond() {
  const Rect mine = BoxAround(X, Y, HalfWidth, HalfHeight);
  for (const auto& bonus : map_.Bonuses()) {
    if (bonus->Kind() != BonusKind::kDiamond || bonus->Taken) continue;
    auto* diamond = static_cast<TDiamond*>(bonus.get());
    const Rect box{static_cast<double>(diamond->Y + diamond->HalfHeight + kDiamondReachAbove),
                   static_cast<double>(diamond->X - diamond->HalfWidth),
                   static_cast<double>(diamond->Y - diamond->HalfHeight),
                   static_cast<double>(diamond->X + diamond->HalfWidth)};
    if (!RectsTouch(box, mine)) continue;
    // Path must be filled before the take-off ends, since FlightStep plays whatever it holds.
    // PlatformIndex stays, as the enemy comes down where it stood.
    StartHop();
    Frame = 1;
    Show(JumpFrames(Direction, 1));
    SetState(EnemyState::kTakingOff);
    diamond->Kick();
    return true;
  }
  return false;
}

// A jump is planned only toward the hero, to the first platform in the list
// that lies ahead, within reach, and on the hero's side both across and up.
bool TEnemy::PlanJump() {
  const long double heroX = map_.HeroX();
  const long double heroY = map_.HeroY();
  if (!(Direction == 1 ? X < heroX : X > heroX)) return false;
  const Rect window{static_cast<double>(Y + kSearchAbove), static_cast<double>(X - kSearchAcross),
                    static_cast<double>(Y - kSearchBelow), static_cast<double>(X + kSearchAcross)};
  int target = -1;
  for (std::size_t i = 0; i < map_.Platforms().size(); ++i) {
    const TPlatform& t = *map_.Platforms()[i];
    const bool ahead =
        Direction == 0 ? t.X + t.HalfWidth + kLeastGap < X : t.X - t.HalfWidth - kLeastGap > X;
    if (!ahead || !RectsTouch(t.Box(), window)) continue;
    // Both sides are judged from the enemy's own centre, not its platform's. For an enemy at Y 1.2
    // a neighbour at Y 0 counts as below, so a hero higher than 1.2 rules it out.
    if ((X < t.X) != (X < heroX) || (Y < t.Y) != (Y < heroY)) continue;
    target = static_cast<int>(i);
    break;
  }
  if (target < 0) return false;

  const TPlatform& current = *map_.Platforms()[PlatformIndex];
  const TPlatform& t = *map_.Platforms()[target];
  // Either way the top lies above the landing height, which is 1.2 over the target's centre for
  // half heights 0.5 and 0.6, so the way down has points.
  const long double apex = current.Y >= t.Y ? current.Y + kApexOverCurrent : t.Y + kApexOverTarget;
  const long double landX =
      t.X >= X ? t.X - t.HalfWidth + kLandInside : t.X + t.HalfWidth - kLandInside;
  const long double landY = t.Y + t.HalfHeight + HalfHeight + 0.1L;
  // Switched before the flight, so that the edge test uses the new platform from the first step
  // after landing.
  PlatformIndex = target;

  // A jump of some height moves across in step with the 0.2 steps up and
  // down; a flat one moves a fifteenth per point and may end short.
  const long double rise = std::fabs(Y - landY);
  const long double across = std::fabs(X - landX);
  // A rise of 3 with 6 across gives 15 steps of 0.4; a rise of 1 with 6 across also gives 0.4,
  // from the fixed fifteenth.
  const long double step =
      rise > kFlatJump ? across / (rise / kPathStep) : across / kFlatJumpPoints;

  long double cx = X, cy = Y;
  int n = 1;
  const auto moveAcross = [&] {
    if (step > std::fabs(cx - landX)) {
      cx = landX;
    } else {
      cx += landX >= X ? step : -step;
    }
  };
  // The last point is kept free for the end marker.
  const auto add = [&] {
    if (n < kPathPoints) Path[n++] = {cx, cy};
  };
  while (apex > cy) {
    cy += kPathStep;
    moveAcross();
    add();
  }
  while (cy > landY) {
    cy -= kPathStep;
    moveAcross();
    // Puts the landing point exactly on landY when the 0.2 steps would pass below it.
    if (cy < landY) {
      cy = landY;
      add();
      break;
    }
    add();
  }
  // n is at most 100 here, so the marker fits. FlightStep takes an X of 100 or more as the end, so
  // real points must stay below that.
  Path[n] = {kEndMarker, 0};
  PathIndex = 1;
  return true;
}

void TEnemy::TakeOffStep() {
  SetScale(kind_.takeOffScale);
  // Frame rises once per update, with no picture timer. With takeOffEnd 3 it goes 1, 2, 3, and the
  // third call starts the flight, leaving Frame at 3 for the landing.
  if (Frame >= kind_.takeOffEnd) {
    SetState(EnemyState::kInFlight);
    return;
  }
  ++Frame;
  Show(JumpFrames(Direction, Frame));
}

// Takes one point each time more than 20 ms have passed, so the spacing of the points sets the
// speed. Nothing is tested for collision on the way.
void TEnemy::FlightStep() {
  if (!PictureDue(kFlightMs)) return;
  // A path without its end marker ends with its last point.
  if (PathIndex > kPathPoints || Path[PathIndex].X >= kEndMarker) {
    SetState(EnemyState::kLanding);
    return;
  }
  X = Path[PathIndex].X;
  Y = Path[PathIndex].Y;
  ++PathIndex;
}

void TEnemy::LandingStep() {
  // Goes on from where the take-off stopped: 3 leaves pictures 4 and 5 to show, while a kind that
  // took off up to 5 walks at once.
  if (Frame < kLastLandingFrame) {
    ++Frame;
    Show(JumpFrames(Direction, Frame));
    return;
  }
  SetState(EnemyState::kWalking);
  Frame = 1;
  Show(WalkFrames(Direction, 1));
  SetScale(kind_.landingEndScale);
}

void TEnemy::BiteStep() {
  SetScale(kind_.biteScale);
  if (SoundOn()) iSoundPlay(EatSound, 0);
  if (!PictureDue(kPictureMs)) return;
  ++Frame;
  // Picture 1 was shown when the bite began, so with 5 shown this runs from 2 to 5, and 6 ends the
  // bite.
  if (Frame <= kind_.biteFramesShown) {
    Show(BiteFrames(Direction, Frame));
    return;
  }
  Frame = 1;
  Show(WalkFrames(Direction, 1));
  SetState(EnemyState::kWalking);
  SetScale(kind_.biteEndScale);
}

void TEnemy::Puff() {
  if (EmitTime <= 0) return;
  EmitTime -= kFrameStep;
  MoveEmitter(Emitter, X, Y);
  iParticleEmitterEmit(Emitter, 10, 1);
}

void TEnemy::StunStep() {
  const bool fallingOver = state_ == EnemyState::kFallingOver;
  if (fallingOver) Puff();
  if (!PictureDue(kPictureMs)) return;
  const int last = kind_.stunFrames;
  if (fallingOver) {
    ++Frame;
    // With 5 pictures the fall shows 2, 3, 4 and then 5, and Frame stays at 5 so that getting up
    // can count back from there.
    if (Frame < last) {
      Show(StunFrames(Direction, Frame));
      return;
    }
    SetState(EnemyState::kKnockedOut);
    Show(StunFrames(Direction, last));
    KnockoutTime = kKnockoutTime;
    return;
  }
  --Frame;
  if (Frame > 1) {
    Show(StunFrames(Direction, Frame));
    return;
  }
  SetState(EnemyState::kWalking);
  Show(WalkFrames(Direction, 1));
}

// Only a walking enemy falls over: one already busy, or lying knocked out,
// takes no notice.
void TEnemy::Stun() {
  if (!SetState(EnemyState::kFallingOver)) return;
  Frame = 1;
  Show(StunFrames(Direction, 1));
  Spare = 0;
  EmitTime = kPuffTime;
}

void TEnemy::StartHop() {
  constexpr std::array<long double, 8> kHop{0.1L, 0.2L, 0.3L, 0.4L, 0.3L, 0.2L, 0.1L, 0};
  // The offsets end in 0, so after a rise of 0.4 the enemy is back at its starting height.
  for (int i = 1; i <= 8; ++i) Path[i] = {X, Y + kHop[i - 1]};
  Path[9] = {101.0L, 0};
  PathIndex = 1;
  if (SoundOn()) iSoundPlayNow(KickSound, 0);
}
