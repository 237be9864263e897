#include <gtest/gtest.h>

#include "engine/host.h"

namespace {

// The game runs 75 frames per second of wall-clock time however often the
// screen presents.
TEST(FrameClockTest, SeventyFiveFramesPerSecondAtEveryPresentationRate) {
  for (const int presentationsPerSecond : {30, 60, 75, 144, 240}) {
    engine::FrameClock clock(100.0);
    int frames = 0;
    for (int i = 1; i <= presentationsPerSecond * 10; ++i) {
      frames += clock.FramesDue(100.0 + static_cast<double>(i) / presentationsPerSecond);
    }
    EXPECT_NEAR(frames, 750, 1) << presentationsPerSecond << " presentations per second";
  }
}

TEST(FrameClockTest, AStallCatchesUpOnlyAFewFrames) {
  engine::FrameClock clock(0.0);
  EXPECT_EQ(clock.FramesDue(2.0), engine::FrameClock::kMaxCatchUp);
  EXPECT_EQ(clock.FramesDue(2.0 + 1.5 / 75), 1);
}

TEST(PresentDueTest, PresentsAfterLogicFramesAndAtEveryRefresh) {
  struct Case {
    const char* name;
    int framesDue;
    double sinceLastPresent;
    double refreshRate;
    bool due;
  };
  const Case cases[] = {
      {"after a logic frame", 1, 0.0, 0, true},
      {"after a batch of frames, however soon", 3, 0.0001, 144, true},
      {"no frame and no known refresh rate", 0, 1.0, 0, false},
      {"no frame, a 144 Hz refresh later", 0, 1.0 / 144, 144, true},
      {"no frame, a wake-up a little before the refresh", 0, 0.9 / 144, 144, true},
      {"no frame, half a refresh later", 0, 0.5 / 144, 144, false},
      {"no frame, a 75 Hz refresh just before the frame", 0, 0.0132, 75, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::PresentDue(c.framesDue, c.sinceLastPresent, c.refreshRate), c.due) << c.name;
  }
}

// On a display faster than the logic every refresh gets a picture of its
// own, each a little further on in the game's time than the one before: none
// shows the same moment twice.
TEST(PresentDueTest, EveryRefreshAbove75HzShowsALaterMoment) {
  for (const double refreshRate : {100.0, 144.0, 240.0}) {
    engine::FrameClock clock(0.0);
    double lastPresent = 0, lastMoment = 0;
    int frames = 0, presents = 0;
    const int refreshes = static_cast<int>(refreshRate) * 2;
    for (int i = 1; i <= refreshes; ++i) {
      const double now = i / refreshRate;
      const int due = clock.FramesDue(now);
      frames += due;
      if (!engine::PresentDue(due, now - lastPresent, refreshRate)) continue;
      lastPresent = now;
      ++presents;
      const double moment = frames + clock.Fraction();
      EXPECT_GT(moment, lastMoment) << refreshRate << " Hz, refresh " << i;
      lastMoment = moment;
    }
    EXPECT_EQ(presents, refreshes) << refreshRate << " Hz";
  }
}

}  // namespace
