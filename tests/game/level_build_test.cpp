/*
 * Builds levels through the game object and checks what stands in them before or just as play
 * begins. Each test first calls the fixture's StartLevel(1), and those that need another level
 * then call Rebuild on the same form. Heights differ from build to build, so platforms are held to
 * bands and diamonds to the platform they lie on, not to fixed places. The order of the platform
 * list ties the tests together: indexes 0 to 3 are the start area, and 4 onward are the generated
 * platforms that diamonds and enemies must use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "level/baloon.h"
#include "level/bonus.h"
#include "level/bonus_emitter.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/platform.h"
#include "level/raven.h"
#include "support/level.h"

namespace {

using testsupport::LevelTest;

class LevelBuildTest : public LevelTest {
 protected:
  // Tears the running level down and starts level `level`.
  void Rebuild(int level) {
    game().ClearLevel();
    // The level start raises the number by one, so the number set here is one lower: Rebuild(5)
    // sets 4 and builds level 5.
    game().SetLevel(level - 1);
    game().StartLevel();
  }
};

TEST_F(LevelBuildTest, EveryLevelHasTheStartAreaAndTwoColumnsWithinTheirBands) {
  StartLevel(1);
  for (int level = 1; level <= 12; ++level) {
    Rebuild(level);
    const auto& platforms = game().Platforms();
    // Stops the test on a wrong count, since the checks below index up to platform 12.
    ASSERT_EQ(platforms.size(), 13u) << "level " << level;
    const long double start[4][2] = {{-10, -10.3L}, {-16, -6.3L}, {-11, -2.0L}, {-15, 2.3L}};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(platforms[k]->X, start[k][0]);
      EXPECT_EQ(platforms[k]->Y, start[k][1]);
    }
    // Column at x = 0: four platforms, about 5 apart from -9 up.
    const long double lowX[4] = {-1.5L, 1.5L, -1.5L, 1.5L};
    // Lowest and highest centre for each platform. The lower edge climbs 5 a step and the upper
    // about 5.33, so the bands widen upward: 0.33 for the first, 1.32 for the fourth.
    const long double lowY[4][2] = {{-9, -8.67L}, {-4, -3.34L}, {1, 2}, {6, 7.32L}};
    for (int k = 0; k < 4; ++k) {
      const TPlatform& p = *platforms[4 + k];
      EXPECT_EQ(p.X, lowX[k]);
      EXPECT_GE(p.Y, lowY[k][0]);
      EXPECT_LE(p.Y, lowY[k][1] + 1e-9L);
      EXPECT_GE(p.Number, 10);
      EXPECT_LE(p.Number, 39);
    }
    // Column at x = 12: five platforms from -13 up, the fifth at most 9.
    const long double highX[5] = {10.5L, 13.5L, 10.5L, 13.5L, 10.5L};
    for (int k = 0; k < 5; ++k) {
      const TPlatform& p = *platforms[8 + k];
      EXPECT_EQ(p.X, highX[k]);
      // The same widening band worked out from k: for k = 4 it runs from 7 to 8.662.
      EXPECT_GE(p.Y, -13 + 5.0L * k - 1e-9L);
      EXPECT_LE(p.Y, -12.67L + 5.333L * k + 1e-9L);
      EXPECT_LE(p.Y, 9);
    }
  }
}

TEST_F(LevelBuildTest, DiamondsLieOnGeneratedPlatformsNeverOnTheStartArea) {
  StartLevel(1);
  int diamonds = 0;
  for (int level = 1; level <= 10; ++level) {
    Rebuild(level);
    for (const auto& bonus : game().Bonuses()) {
      if (bonus->Kind() != BonusKind::kDiamond) continue;
      ++diamonds;
      bool onGenerated = false;
      // Starts past the four start platforms, so a diamond lying on one of those finds no match
      // and fails.
      for (std::size_t p = 4; p < game().Platforms().size(); ++p) {
        const TPlatform& platform = *game().Platforms()[p];
        // Height of a bonus resting on this platform: both half heights above its centre, plus a
        // gap of 0.1.
        const long double top = platform.Y + platform.HalfHeight + bonus->HalfHeight + 0.1L;
        if (std::fabs(bonus->Y - top) < 1e-9L &&
            std::fabs(bonus->X - platform.X) <= platform.HalfWidth * 0.29L + 1e-9L) {
          onGenerated = true;
        }
      }
      EXPECT_TRUE(onGenerated) << "diamond at " << static_cast<double>(bonus->X) << ", "
                               << static_cast<double>(bonus->Y);
    }
    // Every bonus and balloon carries its collection ring, made and hidden.
    for (const auto& bonus : game().Bonuses()) {
      for (const iHandle copy : bonus->Ring().Sprites) {
        EXPECT_NE(copy, 0);
        EXPECT_FALSE(Shown(copy));
      }
    }
    for (const auto& balloon : game().Balloons()) {
      for (const iHandle copy : balloon->Ring().Sprites) {
        EXPECT_NE(copy, 0);
        EXPECT_FALSE(Shown(copy));
      }
    }
  }
  // Without a single diamond the checks in the loop would pass unrun.
  EXPECT_GT(diamonds, 0);
}

TEST_F(LevelBuildTest, BalloonsComeOnlyOnEveryFifthLevelAsManyAsItsNumber) {
  StartLevel(1);
  for (const int level : {1, 4, 5, 6, 10, 15}) {
    Rebuild(level);
    const std::size_t expected = level % 5 == 0 ? static_cast<std::size_t>(level) : 0;
    EXPECT_EQ(game().Balloons().size(), expected) << "level " << level;
    for (const auto& balloon : game().Balloons()) {
      // The screen's bottom is at -12, so balloons start out of sight below it.
      EXPECT_LT(balloon->Y, -12.9L);
      EXPECT_GE(balloon->X, -16);
      EXPECT_LT(balloon->X, 16);
    }
    // The waiting bonuses, one raven, and every enemy on a generated platform.
    int waiting = 0;
    for (const auto& bonus : game().Bonuses()) {
      if (bonus->Kind() != BonusKind::kDiamond) {
        ++waiting;
        // Bonuses other than diamonds start out marked as taken.
        EXPECT_TRUE(bonus->Taken);
      }
    }
    EXPECT_EQ(waiting, 5);
    EXPECT_EQ(game().Ravens().size(), 1u);
    for (const auto& enemy : game().Enemies()) EXPECT_GE(enemy->PlatformIndex, 4);
  }
}

TEST_F(LevelBuildTest, TheSameSeedBuildsTheSameLevel) {
  // Flattens the layout into one list, so a different number of objects shows up as well as a
  // moved one. Platforms give only Y, as their X is fixed.
  const auto layout = [this] {
    std::vector<long double> values;
    for (const auto& p : game().Platforms()) values.push_back(p->Y);
    for (const auto& b : game().Bonuses()) values.push_back(b->X);
    for (const auto& e : game().Enemies()) values.push_back(e->X);
    return values;
  };
  StartLevel(1);
  const auto first = layout();
  // The seed enters at construction, so repeating the build from it takes a new form.
  form_ = std::make_unique<TMainForm>(kSeed, DesktopServices{});
  StartLevel(1);
  EXPECT_EQ(layout(), first);
}

TEST_F(LevelBuildTest, ALevelWithoutDiamondsIsCompleteInItsFirstFrame) {
  StartLevel(1);
  Rebuild(2);
  const auto& bonuses = game().Bonuses();
  for (std::size_t i = 0; i < bonuses.size(); ++i) {
    if (bonuses[i]->Kind() == BonusKind::kDiamond) {
      game().RemoveBonus(i);
      // The next bonus has moved into slot i and must be looked at too. At i = 0 the unsigned
      // index wraps, and the loop's ++i brings it back to 0.
      --i;
    }
  }
  form().StateFlow().Put(gsPlaying);
  Play(1);
  // Completion is kept apart from the phase, so both hold in the same frame.
  EXPECT_TRUE(game().InOpening());
  EXPECT_TRUE(game().LevelComplete());
  EXPECT_TRUE(Shown(game().LevelCompleteSprite()));
}

TEST_F(LevelBuildTest, LevelTimeShortensWithTheLevelNumber) {
  StartLevel(1);
  // The times fit 40 + 30 / level: level 2 gives 40 + 15 = 55, level 20 gives 41.5.
  for (const auto& [level, time] : std::vector<std::pair<int, long double>>{
           {1, 70}, {2, 55}, {10, 43}, {20, 41.5L}, {30, 41}}) {
    Rebuild(level);
    EXPECT_NEAR(static_cast<double>(game().LevelTime()), static_cast<double>(time), 1e-12);
    EXPECT_NEAR(static_cast<double>(game().LevelTimeTotal()), static_cast<double>(time) + 0.1,
                1e-12);
  }
}

TEST_F(LevelBuildTest, TheBackgroundFollowsTheLevelNumberInThrees) {
  StartLevel(1);
  for (int level = 1; level <= 6; ++level) {
    Rebuild(level);
    for (int k = 0; k < 3; ++k) {
      // Exactly one of the three shows: levels 1 and 4 use index 0, levels 3 and 6 index 2.
      EXPECT_EQ(Shown(game().BackgroundSprites()[k]), k == (level - 1) % 3) << "level " << level;
    }
    game().HideLevelSprites();
  }
}

TEST_F(LevelBuildTest, ScoreLevelAndLivesReadBackWhatWasSetAndANegativeScoreIsRefused) {
  StartLevel(1);
  game().SetScore(1234);
  game().SetScore(-5);
  EXPECT_EQ(game().Score(), 1234);
  // Lives, unlike the score, take a negative value as given.
  game().SetLives(-2);
  EXPECT_EQ(game().Lives(), -2);
  game().NewGame();
  EXPECT_EQ(game().Score(), 0);
  EXPECT_EQ(game().Lives(), 3);
  // Zero because the first level start raises it to 1.
  EXPECT_EQ(game().Level(), 0);
  EXPECT_TRUE(game().Platforms().empty());
}

}  // namespace
