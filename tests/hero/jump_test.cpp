#include <gtest/gtest.h>

#include <cmath>

#include "engine/keys.h"
#include "level/platform.h"
#include "support/level.h"

namespace {

using testsupport::LevelTest;

// The hero alone on a floor at y = -10, out of the opening sequence.
class JumpTest : public LevelTest {
 protected:
  void SetUp() override {
    StartLevel(1);
    FinishOpening();
  }
  long double Floor(std::size_t index) const {
    const TPlatform& p = *form_->RunningGame().Platforms()[index];
    return p.Y + p.HalfHeight + 1.6L + 0.05L;
  }
};

TEST_F(JumpTest, AFullRiseLiftsTheHeroByFivePointFourFiveInFortyTwoSteps) {
  OnlyPlatforms({{-10, -10}});
  StandOn(0, -10);
  const long double start = hero().Y;
  backend().TapKey(keys::kUp);
  long double highest = start;
  int steps = 0;
  std::int32_t lastCounter = 0;
  for (int frame = 0; frame < 200 && !hero().Landing(); ++frame) {
    Play(1);
    if (hero().JumpCounter > lastCounter) ++steps;
    lastCounter = hero().JumpCounter;
    highest = std::max(highest, hero().Y);
  }
  EXPECT_EQ(steps, 42);
  EXPECT_NEAR(static_cast<double>(highest - start), 5.45, 1e-9);
  EXPECT_TRUE(hero().Landing());
  EXPECT_NEAR(static_cast<double>(hero().Y), static_cast<double>(Floor(0)), 1e-12);
  EXPECT_GT(hero().DustTime, 0);
}

TEST_F(JumpTest, TheJetPackFlameBurnsBehindTheRisingHeroOnly) {
  OnlyPlatforms({{-10, -10}});
  StandOn(0, -10);
  const auto flameParticles = [&] { return world().ParticleSystem(hero().Flame)->live.size(); };
  Play(5);
  EXPECT_EQ(flameParticles(), 0u) << "a standing hero shows no flame";

  backend().TapKey(keys::kUp);
  for (int frame = 0; frame < 50 && !hero().Rising(); ++frame) Play(1);
  ASSERT_TRUE(hero().Rising());
  Play(3);
  ASSERT_GT(flameParticles(), 0u);
  // The flame comes out half a unit behind the hero, who faces right.
  const float behind = static_cast<float>((hero().X - 0.5L) * 5.5L / 16);
  for (const auto& particle : world().ParticleSystem(hero().Flame)->live) {
    EXPECT_NEAR(particle.place.x, behind, 0.2f);
  }

  while (hero().Rising()) Play(1);
  // Half a second after the top the last flame particle has burnt out, while
  // the hero is still falling: the jet pack gives nothing on the way down.
  Play(40);
  ASSERT_TRUE(hero().Falling());
  EXPECT_EQ(flameParticles(), 0u);
}

TEST_F(JumpTest, AHeadAgainstALowPlatformStartsTheFallAtOnce) {
  // A ceiling 1.1 units above the hero's head.
  OnlyPlatforms({{-10, -10}, {-10, -10 + 0.5L + 3.2L + 0.05L + 1.1L + 0.5L}});
  StandOn(0, -10);
  backend().TapKey(keys::kUp);
  const long double ceilingBottom = game().Platforms()[1]->Y - 0.5L;
  for (int frame = 0; frame < 50 && !hero().Rising(); ++frame) Play(1);
  ASSERT_TRUE(hero().Rising());
  while (hero().Rising()) {
    const long double before = hero().Y;
    Play(1);
    if (!hero().Rising()) {
      // The step that would have touched is not taken: the fall begins in the
      // same frame, at the speed of the profile at that point.
      EXPECT_TRUE(hero().Falling());
      EXPECT_NEAR(static_cast<double>(before - hero().Y), 0.2, 1e-12);
    }
  }
  EXPECT_LT(hero().Y + hero().HalfHeight, ceilingBottom);
  EXPECT_EQ(hero().JumpCounter, 4);  // five rise steps of 0.2 fit, then one back
}

TEST_F(JumpTest, AFallLandsOnTheFirstTouchingPlatformInTheList) {
  // Two platforms side by side at slightly different heights; the lower is first.
  OnlyPlatforms({{-6, -10}, {-10, -9.95L}, {-20, -20}});
  hero().X = -7.6L;
  hero().Y = -9.32L + hero().HalfHeight;
  hero().Place();
  Play(30);
  EXPECT_NEAR(static_cast<double>(hero().Y), static_cast<double>(Floor(0)), 1e-12);
}

TEST_F(JumpTest, WalkingOffAnEdgeFallsAtOnceAtTwoTenthsPerFrame) {
  OnlyPlatforms({{-10, -10}});
  StandOn(0, -7.3L);
  backend().SetKey(keys::kRight, true);
  for (int frame = 0; frame < 50 && !hero().Falling(); ++frame) Play(1);
  backend().SetKey(keys::kRight, false);
  ASSERT_TRUE(hero().Falling());
  long double y = hero().Y;
  Play(1);
  EXPECT_NEAR(static_cast<double>(y - hero().Y), 0.2, 1e-12);
  y = hero().Y;
  Play(1);
  EXPECT_NEAR(static_cast<double>(y - hero().Y), 0.2, 1e-12);
}

TEST_F(JumpTest, TheScreenEdgesStopTheHeroJustPastSixteen) {
  OnlyPlatforms({{14, -10}, {-14, -10}});
  StandOn(0, 14);
  backend().SetKey(keys::kRight, true);
  Play(60);
  EXPECT_GE(hero().X, 16);
  EXPECT_LE(hero().X, 16.03L + 1e-9L);
  backend().SetKey(keys::kRight, false);
  StandOn(1, -14);
  backend().SetKey(keys::kLeft, true);
  Play(60);
  EXPECT_LE(hero().X, -16);
  EXPECT_GE(hero().X, -16.03L - 1e-9L);
}

TEST_F(JumpTest, JumpWhileWalkingTakesOffAtOnceAndJumpInTheAirDoesNothing) {
  OnlyPlatforms({{-10, -10}});
  StandOn(0, -11);
  backend().SetKey(keys::kRight, true);
  Play(3);
  ASSERT_TRUE(hero().Walking());
  backend().TapKey(keys::kUp);
  Play(1);
  EXPECT_TRUE(hero().Crouching());
  EXPECT_FALSE(hero().Walking());
  for (int frame = 0; frame < 50 && !hero().Rising(); ++frame) Play(1);
  const std::int32_t counter = hero().JumpCounter;
  backend().TapKey(keys::kUp);
  Play(1);
  EXPECT_TRUE(hero().Rising());
  EXPECT_EQ(hero().JumpCounter, counter + 1);
}

}  // namespace
