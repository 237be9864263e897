// One frame of a running level: the opening sequence, the play, the two ways
// a level ends, and the level's other objects.
#include <cmath>
#include <cstdlib>

#include "engine/host.h"
#include "game/game.h"
#include "game/game_host.h"
#include "hero/hero.h"
#include "kit/frame_step.h"
#include "kit/particles.h"
#include "kit/sprite_calls.h"
#include "level/baloon.h"
#include "level/bonus.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/platform.h"
#include "level/raven.h"
#include "level/sandclock.h"

namespace {

// The level's time runs down by this per frame: one unit of level time is 75
// frames. The other timers run down by kFrameStep.
constexpr long double kLevelTimeStep = 0.01333L;
constexpr long double kMessageTime = 2.0L;

// The UFO comes down from above the screen and lands left of the start area.
constexpr long double kUfoX = -11;
constexpr long double kUfoDrop = 0.125L;
constexpr long double kUfoLandedY = -6;
constexpr float kCameraRisePerFrame = 0.00859375f;
constexpr std::int32_t kWalkOutFrames = 40;
constexpr long double kWalkOutStep = 0.06L;
constexpr std::uint32_t kWalkOutPictureMs = 120;
constexpr int kWalkOutPictures = 6;

constexpr long double kCloudTurnAround = 28;
constexpr long double kCloudReenter = 26;

}  // namespace

void TGame::Update() {
  // Everything printed over a level is printed anew in every frame.
  iPrintsHide();
  switch (progress_.phase) {
    case LevelPhase::kOpening:
    case LevelPhase::kWalkOut:
      OpeningSequence();
      break;
    case LevelPhase::kTimeOver:
      if (TimeOverStep()) return;
      break;
    // With the main line free, a complete level's panel comes first, then a
    // lost life's walk-out, then play.
    case LevelPhase::kPlaying:
      if (progress_.complete) {
        if (LevelCompleteStep()) return;
      } else if (progress_.heroDown) {
        LifeLostStep();
      } else {
        PlayStep();
      }
      break;
    case LevelPhase::kGameOver:
      break;
  }
  if (!progress_.complete) {
    CompletionTest();
    EnemySteps();
  }
  RavenSteps();
  for (const auto& bonus : bonuses_) bonus->Update();
  PlaceAll();
  CloudSteps();
  EmitterSteps();
}

bool TGame::MoveTo(LevelPhase next) {
  if (!LevelPhaseFollows(progress_.phase, next)) return false;
  progress_.phase = next;
  return true;
}

void TGame::EndLevelNow() {
  progress_.phase = LevelPhase::kPlaying;
  progress_.complete = true;
  levelDoneTime_ = 0;
}

void TGame::StartGameOverTimer() {
  host_.EnableGameOverTimer();
}

void TGame::PlaceAll() {
  for (const auto& platform : platforms_) platform->Place();
  for (const auto& enemy : enemies_) enemy->PlaceSprite();
}

// The UFO comes down, then the hero walks out of it.
void TGame::OpeningSequence() {
  if (ufoCountdown_ > 0) {
    UfoDescentStep();
  } else if (progress_.phase == LevelPhase::kOpening) {
    walkOutCountdown_ = kWalkOutFrames;
    hero_->Walk(1);
    MoveTo(LevelPhase::kWalkOut);
    iSpriteShow(hero_->Sprite);
  } else if (walkOutCountdown_ > 0) {
    --walkOutCountdown_;
    hero_->X += kWalkOutStep;
    hero_->Place();
    hero_->StepWalkOutPicture(kWalkOutPictureMs, kWalkOutPictures);
  } else {
    MoveTo(LevelPhase::kPlaying);
    iSpritePrioritySet(ufoSprite_, 2);
    hero_->StopWalking();
    host_.CameraPlace = {0, 0, -10};
    iCameraLocationSet(host_.Camera(), &host_.CameraPlace);
  }
}

void TGame::PlaceUfo() {
  PlaceSprite(ufoSprite_, kUfoX, ufoCountdown_ * kUfoDrop + kUfoLandedY);
  if (!InOpening()) iSpritePrioritySet(ufoSprite_, 2);
}

void TGame::UfoDescentStep() {
  --ufoCountdown_;
  const long double x = kUfoX;
  const long double y = ufoCountdown_ * kUfoDrop + kUfoLandedY;
  PlaceSprite(ufoSprite_, x, y);
  flameGravity_.x = static_cast<float>(4.4L * x / 16);
  flameGravity_.y = static_cast<float>(4.4L * y / 16 - 0.7L);
  iParticleGravitySet(ufoFlame_, &flameGravity_);
  MoveEmitter(ufoFlameEmitter_, x, y - 2);
  iParticleEmitterEmit(ufoFlameEmitter_, 10, 1);
  host_.CameraPlace.y += kCameraRisePerFrame;
  iCameraLocationSet(host_.Camera(), &host_.CameraPlace);
}

// The time-over message, then the same level again or the end.
bool TGame::TimeOverStep() {
  if (timeOverTime_ > 0) {
    iPrintColorSet(1, 1, 0, 1);
    const Vector2 place{-5, 0};
    const Vector2 size{1, 1};
    iPrint("TIME IS OVER!", &place, &size, 0.1f, host_.MenuFont());
    iPrintColorSet(1, 1, 1, 1);
    timeOverTime_ -= kFrameStep;
    return false;
  }
  // With a life left the level starts again in this frame, at its opening.
  if (TakeLife()) {
    ClearLevel();
    host_.GoTo(gsLevelStart);
    SetLevel(Level() - 1);
    return true;
  }
  LevelPriorityDialog();
  return true;
}

bool TGame::TakeLife() {
  if (Lives() > 1) {
    SetLives(Lives() - 1);
    return true;
  }
  iSpriteShow(host_.GameOverSprite());
  MoveTo(LevelPhase::kGameOver);
  StartGameOverTimer();
  return false;
}

bool TGame::HeroLostLife() {
  progress_.heroDown = true;
  const bool livesLeft = TakeLife();
  if (livesLeft) {
    ShowLifeIcons();
  } else {
    for (const iHandle icon : lifeIcons_) iSpriteHide(icon);
    if (SoundOn()) iSoundPlayNow(gameOverSound_, 0);
  }
  return livesLeft;
}

// The level-complete panel, then the next level.
bool TGame::LevelCompleteStep() {
  if (levelDoneTime_ > 0) {
    levelDoneTime_ -= kFrameStep;
    return false;
  }
  progress_.complete = false;
  HideLevelSprites();
  iSpriteShow(host_.LoadingSprite());
  iSpriteHide(levelCompleteSprite_);
  ClearLevel();
  host_.GoTo(gsLevelStart);
  return true;
}

// The UFO is already down, so the hero walks out from the start platform.
void TGame::LifeLostStep() {
  iSpriteHide(hero_->Sprite);
  progress_.heroDown = false;
  MoveTo(LevelPhase::kOpening);
}

// The hero, the hourglass, the clock bonus or the level time running down,
// and the hero's shield wearing off.
void TGame::PlayStep() {
  hero_->Update();
  sandclock_->Step();
  if (clockTime_ > 0) {
    clockTime_ -= kFrameStep;
  } else if (!BalloonLevel()) {
    levelTime_ -= kLevelTimeStep;
  }
  // Checked even when the hero's own step just took the last life: the
  // game is then over and stays so, but the message's time is still set.
  if (!BalloonLevel() && levelTime_ < 0) {
    MoveTo(LevelPhase::kTimeOver);
    timeOverTime_ = kMessageTime;
  }
  if (shieldTime_ > 0) {
    if (shieldTime_ - kFrameStep < 0) iSpriteColorSet(hero_->Sprite, 1, 1, 1, 1);
    shieldTime_ -= kFrameStep;
  }
}

// Every diamond collected (and none hiding), or every balloon gone.
void TGame::CompletionTest() {
  bool complete = true;
  if (!BalloonLevel()) {
    for (const auto& bonus : bonuses_) {
      if (bonus->Kind() != BonusKind::kDiamond) continue;
      if (!static_cast<const TDiamond&>(*bonus).Collected()) complete = false;
    }
  } else {
    for (const auto& balloon : balloons_) balloon->Update();
    for (const auto& balloon : balloons_) {
      if (!balloon->Taken) complete = false;
    }
  }
  if (!complete) return;
  progress_.complete = true;
  levelDoneTime_ = kMessageTime;
  iSpriteShow(levelCompleteSprite_);
  if (SoundOn()) iSoundPlayNow(levelCompleteSound_, 0);
}

// Snow freezes everything but what is already moving on its own.
void TGame::EnemySteps() {
  if (freezeTime_ < 0) {
    for (const auto& enemy : enemies_) {
      if (!enemy->KnockedOut()) {
        enemy->Update();
      } else {
        enemy->KnockoutTime -= kFrameStep;
        if (enemy->KnockoutTime < 0) enemy->SetState(EnemyState::kGettingUp);
      }
    }
    return;
  }
  freezeTime_ -= kLevelTimeStep;
  for (const auto& enemy : enemies_) {
    if (enemy->Stunned() || enemy->InFlight() || enemy->Landing()) enemy->Update();
  }
}

// Each raven waits out its delay, then sets off on a crossing or flies on.
void TGame::RavenSteps() {
  for (const auto& raven : ravens_) {
    if (raven->Delay > 0) {
      raven->Delay -= kFrameStep;
    } else if (raven->Empty) {
      raven->Launch();
    } else {
      raven->Fly();
    }
  }
}

// clouds_ drift their own way and come back in from the other side.
void TGame::CloudSteps() {
  for (const CloudRecord& cloud : clouds_) {
    Vector2 place;
    iSpriteLocation(cloud.Sprite, &place);
    long double x = place.x;
    x += cloud.Direction == 0 ? -cloud.Speed : cloud.Speed;
    if (std::fabs(x) > kCloudTurnAround) x = cloud.Direction == 0 ? kCloudReenter : -kCloudReenter;
    PlaceSprite(cloud.Sprite, x, place.y);
  }
}

// The ring of copies a collected bonus leaves widens while it has life, and
// is hidden once that is spent.
void TGame::EmitterSteps() {
  const auto step = [](TBonusEmitter& ring) {
    if (ring.Life > 0) ring.Step();
    if (ring.Life < 0) ring.Hide();
  };
  for (const auto& bonus : bonuses_) step(bonus->Ring());
  for (const auto& balloon : balloons_) step(balloon->Ring());
}
