// The inhabitants' rules that play out over many frames: a missile against a
// biting enemy, the snow freeze, a kicked diamond hiding and coming back, the
// raven bringing the waiting bonuses in one at a time, and an enemy waiting
// for the hero where he comes back after a lost life.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hero/hero_missile.h"
#include "level/bonus.h"
#include "level/bonus_emitter.h"
#include "level/bonus_kinds.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/enemy_kinds.h"
#include "level/platform.h"
#include "level/raven.h"
#include "support/inhabitants.h"

namespace {

class InhabitantRulesTest : public testsupport::InhabitantsFixture {
 protected:
  // A missile in flight toward larger x, its centre at (x, y).
  THeroMissile& FlyingMissile(long double x, long double y) {
    THeroMissile& missile = *hero().Missiles[1];
    missile.X = x;
    missile.Y = y;
    missile.Angle = 0;
    missile.Age = 0;
    missile.Idle = 0;
    return missile;
  }
  std::size_t SoundsOf(iHandle sound) {
    const auto& started = backend().soundsStarted();
    return static_cast<std::size_t>(std::count_if(started.begin(), started.end(),
                                                  [&](const auto& s) { return s.sound == sound; }));
  }
  // Waiting bonuses the hero could pick up now (diamonds are not counted).
  std::vector<std::size_t> LyingBonuses() {
    std::vector<std::size_t> lying;
    for (std::size_t i = 0; i < game().Bonuses().size(); ++i) {
      const TBonus& bonus = *game().Bonuses()[i];
      if (bonus.Kind() != BonusKind::kDiamond && bonus.Taken == 0) lying.push_back(i);
    }
    return lying;
  }
};

// The same rules for each of the four enemy kinds in turn.
class EnemyRulesTest : public InhabitantRulesTest, public ::testing::WithParamInterface<int> {
 protected:
  TEnemy& AddEnemy(std::size_t platform, long double x) {
    return InhabitantRulesTest::AddEnemy(platform, x, GetParam());
  }
};

INSTANTIATE_TEST_SUITE_P(FourKinds, EnemyRulesTest, ::testing::Range(0, 4),
                         testsupport::EnemyKindName);

// The missile is spent on a biting enemy, and the hit sound plays, but the
// enemy goes on biting; a walking enemy in the same place falls over.
TEST_P(EnemyRulesTest, ABitingEnemyTakesTheMissileButIgnoresTheHit) {
  WriteLevelAssets();
  OnlyPlatforms({{-10, -10}, {0, -10}});
  StandOn(1, 0);
  struct Case {
    const char* what;
    bool biting;
  };
  for (const Case c : {Case{"biting", true}, Case{"walking", false}}) {
    game().RemoveEnemies();
    TEnemy& enemy = AddEnemy(1, c.biting ? 0.5L : 2);
    if (c.biting) {
      game().SetShieldTime(-1);
      enemy.Update();  // right against the hero: it bites
      ASSERT_TRUE(enemy.Biting()) << c.what;
    }
    backend().ClearSoundsStarted();
    THeroMissile& missile = FlyingMissile(enemy.X - 0.5L, enemy.Y);
    missile.Step();
    EXPECT_TRUE(missile.Idle) << c.what;  // spent either way
    EXPECT_EQ(SoundsOf(enemy.DieSound), 1u) << c.what;
    EXPECT_EQ(static_cast<bool>(enemy.Biting()), c.biting) << c.what;
    EXPECT_EQ(static_cast<bool>(enemy.Stunned()), !c.biting) << c.what;
    EXPECT_FALSE(enemy.KnockedOut()) << c.what;
  }
}

// The four sparks circle a flying missile a quarter turn apart, 0.2 from its
// centre, turning 0.9 each step and starting again from 0 after a full turn;
// a spin that is not on that round (one restored from elsewhere) turns too.
TEST_F(InhabitantRulesTest, SparksCircleTheMissileAQuarterTurnApart) {
  OnlyPlatforms({{-10, -10}});
  StandOn(0, -10);
  game().RemoveEnemies();
  for (const long double startSpin : {0.0L, 0.45L}) {
    THeroMissile& missile = FlyingMissile(-12, 8);
    missile.Spin = startSpin;
    long double spin = startSpin;
    for (int step = 0; step < 12; ++step) {
      missile.Step();
      ASSERT_FALSE(missile.Idle) << step;
      spin += 0.9L;
      if (spin > 2 * 3.14159265358979323846L) spin = 0;
      ASSERT_EQ(missile.Spin, spin) << step;
      for (std::size_t k = 1; k <= 4; ++k) {
        const long double a = spin + (k - 1) * 1.57075L;
        const Vector place = world().Emitter(missile.SparkEmitters[k])->place;
        EXPECT_NEAR(place.x, (missile.X + 0.2L * std::cos(a)) * 5.5L / 16, 1e-5)
            << step << ' ' << k;
        EXPECT_NEAR(place.y, (missile.Y + 0.2L * std::sin(a)) * 5.5L / 16, 1e-5)
            << step << ' ' << k;
      }
    }
  }
}

// Snow holds a walking enemy where it stands and keeps a knocked-out one down
// with its lying time untouched; one already falling over goes on falling.
// When the snow melts, both go on.
TEST_P(EnemyRulesTest, TheSnowFreezeHoldsWalkingAndKnockedOutEnemies) {
  OnlyPlatforms({{-10, -10}, {0, -10}, {10, -10}});
  StandOn(0, -10);
  TEnemy& walking = AddEnemy(1, 0);
  TEnemy& lying = AddEnemy(2, 10);
  lying.RestoreState(EnemyState::kKnockedOut);
  lying.KnockoutTime = 1.0L;
  lying.Frame = lying.Kind().stunFrames;
  TEnemy& falling = AddEnemy(2, 8);
  falling.Stun();
  AddBonus<TSnow>(hero().X, hero().Y);
  game().CollectBonus();
  ASSERT_GE(game().FreezeTime(), 4.9L);

  const long double walkX = walking.X;
  const long double walkY = walking.Y;
  const std::int32_t walkFrame = walking.Frame;
  const iHandle walkPicture = world().Sprite(walking.Sprite)->texture;
  for (int frame = 0; frame < 300; ++frame) {
    Play(1);
    ASSERT_GE(game().FreezeTime(), 0) << frame;  // still frozen
    EXPECT_EQ(walking.X, walkX) << frame;
    EXPECT_EQ(walking.Y, walkY) << frame;
    EXPECT_EQ(walking.Frame, walkFrame) << frame;
    EXPECT_EQ(world().Sprite(walking.Sprite)->texture, walkPicture) << frame;
    EXPECT_TRUE(lying.KnockedOut()) << frame;
    EXPECT_EQ(lying.KnockoutTime, 1.0L) << frame;
  }
  EXPECT_TRUE(falling.KnockedOut());  // it was already falling over: it finished

  int thaw = 0;
  while (game().FreezeTime() >= 0 && thaw < 200) {
    Play(1);
    ++thaw;
  }
  ASSERT_LT(game().FreezeTime(), 0);
  int frames = 0;
  while (lying.KnockedOut() && frames < 200) {
    Play(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 77, 2);   // 1.0 of lying time at 0.013 a frame
  EXPECT_NE(walking.X, walkX);  // and the walker has walked on meanwhile
}

// A kicked diamond stays put for 21 updates, sinks 0.8 over 8, stays down
// until its hiding time has run out (226 updates), and rises over 9; only when
// it is fully up can the hero take it again.
TEST_P(EnemyRulesTest, AKickedDiamondHidesAndComesBackAsItSinks) {
  OnlyPlatforms({{-10, -10}, {0, -10}});
  StandOn(0, -10);
  const TPlatform& floor = *game().Platforms()[1];
  TBonus& bonus = AddBonus<TDiamond>(0.5L, floor.Y + floor.HalfHeight + 0.5L);
  auto& diamond = static_cast<TDiamond&>(bonus);
  for (int update = 0; update < 20; ++update) diamond.Update();  // the first dip
  ASSERT_EQ(diamond.SinkStep, 0);
  const float rest = world().Sprite(diamond.Sprite)->place.y;
  ASSERT_FLOAT_EQ(rest, static_cast<float>(diamond.Y + 0.5L));

  TEnemy& enemy = AddEnemy(1, 0);
  enemy.Update();
  ASSERT_TRUE(enemy.TakingOff());
  ASSERT_TRUE(diamond.Taken);
  ASSERT_EQ(diamond.SinkStep, -20);

  std::vector<float> heights;
  while (diamond.Taken && heights.size() < 1000) {
    diamond.Update();
    heights.push_back(world().Sprite(diamond.Sprite)->place.y);
    if (heights.size() == 100) {
      hero().X = diamond.X;
      hero().Y = diamond.Y;
      EXPECT_FALSE(game().CollectBonus());  // hiding: out of reach
    }
  }
  ASSERT_EQ(heights.size(), 21u + 8u + 226u + 9u);
  for (std::size_t u = 0; u < 21; ++u) EXPECT_FLOAT_EQ(heights[u], rest) << u;
  for (std::size_t k = 1; k <= 8; ++k) {
    EXPECT_NEAR(heights[20 + k], rest - 0.1f * k, 1e-5) << k;
  }
  for (std::size_t u = 29; u < 29 + 226; ++u) EXPECT_NEAR(heights[u], rest - 0.8f, 1e-5) << u;
  for (std::size_t k = 1; k <= 9; ++k) {
    EXPECT_NEAR(heights[254 + k], rest - 0.8f + 0.1f * (k - 1), 1e-5) << k;
  }
  EXPECT_FLOAT_EQ(heights.back(), rest);
  EXPECT_TRUE(Shown(diamond.Sprite));
  hero().X = diamond.X;
  hero().Y = diamond.Y;
  EXPECT_TRUE(game().CollectBonus());
}

// While a brought-in bonus lies uncollected the raven flies empty; once the
// hero has taken it, the next launch loads the raven again.
TEST_F(InhabitantRulesTest, TheRavenBringsOneBonusAtATime) {
  // A floor across the screen so that every parcel lands, and the hero on a
  // platform of his own off to the side, out of the bonuses' way.
  OnlyPlatforms({{-13.75L, -10},
                 {-8.25L, -10},
                 {-2.75L, -10},
                 {2.75L, -10},
                 {8.25L, -10},
                 {13.75L, -10},
                 {40, -10}});
  StandOn(6, 40);
  game().SetLevelTimeTotal(1000);
  game().SetLevelTime(1000);
  AddBonus<TSnow>(0, 0).Taken = 1;
  AddBonus<TLifePlus>(0, 0).Taken = 1;
  AddBonus<TBanana>(0, 0).Taken = 1;
  AddBonus<TPear>(0, 0).Taken = 1;
  AddBonus<TClock>(0, 0).Taken = 1;
  TRaven& raven = game().AddRaven(std::make_unique<TRaven>(game().Map(), game().Services()));
  raven.Init();
  ASSERT_FALSE(raven.Empty);

  const auto playUntilOneLies = [&] {
    for (int frame = 0; frame < 3000 && LyingBonuses().empty(); ++frame) Play(1);
  };
  playUntilOneLies();
  ASSERT_EQ(LyingBonuses().size(), 1u);
  const std::size_t first = LyingBonuses().front();
  EXPECT_EQ(static_cast<std::size_t>(raven.BonusIndex), first);

  // Several crossings' worth of frames: never a second one, never a load.
  for (int frame = 0; frame < 2000; ++frame) {
    Play(1);
    ASSERT_EQ(LyingBonuses(), std::vector<std::size_t>{first}) << frame;
    ASSERT_FALSE(!raven.Empty && static_cast<std::size_t>(raven.BonusIndex) != first) << frame;
  }
  EXPECT_TRUE(raven.Empty);

  TBonus& taken = *game().Bonuses()[first];
  hero().X = taken.X;
  hero().Y = taken.Y;
  game().CollectBonus();
  ASSERT_TRUE(taken.Taken);
  StandOn(6, 40);
  Play(2);
  EXPECT_FALSE(raven.Empty);  // loaded at the next launch
  playUntilOneLies();
  EXPECT_EQ(LyingBonuses().size(), 1u);
}

// However the hero lost his life, he walks out again under the whole shield,
// and an enemy waiting on the start platform where the walk-out ends cannot
// bite him until it wears off.
TEST_F(InhabitantRulesTest, AnEnemyWaitingOnTheStartPlatformCannotBiteTheReturningHero) {
  constexpr long double kWalkOutEnd = -7.6L;                  // 2.4 to the right of the start
  constexpr long double kShieldAfterTheLoss = 2.0L - 0.013L;  // the losing frame runs it down once
  constexpr int kShieldFrames = 153;  // until it is below 0 at 0.013 a frame
  struct Case {
    const char* how;
    bool bitten;
  };
  for (const Case c : {Case{"bitten", true}, Case{"fallen", false}}) {
    SCOPED_TRACE(c.how);
    StartLevel(1);
    FinishOpening();
    OnlyPlatforms({{-10, -10}});
    StandOn(0, kWalkOutEnd);
    game().SetShieldTime(-1);
    // It waits where the hero comes out, ready to bite in every frame.
    TEnemy& enemy = AddEnemy(0, kWalkOutEnd);
    const auto waitThere = [&] {
      enemy.X = kWalkOutEnd;
      enemy.RestoreState(EnemyState::kWalking);
      Play(1);
    };
    if (c.bitten) {
      waitThere();
      ASSERT_TRUE(hero().Dying());
    } else {
      hero().X = 30;
      hero().Y = -13.9L;
      hero().RestoreState(HeroState::kFalling);
      hero().JumpCounter = -20;
      waitThere();
    }
    for (int frame = 0;
         frame < 400 && (hero().Dying() || game().HeroDown() || game().InOpening()); ++frame) {
      waitThere();
    }
    ASSERT_FALSE(game().InOpening());
    EXPECT_EQ(game().Lives(), 2);
    EXPECT_NEAR(static_cast<double>(hero().X), static_cast<double>(kWalkOutEnd), 1e-9);
    EXPECT_NEAR(static_cast<double>(game().ShieldTime()), static_cast<double>(kShieldAfterTheLoss),
                1e-12);
    EXPECT_FLOAT_EQ(world().Sprite(hero().Sprite)->color.a, 0.7f);

    int frames = 0;
    while (!hero().Dying() && frames < 400) {
      waitThere();
      ++frames;
    }
    EXPECT_EQ(frames, kShieldFrames);
  }
}

}  // namespace
