// TEnemy: a walking creature of a level. It walks to and fro on its
// platform, jumps toward the hero at an edge or turns back, bites the hero,
// kicks diamonds into hiding, and falls over when a missile hits it. The
// four kinds share this behaviour and differ only in their row of EnemyKind.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "kit/one_based.h"
#include "kit/picture_table.h"

class LevelMap;
class LevelServices;
struct LevelPictures;
struct PackEntry;

// What tells one kind of enemy from another. A scale of 0 means the kind
// makes no scale call at that point.
struct EnemyKind {
  std::uint8_t code;  // as the saved level stores it
  const PackEntry& (*image)(const LevelPictures& pictures, int k);
  std::int32_t textureBase;
  int walkFrames;
  int jumpFrames;
  int biteFrames;
  int biteFramesShown;
  int stunFrames;
  int takeOffEnd;  // the take-off runs up to this jump frame
  float normalScale;
  float takeOffScale;
  float biteScale;
  float landingEndScale;
  float biteEndScale;
  long double spriteAbove;
};

// What an enemy is doing; exactly one at a time. The stun plays its pictures
// forward as the enemy falls over and backward as it gets up again.
enum class EnemyState : std::uint8_t {
  kWalking,
  kTakingOff,
  kInFlight,
  kLanding,
  kBiting,
  kFallingOver,
  kKnockedOut,
  kGettingUp,
};

// Whether play ever takes an enemy straight from `from` to `to`.
bool EnemyStateFollows(EnemyState from, EnemyState to);

struct PathPoint {
  long double X = 0;
  long double Y = 0;
};

class TEnemy {
 public:
  static constexpr int kPathPoints = 100;

  TEnemy(LevelMap& map, LevelServices& services, const EnemyKind& kind)
      : map_(map), services_(services), kind_(kind) {}
  virtual ~TEnemy();
  TEnemy(const TEnemy&) = delete;
  TEnemy& operator=(const TEnemy&) = delete;

  virtual void CreateResources();
  virtual void Update();
  virtual void PlaceSprite();
  virtual void Stun();
  void StartHop();
  // After a restart: the pose read back is kept within the pictures of its
  // state and shown.
  void ShowRestoredPose();
  const EnemyKind& Kind() const { return kind_; }

  EnemyState State() const { return state_; }
  // Moves on to `next` when play allows it from the present state; any other
  // change is refused and the state kept.
  bool SetState(EnemyState next);
  // Puts the enemy in `state` whatever it was doing, as a restored level or a
  // test sets it up; the pose is the caller's to show.
  void RestoreState(EnemyState state) { state_ = state; }
  bool InFlight() const { return state_ == EnemyState::kInFlight; }
  bool TakingOff() const { return state_ == EnemyState::kTakingOff; }
  bool Landing() const { return state_ == EnemyState::kLanding; }
  bool Biting() const { return state_ == EnemyState::kBiting; }
  // Falling over or getting up.
  bool Stunned() const {
    return state_ == EnemyState::kFallingOver || state_ == EnemyState::kGettingUp;
  }
  bool KnockedOut() const { return state_ == EnemyState::kKnockedOut; }

  iHandle Sprite = 0;
  long double X = 0, Y = 0;
  long double HalfHeight = 0.6L, HalfWidth = 0.8L;
  std::uint8_t Direction = 1;
  std::int32_t Frame = 1;
  std::uint32_t LastTick = 0;
  std::int32_t PlatformIndex = 0;
  std::uint8_t Spare = 0;
  iHandle EatSound = 0;
  iHandle Particles = 0, Emitter = 0;
  long double EmitTime = -1.0L;
  iHandle DieSound = 0;
  iHandle KickSound = 0;
  OneBased<PathPoint, kPathPoints> Path;
  std::int32_t PathIndex = 1;
  long double KnockoutTime = 0;
  PictureTable WalkFrames, JumpFrames, BiteFrames, StunFrames;

 private:
  void Show(iHandle picture);
  // The pictures the enemy's state steps through.
  const PictureTable& StateTable() const;
  bool PictureDue(std::uint32_t ms);
  void SetScale(float scale);
  bool SoundOn() const;

  void WalkingStep();
  bool PlanJump();
  bool TouchHero();
  bool KickDiamond();
  void TakeOffStep();
  void FlightStep();
  void LandingStep();
  void BiteStep();
  void StunStep();
  void Puff();

  LevelMap& map_;
  LevelServices& services_;
  const EnemyKind& kind_;
  iHandle shown_ = 0;
  EnemyState state_ = EnemyState::kWalking;
};
