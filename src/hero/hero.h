// THero: the cosmonaut. Walks, jumps with a fixed rise-and-fall profile,
// steers in the air, lands, picks up bonuses, fires missiles, dies on a bite
// or a fall out of the screen and comes back from the start area.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/engine.h"
#include "hero/hero_missile.h"
#include "kit/one_based.h"
#include "kit/picture_table.h"

class LevelMap;
class LevelServices;
struct Rect;

// What the hero is doing; exactly one at a time. A bite plays the dying
// pictures over whatever he stood doing on the ground, and that pose is kept:
// the saved level records it, and one bitten while walking is still walking
// when he comes back.
enum class HeroState : std::uint8_t {
  kStanding,
  kWalking,
  kCrouching,  // the take-off pictures before the rise
  kRising,
  kFalling,
  kLanding,
  kPickingUp,
  kDyingStanding,
  kDyingWalking,
  kDyingCrouching,
  kDyingLanding,
  kDyingPickingUp,
};

// Whether play ever takes the hero straight from `from` to `to`.
bool HeroStateFollows(HeroState from, HeroState to);
// A dying state's pose on the ground; any other state is its own.
HeroState PoseOf(HeroState state);
// The state of a hero bitten in `pose`; nothing for a pose that no bite
// reaches (in the air, or already dying).
std::optional<HeroState> BittenIn(HeroState pose);

class THero {
 public:
  static constexpr int kMissiles = 50;

  THero(LevelMap& map, LevelServices& services);
  ~THero();
  THero(const THero&) = delete;
  THero& operator=(const THero&) = delete;

  void Init();
  void Update();
  void Place();
  void Walk(int direction);
  void TakeOff(int direction);
  void StopWalking();
  void Hit(int value);
  bool CollidesAt(long double dx, long double dy) const;

  // The level's opening walk-out steps the walk pictures 1 to `pictures`.
  void StepWalkOutPicture(std::uint32_t intervalMs, int pictures);
  // After a restart: the pose read back is kept within the pictures of its
  // state and shown.
  void ShowRestoredPose();
  // The level is torn down: stand still, facing right, hidden.
  void ResetPose();
  HeroState State() const { return state_; }
  // Moves on to `next` when play allows it from the present state; any other
  // change is refused and the state kept.
  bool SetState(HeroState next);
  // Puts the hero in `state` whatever he was doing, as a restored level or a
  // test sets him up; the pose is the caller's to show.
  void RestoreState(HeroState state) { state_ = state; }

  // Standing or walking, whether dying or not.
  bool Idle() const {
    const HeroState pose = PoseOf(state_);
    return pose == HeroState::kStanding || pose == HeroState::kWalking;
  }
  bool Dying() const { return PoseOf(state_) != state_; }
  bool Walking() const { return PoseOf(state_) == HeroState::kWalking; }
  bool Crouching() const { return PoseOf(state_) == HeroState::kCrouching; }
  bool Rising() const { return state_ == HeroState::kRising; }
  bool Falling() const { return state_ == HeroState::kFalling; }
  bool InAir() const { return Rising() || Falling(); }
  bool Landing() const { return PoseOf(state_) == HeroState::kLanding; }
  bool PickingUp() const { return PoseOf(state_) == HeroState::kPickingUp; }

  iHandle Sprite = 0;
  PictureTable WalkFrames{8};
  PictureTable JumpFrames{5};
  PictureTable PickFrames{5};
  PictureTable DieFrames{6};
  iHandle Flame = 0, FlameEmitter = 0;
  Vector FlameGravity{0, 3, 8};
  iHandle Dust = 0, DustEmitter = 0;
  long double DustTime = -1;
  OneBased<std::unique_ptr<THeroMissile>, kMissiles> Missiles;
  long double X = 0, Y = 0;
  long double HalfHeight = 1.6L, HalfWidth = 0.8L;
  std::uint8_t Direction = 1;
  std::uint32_t LastTick = 0;
  std::int32_t Frame = 1;
  std::int32_t JumpCounter = 0;
  long double SpareValue = 0;
  long double LandOffset = 0;
  iHandle StepSound = 0, JumpSound = 0, DeathSound = 0, ShotSound = 0;

 private:
  // The picture table that the picture shown now comes from.
  const PictureTable& ShownTable() const;
  // Takes the shown picture away and swaps in picture `frame` of `table`,
  // facing `direction`.
  void ShowPicture(const PictureTable& table, int frame, int direction);
  void ShowPicture(const PictureTable& table, int frame) { ShowPicture(table, frame, Direction); }
  // Whether more than `ms` passed since the last picture step; if so, now is
  // the last step.
  bool PictureDue(std::uint32_t ms);
  void PlaySound(iHandle sound) const;

  void DustStep();
  void MissileSteps();
  void Fire();
  bool HasFooting() const;
  void PickUpPoseStep();
  void TakeOffStep();
  void LandingPoseStep();
  void WalkingStep();
  void RisingStep();
  void FallingStep();
  void StartFalling();
  void Steer();
  void HorizontalSteps(int count);
  void DyingStep();
  // From the rise into the fall: at the top, against a platform overhead, or
  // with the down key.
  void FallFromRise();
  enum class LifeLostBy { kFall, kBite };
  void LoseLife(LifeLostBy cause);

  LevelMap& map_;
  LevelServices& services_;
  HeroState state_ = HeroState::kStanding;
};
