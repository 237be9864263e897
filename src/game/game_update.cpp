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
#include "level/bonus_emitter.h"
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
  if (GameOver == 0) {
    if (IntroRunning) {
      OpeningSequence();
    } else if (TimeOver) {
      if (TimeOverStep()) return;
    } else if (LevelDone) {
      if (LevelCompleteStep()) return;
    } else if (HeroLost) {
      LifeLostStep();
    } else {
      PlayStep();
    }
  }
  if (LevelDone == 0) {
    CompletionTest();
    EnemySteps();
  }
  RavenSteps();
  for (const auto& bonus : Bonuses) bonus->Update();
  PlaceAll();
  CloudSteps();
  EmitterSteps();
}

void TGame::StartGameOverTimer() {
  host_.EnableGameOverTimer();
}

void TGame::PlaceAll() {
  for (const auto& platform : Platforms) platform->Place();
  for (const auto& enemy : Enemies) enemy->PlaceSprite();
}

// The UFO comes down, then the hero walks out of it.
void TGame::OpeningSequence() {
  if (UfoCountdown > 0) {
    UfoDescentStep();
  } else if (HeroShown == 0) {
    WalkOutCountdown = kWalkOutFrames;
    Hero->Walk(1);
    HeroShown = 1;
    iSpriteShow(Hero->Sprite);
  } else if (WalkOutCountdown > 0) {
    --WalkOutCountdown;
    Hero->X += kWalkOutStep;
    Hero->Place();
    Hero->StepWalkOutPicture(kWalkOutPictureMs, kWalkOutPictures);
  } else {
    IntroRunning = 0;
    iSpritePrioritySet(UfoSprite, 2);
    Hero->StopWalking();
    HeroShown = 0;
    host_.CameraPlace = {0, 0, -10};
    iCameraLocationSet(host_.Camera(), &host_.CameraPlace);
  }
}

void TGame::PlaceUfo() {
  PlaceSprite(UfoSprite, kUfoX, UfoCountdown * kUfoDrop + kUfoLandedY);
  if (!IntroRunning) iSpritePrioritySet(UfoSprite, 2);
}

void TGame::UfoDescentStep() {
  --UfoCountdown;
  const long double x = kUfoX;
  const long double y = UfoCountdown * kUfoDrop + kUfoLandedY;
  PlaceSprite(UfoSprite, x, y);
  FlameGravity.x = static_cast<float>(4.4L * x / 16);
  FlameGravity.y = static_cast<float>(4.4L * y / 16 - 0.7L);
  iParticleGravitySet(UfoFlame, &FlameGravity);
  MoveEmitter(UfoFlameEmitter, x, y - 2);
  iParticleEmitterEmit(UfoFlameEmitter, 10, 1);
  host_.CameraPlace.y += kCameraRisePerFrame;
  iCameraLocationSet(host_.Camera(), &host_.CameraPlace);
}

// The time-over message, then the same level again or the end.
bool TGame::TimeOverStep() {
  if (TimeOverTime > 0) {
    iPrintColorSet(1, 1, 0, 1);
    const Vector2 place{-5, 0};
    const Vector2 size{1, 1};
    iPrint("TIME IS OVER!", &place, &size, 0.1f, host_.MenuFont());
    iPrintColorSet(1, 1, 1, 1);
    TimeOverTime -= kFrameStep;
    return false;
  }
  TimeOver = 0;
  if (Lives() > 1) {
    ClearLevel();
    host_.GoTo(gsLevelStart);
    SetLevel(Level() - 1);
    SetLives(Lives() - 1);
    return true;
  }
  iSpriteShow(host_.GameOverSprite());
  GameOver = 1;
  LevelPriorityDialog();
  StartGameOverTimer();
  return true;
}

// The level-complete panel, then the next level.
bool TGame::LevelCompleteStep() {
  if (LevelDoneTime > 0) {
    LevelDoneTime -= kFrameStep;
    return false;
  }
  LevelDone = 0;
  HideLevelSprites();
  iSpriteShow(host_.LoadingSprite());
  iSpriteHide(LevelCompleteSprite);
  ClearLevel();
  host_.GoTo(gsLevelStart);
  return true;
}

// The UFO is already down, so the hero walks out from the start platform.
void TGame::LifeLostStep() {
  iSpriteHide(Hero->Sprite);
  HeroLost = 0;
  IntroRunning = 1;
}

// The hero, the hourglass, the clock bonus or the level time running down,
// and the hero's shield wearing off.
void TGame::PlayStep() {
  Hero->Update();
  Sandclock->Step();
  if (ClockTime > 0) {
    ClockTime -= kFrameStep;
  } else if (!BalloonLevel()) {
    LevelTime -= kLevelTimeStep;
  }
  if (!BalloonLevel() && LevelTime < 0) {
    TimeOver = 1;
    TimeOverTime = kMessageTime;
  }
  if (ShieldTime > 0) {
    if (ShieldTime - kFrameStep < 0) iSpriteColorSet(Hero->Sprite, 1, 1, 1, 1);
    ShieldTime -= kFrameStep;
  }
}

// Every diamond collected (and none hiding), or every balloon gone.
void TGame::CompletionTest() {
  bool complete = true;
  if (!BalloonLevel()) {
    for (const auto& bonus : Bonuses) {
      if (bonus->Kind() != BonusKind::kDiamond) continue;
      if (!static_cast<const TDiamond&>(*bonus).Collected()) complete = false;
    }
  } else {
    for (const auto& balloon : Balloons) balloon->Update();
    for (const auto& balloon : Balloons) {
      if (!balloon->Taken) complete = false;
    }
  }
  if (!complete) return;
  LevelDone = 1;
  LevelDoneTime = kMessageTime;
  iSpriteShow(LevelCompleteSprite);
  if (SoundOn()) iSoundPlayNow(LevelCompleteSound, 0);
}

// Snow freezes everything but what is already moving on its own.
void TGame::EnemySteps() {
  if (FreezeTime < 0) {
    for (const auto& enemy : Enemies) {
      if (!enemy->KnockedOut()) {
        enemy->Update();
      } else {
        enemy->KnockoutTime -= kFrameStep;
        if (enemy->KnockoutTime < 0) enemy->SetState(EnemyState::kGettingUp);
      }
    }
    return;
  }
  FreezeTime -= kLevelTimeStep;
  for (const auto& enemy : Enemies) {
    if (enemy->Stunned() || enemy->InFlight() || enemy->Landing()) enemy->Update();
  }
}

// Each raven waits out its delay, then sets off on a crossing or flies on.
void TGame::RavenSteps() {
  for (const auto& raven : Ravens) {
    if (raven->Delay > 0) {
      raven->Delay -= kFrameStep;
    } else if (raven->Empty) {
      raven->Launch();
    } else {
      raven->Fly();
    }
  }
}

// Clouds drift their own way and come back in from the other side.
void TGame::CloudSteps() {
  for (const CloudRecord& cloud : Clouds) {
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
  for (const auto& emitter : BonusEmitters) {
    if (emitter->Life > 0) emitter->Step();
    if (emitter->Life < 0) emitter->Hide();
  }
}
