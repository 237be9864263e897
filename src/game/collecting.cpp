// What the hero gets from the bonuses and balloons it touches.
#include "game/game.h"
#include "game/game_host.h"
#include "hero/hero.h"
#include "level/baloon.h"
#include "level/bonus.h"
#include "level/rects.h"

namespace {

constexpr std::int32_t kDiamondPoints = 50;
constexpr std::int32_t kFruitPoints = 20;
constexpr std::int32_t kBalloonPoints = 10;
// ShowLifeIcons shows the third icon at exactly three lives, so this limit and that test belong
// together.
constexpr std::int32_t kMostLives = 3;
constexpr long double kBonusTime = 5.0L;
// A collected diamond sparkles at its place for about 77 updates.
constexpr long double kSparkleTime = 1.0L;

Rect BoxOf(const TBonus& bonus) {
  return BoxAround(bonus.X, bonus.Y, bonus.HalfWidth, bonus.HalfHeight);
}

}  // namespace

bool TGame::CollectBonus() {
  const Rect hero = BoxAround(hero_->X, hero_->Y, hero_->HalfWidth, hero_->HalfHeight);
  for (const auto& each : bonuses_) {
    TBonus& bonus = *each;
    // Taken bonuses stay in the list, so this test keeps one from being collected again on the
    // next call.
    if (bonus.Taken || !RectsTouch(hero, BoxOf(bonus))) continue;
    bonus.Ring().Start(bonus.X, bonus.Y + 0.5L);
    switch (bonus.Kind()) {
      case BonusKind::kDiamond:
        AddPoints(kDiamondPoints);
        break;
      case BonusKind::kBanana:
      case BonusKind::kPear:
        AddPoints(kFruitPoints);
        break;
      case BonusKind::kSnow:
        // The time is set, not added: a second snow bonus with 2 left brings it back to 5, not to
        // 7.
        freezeTime_ = kBonusTime;
        break;
      case BonusKind::kLifePlus:
        // At three lives the bonus gives nothing, yet it is still used up below with its ring and
        // sound.
        if (Lives() < kMostLives) {
          SetLives(Lives() + 1);
          ShowLifeIcons();
        }
        break;
      case BonusKind::kClock:
        clockTime_ = kBonusTime;
        break;
      case BonusKind::kBaloon:
        break;
    }
    if (bonus.Sound != 0 && SoundOn()) iSoundPlay(bonus.Sound, 0);
    bonus.Taken = 1;
    bonus.EmitTime = kSparkleTime;
    iSpriteHide(bonus.Sprite);
    // Returning inside the loop limits a call to one bonus; when two are touched at once, the
    // later one in the list waits for the next call.
    return bonus.Kind() == BonusKind::kDiamond;
  }
  return false;
}

// A caught balloon pops by itself: its sprite stays up for the popping pictures.
void TGame::CollectBalloons() {
  const Rect hero = BoxAround(hero_->X, hero_->Y, hero_->HalfWidth, hero_->HalfHeight);
  for (const auto& each : balloons_) {
    TBaloon& balloon = *each;
    // As with the bonuses, one balloon is caught per call, and a caught one is passed over while
    // it pops.
    if (balloon.Taken || !RectsTouch(hero, BoxOf(balloon))) continue;
    AddPoints(kBalloonPoints);
    balloon.Ring().Start(balloon.X, balloon.Y + 1.5L);
    if (balloon.Sound != 0 && SoundOn()) iSoundPlay(balloon.Sound, 0);
    balloon.Taken = 1;
    balloon.EmitTime = kSparkleTime;
    return;
  }
}
