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

}  // namespace
