/*
 * Drives the menu scenery frame by frame through a running program and checks the figures' own
 * fields against the sprites the world shows. The tests start the program or go to the main menu,
 * play a number of frames and then read positions, pictures, angles and targets. Where a start is
 * random, they check ranges and fixed distances instead of exact places. The last test takes the
 * menus away and expects the movement to stop.
 */
#include <gtest/gtest.h>

#include <set>

#include "menus/menu_martian.h"
#include "menus/menu_raven.h"
#include "menus/menu_walker.h"
#include "support/menu_program.h"

namespace {

using testsupport::MenuProgramTest;

class MenuSceneryTest : public MenuProgramTest {
 protected:
  TMenuMartian& martian() { return *form().Scenery().MenuMartian; }
  // Plays until the martian's walk turns to `direction`.
  void PlayUntilTurn(std::uint8_t direction) {
    // The cap on frames makes a walk that never turns fail at the assertion below instead of
    // hanging. If the direction already matches, no frame is played, so callers must wait for the
    // opposite direction in between.
    for (int i = 0; i < 10000 && martian().Direction != direction; ++i) Play(1);
    ASSERT_EQ(martian().Direction, direction);
  }
};

TEST_F(MenuSceneryTest, TheFirstPassGoesRightWithOneCompanionFiveUnitsAhead) {
  Start();
  EXPECT_EQ(martian().Direction, 1);
  EXPECT_GE(martian().X, -29.4L - 1e-9L);
  EXPECT_LE(martian().X, -28.0L);
  ASSERT_GE(martian().Companion1, 0);
  ASSERT_LT(martian().Companion1, 4);
  // -1 stands for no companion, so Companion2 must not be used as an index on a pass to the right.
  EXPECT_EQ(martian().Companion2, -1);
  SkipIntro();
  Play(100);
  const TMenuWalker& companion = form().MenuCompanion(martian().Companion1);
  EXPECT_EQ(companion.Direction, 1);
  // The distance is still exactly five after 100 frames, so the martian and the companion must
  // take equal steps.
  EXPECT_NEAR(static_cast<double>(companion.X - martian().X), 5.0, 1e-9);
  EXPECT_NEAR(world().Sprite(companion.Sprite)->place.x, static_cast<double>(companion.X), 1e-4);
}

TEST_F(MenuSceneryTest, PassesToTheLeftHaveTwoDifferentCompanionsBehind) {
  StartAtMenu();
  std::set<std::pair<int, int>> pairsSeen;
  // A turn to the right ends each round, so the wait for direction 0 in the next round finds a new
  // pass and not the same one again.
  for (int pass = 0; pass < 6; ++pass) {
    PlayUntilTurn(0);
    EXPECT_GE(martian().X, 23.0L);
    EXPECT_LE(martian().X, 24.4L + 1e-9L);
    const int first = martian().Companion1, second = martian().Companion2;
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    pairsSeen.insert({first, second});
    // The companions took their first step in the frame of the turn.
    Play(50);
    // The companions start 5 and 8 units behind and have taken one step of 0.12 to the left more
    // than the martian, which leaves 4.88 and 7.88. Fifty frames later the gaps must be unchanged.
    EXPECT_NEAR(static_cast<double>(form().MenuCompanion(first).X - martian().X), 5 - 0.12, 1e-9);
    EXPECT_NEAR(static_cast<double>(form().MenuCompanion(second).X - martian().X), 8 - 0.12, 1e-9);
    EXPECT_EQ(form().MenuCompanion(first).Direction, 0);
    // The pass to the left ends beyond -41, then a pass to the right begins.
    PlayUntilTurn(1);
    EXPECT_EQ(martian().Companion2, -1);
  }
  // One pair repeated six times would mean that the choice of companions never varies.
  EXPECT_GT(pairsSeen.size(), 1u);
}

TEST_F(MenuSceneryTest, TheWalkersChangePicturesOnTheTickAndShowTheirDirectionsSet) {
  StartAtMenu();
  const TMenuWalker& walker = martian();
  const int before = walker.Frame;
  Play(7);  // more than 80 ms of ticks
  EXPECT_NE(walker.Frame, before);
  const iHandle shown = world().Sprite(walker.Sprite)->texture;
  // Frame counts from 1 and a direction has eight pictures: direction 0 uses indices 0 to 7,
  // direction 1 uses 8 to 15. Frame 3 of direction 1 is therefore picture 10.
  const std::size_t picture = static_cast<std::size_t>(walker.Direction * 8 + walker.Frame - 1);
  EXPECT_EQ(shown, walker.Frames.at(picture));
}

TEST_F(MenuSceneryTest, TheSunSwellsBetween6Point1And6Point7AndTurns) {
  StartAtMenu();
  // Both start outside the expected range, so the first frame replaces them.
  float smallest = 100, largest = 0;
  const long double angleBefore = form().Scenery().SunAngle;
  for (int frame = 0; frame < 260; ++frame) {
    Play(1);
    const float scale = world().Sprite(form().Scenery().SunSprite)->scale.x;
    smallest = std::min(smallest, scale);
    largest = std::max(largest, scale);
    EXPECT_FLOAT_EQ(world().Sprite(form().Scenery().SunSprite)->scale.y, scale);
  }
  EXPECT_NEAR(smallest, 6.1, 0.002);
  EXPECT_NEAR(largest, 6.7, 0.002);
  // The angle grows by 0.05 a frame, 13 in all. The plain difference holds only while the angle
  // does not wrap during these frames.
  EXPECT_NEAR(static_cast<double>(form().Scenery().SunAngle - angleBefore), 260 * 0.05, 1e-6);
  // One more step would give 360.03; the angle must restart at exactly 0 and not carry the 0.03
  // over.
  form().Scenery().SunAngle = 359.98L;
  Play(1);
  EXPECT_EQ(form().Scenery().SunAngle, 0);
}

TEST_F(MenuSceneryTest, TheRavenFliesPastTheFarSideThenStartsANewFlight) {
  StartAtMenu();
  TMenuRaven& raven = *form().Scenery().MenuRavens.front();
  for (int flight = 0; flight < 4; ++flight) {
    EXPECT_GE(raven.Y, 9.0L);
    EXPECT_LE(raven.Y, 10.9L + 1e-9L);
    const long double target = raven.TargetX;
    EXPECT_GE(std::abs(static_cast<double>(target)), 18.0);
    EXPECT_LE(std::abs(static_cast<double>(target)), 20.0);
    EXPECT_EQ(target > 0, raven.Direction == 1);
    long double lastX = raven.X;
    // A changed TargetX is the sign of a new flight. lastX is taken before each frame, so after
    // the loop it still holds the last position of the old flight, not the start of the new one.
    for (int i = 0; i < 1000 && raven.TargetX == target; ++i) {
      lastX = raven.X;
      Play(1);
    }
    // The flight ended just past its target.
    EXPECT_NEAR(std::abs(static_cast<double>(lastX - target)), 0.0, 0.11);
  }
}

TEST_F(MenuSceneryTest, TheSceneryStandsStillWhileTheMenusAreOff) {
  StartAtMenu();
  form().StateFlow().PutMenuMode(0);
  form().StateFlow().Put(gsPaused);
  // Read after the state has changed, so that nothing moves between these values and the twenty
  // frames.
  const long double x = martian().X, sun = form().Scenery().SunPhase;
  Play(20);
  EXPECT_EQ(martian().X, x);
  EXPECT_EQ(form().Scenery().SunPhase, sun);
}

}  // namespace
