#include "support/inhabitants.h"

#include <gtest/gtest.h>

#include "engine/keys.h"
#include "hero/hero_missile.h"
#include "level/baloon.h"
#include "level/bonus.h"
#include "level/bonus_emitter.h"
#include "level/bonus_kinds.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/enemy_kinds.h"
#include "level/platform.h"
#include "level/raven.h"
#include "level/sandclock.h"

namespace {

// A level of our own after the landing: platforms, the hero, and what each
// test adds.
class InhabitantsTest : public testsupport::InhabitantsFixture {};

TEST_F(InhabitantsTest, AnEnemyAtAnEdgeWithTheHeroBehindOrLevelTurnsBack) {
  OnlyPlatforms({{-10, -10}, {0, -10}, {0, -8}});
  for (const long double heroX : {-12.0L, -8.0L}) {
    TEnemy& enemy = AddEnemy(1, 2.55L);  // at the right end, facing right
    hero().X = heroX;
    enemy.X = 2.55L;
    enemy.Update();
    EXPECT_EQ(enemy.Direction, 0);
    EXPECT_FALSE(enemy.TakingOff());
    game().Enemies.clear();
  }
  TEnemy& enemy = AddEnemy(1, 2.55L);
  hero().X = enemy.X;  // right at its x
  enemy.Update();
  EXPECT_EQ(enemy.Direction, 0);
}

TEST_F(InhabitantsTest, AJumpGoesToTheFirstQualifyingPlatformWithTheApexRule) {
  // The enemy on platform 1 faces right toward the hero; platforms 2 and 3
  // both lie ahead and higher, and 2 comes first in the list.
  OnlyPlatforms({{-10, -10}, {0, -10}, {6, -7}, {7, -6}});
  hero().X = 12;
  hero().Y = 0;
  TEnemy& enemy = AddEnemy(1, 2.55L);
  enemy.Update();
  ASSERT_TRUE(enemy.TakingOff());
  EXPECT_EQ(enemy.PlatformIndex, 2);
  long double apex = enemy.Y;
  int points = 0;
  for (int n = 1; enemy.Path[n].X < 100; ++n, ++points) apex = std::max(apex, enemy.Path[n].Y);
  EXPECT_NEAR(static_cast<double>(apex), -7 + 3.0, 0.21);  // 3.0 above a higher target
  const TPlatform& target = *game().Platforms[2];
  const PathPoint& last = enemy.Path[points];
  EXPECT_EQ(last.X, target.X - target.HalfWidth + 0.3L);
  EXPECT_EQ(last.Y, target.Y + target.HalfHeight + enemy.HalfHeight + 0.1L);
}

TEST_F(InhabitantsTest, AShortFlatJumpEndsShortOfItsLandingPoint) {
  // A target at the same height: two points up, two down, a fifteenth each.
  OnlyPlatforms({{-10, -10}, {0, -10}, {9, -10}});
  hero().X = 14;
  hero().Y = -9;
  TEnemy& enemy = AddEnemy(1, 2.55L);
  enemy.Update();
  ASSERT_TRUE(enemy.TakingOff());
  int points = 0;
  while (enemy.Path[points + 1].X < 100) ++points;
  const TPlatform& target = *game().Platforms[2];
  EXPECT_LT(enemy.Path[points].X, target.X - target.HalfWidth + 0.3L);
}

TEST_F(InhabitantsTest, ABiteHitsTheHeroOnceAndTheShieldProtectsHimForTwo) {
  OnlyPlatforms({{-10, -10}, {0, -10}});
  StandOn(1, 0);
  TEnemy& enemy = AddEnemy(1, 0.5L);
  game().ShieldTime = -1;
  enemy.Update();
  EXPECT_TRUE(enemy.Biting());
  EXPECT_TRUE(hero().Dying);
  EXPECT_NEAR(static_cast<double>(game().ShieldTime), 2.0, 1e-12);
  hero().Dying = 0;
  hero().Hit(10);
  EXPECT_FALSE(hero().Dying);  // protected
}

TEST_F(InhabitantsTest, AMissileKnocksOutTheFirstOfTwoEnemiesAndItGetsUpAgain) {
  OnlyPlatforms({{-10, -10}, {0, -10}});
  StandOn(1, -2);
  hero().Direction = 1;
  TEnemy& first = AddEnemy(1, 1);
  TEnemy& second = AddEnemy(1, 1);
  game().ShieldTime = 1000;  // no bites in this one
  first.RestoreState(EnemyState::kWalking);
  second.RestoreState(EnemyState::kWalking);
  backend().TapKey(keys::kLeftCtrl);
  Play(1);
  for (int frame = 0; frame < 10 && !first.Stunned(); ++frame) Play(1);
  EXPECT_TRUE(first.Stunned());
  EXPECT_FALSE(second.Stunned());
  int frames = 0;
  while (!first.KnockedOut() && frames < 200) {
    Play(1);
    ++frames;
  }
  ASSERT_TRUE(first.KnockedOut());
  frames = 0;
  while (first.KnockedOut() && frames < 1000) {
    Play(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 385, 2);
}

TEST_F(InhabitantsTest, ANewDiamondDipsIntoItsPlatformAndIsBackUpIn18Updates) {
  OnlyPlatforms({{-10, -10}});
  TDiamond diamond(game());
  diamond.CreateResources();
  diamond.X = 5;
  diamond.Y = 2;
  std::vector<float> heights;
  for (int update = 0; update < 20; ++update) {
    diamond.Update();
    heights.push_back(world().Sprite(diamond.Sprite)->place.y);
  }
  EXPECT_FLOAT_EQ(*std::min_element(heights.begin() + 1, heights.end()), 2 + 0.5f - 0.8f);
  EXPECT_FLOAT_EQ(heights[18], 2.5f);
  EXPECT_FALSE(diamond.Taken);
  EXPECT_EQ(diamond.SinkStep, 0);
}

TEST_F(InhabitantsTest, CollectingGivesPointsLivesAndTimers) {
  OnlyPlatforms({{-10, -10}});
  StandOn(0, -10);
  struct Case {
    const char* what;
    std::function<TBonus&()> add;
    std::int32_t points;
  };
  const Case cases[] = {
      {"diamond", [&]() -> TBonus& { return AddBonus<TDiamond>(hero().X, hero().Y); }, 50},
      {"banana", [&]() -> TBonus& { return AddBonus<TBanana>(hero().X, hero().Y); }, 20},
      {"pear", [&]() -> TBonus& { return AddBonus<TPear>(hero().X, hero().Y); }, 20},
      {"snow", [&]() -> TBonus& { return AddBonus<TSnow>(hero().X, hero().Y); }, 0},
  };
  for (const Case& c : cases) {
    TBonus& bonus = c.add();
    const std::int32_t before = game().Score();
    ASSERT_EQ(game().CollectBonus(), bonus.Kind() == BonusKind::kDiamond) << c.what;
    EXPECT_EQ(game().Score() - before, c.points) << c.what;
    EXPECT_TRUE(bonus.Taken);
    EXPECT_FALSE(Shown(bonus.Sprite));
    EXPECT_NEAR(static_cast<double>(game().BonusEmitters.front()->Life), 3.0, 1e-12);
  }
  EXPECT_NEAR(static_cast<double>(game().FreezeTime), 5.0, 1e-12);
  game().FreezeTime = 1;
  AddBonus<TSnow>(hero().X, hero().Y);
  game().CollectBonus();
  EXPECT_NEAR(static_cast<double>(game().FreezeTime), 5.0, 1e-12);  // restarted
  AddBonus<TClock>(hero().X, hero().Y);
  game().CollectBonus();
  EXPECT_NEAR(static_cast<double>(game().ClockTime), 5.0, 1e-12);
  // A life-plus at three lives gives nothing but is taken.
  TBonus& life = AddBonus<TLifePlus>(hero().X, hero().Y);
  game().CollectBonus();
  EXPECT_EQ(game().Lives(), 3);
  EXPECT_TRUE(life.Taken);
  game().SetLives(2);
  AddBonus<TLifePlus>(hero().X, hero().Y);
  game().CollectBonus();
  EXPECT_EQ(game().Lives(), 3);
}

TEST_F(InhabitantsTest, ABalloonCaughtGivesTenAndOneRisingPastTheTopGivesNothing) {
  OnlyPlatforms({{-10, -10}});
  for (int n = 0; n < 2; ++n) {
    game().Balloons.push_back(std::make_unique<TBaloon>(game()));
    game().Balloons.back()->CreateResources();
    game().BonusEmitters.push_back(std::make_unique<TBonusEmitter>(game()));
    game().BonusEmitters.back()->Init(0);
  }
  TBaloon& caught = *game().Balloons[0];
  TBaloon& lost = *game().Balloons[1];
  caught.X = hero().X;
  caught.Y = hero().Y + 1;  // a wide balloon right over the hero's middle would cross, not touch
  lost.X = 30;
  const std::int32_t before = game().Score();
  game().CollectBalloons();
  EXPECT_EQ(game().Score(), before + 10);
  EXPECT_TRUE(caught.Taken);
  lost.Y = 13.99L;
  lost.Update();
  EXPECT_TRUE(lost.Taken);
  EXPECT_EQ(game().Score(), before + 10);
}

TEST_F(InhabitantsTest, TheHourglassWarnsPassingFromThreeToTwoAndAtEachPulse) {
  WriteLevelAssets();
  game().OutOfTimeSound = iSoundCreate("sound\\out_time.wav", 0);
  TSandclock& clock = *game().Sandclock;
  game().LevelTimeTotal = 7;
  game().LevelTime = 2.5L;
  clock.Step();
  ASSERT_EQ(clock.Frame, 3);
  backend().ClearSoundsStarted();
  game().LevelTime = 1.5L;
  clock.Step();
  EXPECT_EQ(clock.Frame, 2);
  EXPECT_EQ(backend().soundsStarted().size(), 1u);
  backend().ClearSoundsStarted();
  for (int step = 0; step < 63 * 2; ++step) clock.Step();
  EXPECT_EQ(backend().soundsStarted().size(), 2u);
}

TEST_F(InhabitantsTest, TheRavenLoadsAtItsFirstLaunchAndLosesAParcelOverAGap) {
  StartLevel(2);
  TRaven& raven = *game().Ravens.front();
  EXPECT_FALSE(raven.Empty);  // all five wait taken at the start
  EXPECT_GE(raven.Delay, 2);
  EXPECT_NE(game().Bonuses[raven.BonusIndex]->Kind(), BonusKind::kDiamond);
  // Over a gap: nothing below the drop point.
  OnlyPlatforms({{-10, -10}});
  game().Ravens.clear();
  game().Ravens.push_back(std::make_unique<TRaven>(game()));
  TRaven& gap = *game().Ravens.back();
  AddBonus<TBanana>(0, 0).Taken = 1;
  gap.Init();
  gap.Empty = 0;
  gap.BonusIndex = 0;
  gap.Direction = 1;
  gap.X = 10;
  gap.DropX = 10.05L;
  gap.EndX = 19;
  for (int frame = 0; frame < 200 && !gap.ParcelDone; ++frame) gap.Fly();
  EXPECT_TRUE(gap.ParcelDone);
  EXPECT_TRUE(game().Bonuses[0]->Taken);
}

// Every handle a level makes goes with it: the engine holds as much after
// level 30 as after level 1.
TEST_F(InhabitantsTest, TearingDownALevelLeavesNothingBehind) {
  WriteLevelAssets();
  const auto counts = [this] {
    return std::vector<std::size_t>{world().sprites().size(), world().textures().size(),
                                    world().particleSystems().size(), world().emitters().size(),
                                    world().sounds().size()};
  };
  form_ = std::make_unique<TMainForm>(kSeed, DesktopServices{});
  StartLevel(1);
  Play(300);
  game().ClearLevel();
  const auto afterFirst = counts();
  EXPECT_GT(afterFirst[1], 0u);
  for (int level = 2; level <= 30; ++level) {
    game().SetLevel(level - 1);
    form().GameState = gsLevelStart;
    Play(200);
    game().ClearLevel();
  }
  EXPECT_EQ(game().Level(), 30);
  EXPECT_EQ(counts(), afterFirst);
}

}  // namespace
