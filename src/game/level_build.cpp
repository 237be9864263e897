// Building a level at random, starting it, and tearing it down.
#include <cmath>

#include "game/game.h"
#include "game/game_host.h"
#include "hero/hero.h"
#include "kit/sprite_calls.h"
#include "kit/texture_pack.h"
#include "level/baloon.h"
#include "level/bonus.h"
#include "level/bonus_kinds.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/enemy_kinds.h"
#include "level/platform.h"
#include "level/raven.h"
#include "level/sandclock.h"

namespace {

// The start area: four wide steps on the left, the hero on the lowest.
constexpr int kStartPlatformKind = 4;
constexpr std::array<std::array<long double, 2>, 4> kStartArea{
    {{-10, -10.3L}, {-16, -6.3L}, {-11, -2.0L}, {-15, 2.3L}}};
constexpr int kStartPlatforms = 4;

// Two columns of platforms to the right of the start area.
constexpr long double kColumnStep = 12;
constexpr long double kColumnsEnd = 20;
constexpr long double kColumnOffset = 1.5L;
constexpr long double kTopmostPlatform = 9;
constexpr long double kColumnTop = 10;

constexpr long double kUfoStartX = -11;
constexpr long double kUfoStartY = 13;
constexpr std::int32_t kUfoDescentFrames = 160;

}  // namespace

long double TGame::PointOnPlatform(const TPlatform& platform) {
  const int side = 1 - 2 * host_.RandomInt(2);
  return platform.X + platform.HalfWidth * side * host_.RandomInt(30) / 100;
}

void TGame::BuildLevel() {
  BuildClouds();
  BuildStartArea();
  BuildColumns();
  BuildDiamonds();
  BuildWaitingBonuses();
  BuildEnemies();
  ravens_.push_back(std::make_unique<TRaven>(map_, services_));
  ravens_.back()->Init();
  BuildBalloons();
}

void TGame::BuildClouds() {
  const int count = host_.RandomInt(3) + 1;
  for (int n = 0; n < count; ++n) {
    CloudRecord cloud;
    cloud.Direction = static_cast<std::uint8_t>(host_.RandomInt(2));
    cloud.Sprite = NewSprite();
    cloud.Speed = host_.RandomInt(30) / 1000.0L + 0.01L;
    ScaleSprite(cloud.Sprite, 15, 5);
    iSpriteTextureSet(cloud.Sprite, cloudTextures_[host_.RandomInt(2)]);
    const long double x =
        cloud.Direction == 0 ? host_.RandomInt(30) / 10.0L + 16 : -16 - host_.RandomInt(30) / 10.0L;
    const long double y = host_.RandomInt(20) / 10.0L + 9;
    PlaceSprite(cloud.Sprite, x, y);
    iSpritePrioritySet(cloud.Sprite, 2);
    iSpriteShow(cloud.Sprite);
    clouds_.push_back(cloud);
  }
}

void TGame::BuildStartArea() {
  for (int k = 0; k < kStartPlatforms; ++k) {
    platforms_.push_back(std::make_unique<TPlatform>(services_));
    TPlatform& platform = *platforms_.back();
    platform.Init(kStartPlatformKind);
    platform.X = kStartArea[k][0];
    platform.Y = kStartArea[k][1];
    platform.Place();
    if (k == 0) {
      hero_->X = -10;
      hero_->Y = platform.Y + platform.HalfHeight + hero_->HalfHeight + 0.1L;
      hero_->Place();
    }
  }
}

// Each column climbs from below the screen in steps of 5 to 5.33; a step
// that would end above 9 makes no platform.
void TGame::BuildColumns() {
  int side = 1;  // 1 for the first column, 0 for the second
  for (long double columnX = 0; columnX < kColumnsEnd; columnX += kColumnStep) {
    long double y = side * 4 - 18;
    int offsetSign = -1;
    while (y < kColumnTop) {
      y += host_.RandomInt(100) / 300.0L + 5;
      if (y > kTopmostPlatform) continue;
      platforms_.push_back(std::make_unique<TPlatform>(services_));
      TPlatform& platform = *platforms_.back();
      platform.Init(host_.RandomInt(4) + 1);
      platform.X = columnX + offsetSign * kColumnOffset;
      platform.Y = y;
      platform.Number = host_.RandomInt(30) + 10;
      offsetSign = -offsetSign;
    }
    side = 1 - side;
  }
}

// The start area never carries diamonds, so the hero never lands on one.
void TGame::BuildDiamonds() {
  for (std::size_t p = kStartPlatforms; p < platforms_.size(); ++p) {
    const TPlatform& platform = *platforms_[p];
    const int tries = host_.RandomInt(3) + 1;
    for (int t = 0; t < tries; ++t) {
      if (host_.RandomInt(9) >= 3) continue;
      bonuses_.push_back(std::make_unique<TDiamond>(services_));
      TBonus& diamond = *bonuses_.back();
      diamond.CreateResources();
      diamond.X = PointOnPlatform(platform);
      diamond.Y = diamond.HalfHeight + platform.Y + platform.HalfHeight + 0.1L;
      diamond.Update();
      diamond.MakeRing(pictures_.DiamondTexture);
    }
  }
}

// The five bonuses the raven brings: they wait, taken, until it loads one.
void TGame::BuildWaitingBonuses() {
  const auto add = [this](std::unique_ptr<TBonus> bonus, iHandle texture) {
    bonuses_.push_back(std::move(bonus));
    TBonus& waiting = *bonuses_.back();
    waiting.CreateResources();
    waiting.X = 0;
    waiting.Y = 0;
    waiting.Update();
    waiting.Taken = 1;
    waiting.MakeRing(texture);
  };
  add(std::make_unique<TSnow>(services_), pictures_.SnowTexture);
  add(std::make_unique<TLifePlus>(services_), pictures_.LifePlusTexture);
  add(std::make_unique<TBanana>(services_), pictures_.BananaTexture);
  add(std::make_unique<TPear>(services_), pictures_.PearTexture);
  add(std::make_unique<TClock>(services_), pictures_.ClockTexture);
}

void TGame::BuildEnemies() {
  for (std::size_t p = kStartPlatforms; p < platforms_.size(); ++p) {
    if (host_.RandomInt(2) != 0) continue;
    enemies_.push_back(MakeEnemy(host_.RandomInt(4), map_, services_));
    TEnemy& enemy = *enemies_.back();
    enemy.CreateResources();
    const TPlatform& platform = *platforms_[p];
    enemy.X = PointOnPlatform(platform);
    enemy.Y = enemy.HalfHeight + platform.Y + platform.HalfHeight + 0.1L;
    enemy.PlaceSprite();
    enemy.PlatformIndex = static_cast<std::int32_t>(p);
  }
}

void TGame::BuildBalloons() {
  if (!BalloonLevel()) return;
  for (std::int32_t n = 0; n < Level(); ++n) {
    balloons_.push_back(std::make_unique<TBaloon>(services_));
    balloons_.back()->CreateResources();
    balloons_.back()->MakeRing(pictures_.BaloonTexture);
  }
}

void TGame::ClearLevel() {
  for (const CloudRecord& cloud : clouds_) iSpriteDestroy(cloud.Sprite);
  clouds_.clear();
  enemies_.clear();
  platforms_.clear();
  bonuses_.clear();
  ravens_.clear();
  balloons_.clear();
  ResetHeroPose();
  walkOutCountdown_ = 0;
  iSpritePrioritySet(ufoSprite_, 0);
  host_.CameraPlace = {0, 0, -10};
  host_.StopMusic("2");
}

void TGame::ResetHeroPose() {
  if (hero_) hero_->ResetPose();
}

void TGame::StartLevel() {
  // The new-game command loads the resources first; a level start never runs without them.
  if (!resourcesLoaded_) LoadResources();
  iSpriteShow(host_.LoadingSprite());
  iSpriteRender(host_.LoadingSprite(), -1);
  SetLevel(Level() + 1);
  PlaceSprite(backgroundSprites_[(Level() % 3 + 2) % 3], 0, 0);
  BuildLevel();

  // Every level begins at its opening, whatever the last one was doing.
  progress_ = LevelProgress{LevelPhase::kOpening, false, false};
  shieldTime_ = -1;
  iSpriteColorSet(hero_->Sprite, 1, 1, 1, 1);
  ufoCountdown_ = kUfoDescentFrames;
  PlaceSprite(ufoSprite_, kUfoStartX, kUfoStartY);

  iSpriteHide(host_.LoadingSprite());
  ShowLevelSprites();
  LevelPriorityPlay();

  levelTime_ = 20.0L / Level() * 1.5L + 40;
  levelTimeTotal_ = levelTime_ + 0.1L;
  freezeTime_ = -1;
  timeOverTime_ = -1;
  levelDoneTime_ = -1;
  iSpriteColorSet(sandclock_->Sprite, 1, 1, 1, 1);

  RecreatePanels();
  host_.PlayMusic("2");
  if (SoundOn()) iSoundPlayNow(ufoSound_, 0);
}

// The panels are made after the level's sprites, so that they are drawn over
// them on every level.
void TGame::RecreatePanels() {
  RecreateLevelPanels();
  host_.RecreateDialogPanels();
}

// Each panel's old picture goes with its old sprite, or every level would
// leave two pictures behind.
void TGame::RecreateLevelPanels() {
  const auto recreate = [this](iHandle& panel, iHandle& texture, const char* picture) {
    if (panel != 0) iSpriteDestroy(panel);
    if (texture != 0) iTextureDestroy(texture);
    panel = NewSprite();
    texture = iTextureCreate(picture);
    iSpriteTextureSwap(panel, texture);
    ScaleSprite(panel, 20, 15);
    PlaceSprite(panel, 0, 0);
  };
  recreate(levelCompleteSprite_, levelCompleteTexture_, "data\\LevelComplete.png");
  recreate(pauseSprite_, pauseTexture_, "data\\Pause.png");
}
