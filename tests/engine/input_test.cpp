#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/keys.h"
#include "support/headless_world.h"

namespace {

class InputTest : public testsupport::HeadlessWorldTest {
 protected:
  struct Seen {
    bool down;
    bool click;
  };
  // What the game sees of `code` in each of `frames` frames.
  std::vector<Seen> Watch(int code, int frames) {
    std::vector<Seen> seen;
    Frames(frames, [&] { seen.push_back({iKeyDown(code) != 0, iKeyClick(code) != 0}); });
    return seen;
  }
};

TEST_F(InputTest, AHeldKeyClicksInItsFirstFrameOnlyAndStaysDown) {
  backend().SetKey(keys::kUp, true);
  const auto seen = Watch(keys::kUp, 3);
  EXPECT_TRUE(seen[0].down && seen[0].click);
  EXPECT_TRUE(seen[1].down && !seen[1].click);
  EXPECT_TRUE(seen[2].down && !seen[2].click);
  backend().SetKey(keys::kUp, false);
  const auto after = Watch(keys::kUp, 1);
  EXPECT_FALSE(after[0].down || after[0].click);
}

TEST_F(InputTest, APressShorterThanAFrameStillClicksOnce) {
  backend().TapKey(keys::kEnter);
  const auto seen = Watch(keys::kEnter, 2);
  EXPECT_TRUE(seen[0].click);
  EXPECT_FALSE(seen[0].down);
  EXPECT_FALSE(seen[1].click);
}

TEST_F(InputTest, CodesOutsideTheKeyboardAreNeverDown) {
  for (const int code : {0, -1, 256, 100000}) {
    backend().SetKey(code, true);
    const auto seen = Watch(code, 1);
    EXPECT_FALSE(seen[0].down || seen[0].click) << code;
  }
}

TEST_F(InputTest, MouseClicksLastOneFrameAndThePointerIsReadBack) {
  backend().SetMouse(0.25f, 0.75f);
  backend().ClickMouse(0);
  std::vector<int> clicks;
  Frames(2, [&] {
    clicks.push_back(iMouseButtonClick(0));
    EXPECT_FLOAT_EQ(iMouseX(), 0.25f);
    EXPECT_FLOAT_EQ(iMouseY(), 0.75f);
  });
  EXPECT_EQ(clicks, (std::vector<int>{1, 0}));
}

TEST_F(InputTest, ClocksFollowTheFramesUnlessATestSetsThem) {
  Frames(75);
  EXPECT_EQ(engine::TickCount(), 1000u);
  EXPECT_FLOAT_EQ(iSystemTimer(), 1.0f);
  backend().SetTickCount(123456);
  backend().SetSystemTimer(42.5);
  Frames(10);
  EXPECT_EQ(engine::TickCount(), 123456u);
  EXPECT_FLOAT_EQ(iSystemTimer(), 42.5f);
}

}  // namespace
