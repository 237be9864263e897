/*
 * Feeds raw key, mouse and clock values to the headless backend and checks what the game-facing
 * calls answer, frame by frame. Events set on backend() wait until a frame run by Frames() pumps
 * them into the world, where presses that cannot share a frame stay queued. world().BeginFrame()
 * steps on without a pump, so a test can watch one burst drain. Readings hold for the current
 * frame, so they are taken inside the Frames() callback or between steps.
 */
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
    // The callback runs once in each frame, so seen[i] is the state in frame i. Reading after the
    // last frame would miss earlier clicks.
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

TEST_F(InputTest, APressShorterThanAFrameIsHeldInOneFrameAndLetGoInTheNext) {
  backend().TapKey(keys::kEnter);
  const auto seen = Watch(keys::kEnter, 2);
  EXPECT_TRUE(seen[0].click && seen[0].down);
  EXPECT_FALSE(seen[1].click || seen[1].down);
}

// Whatever reached the engine between two frames, the frames see it as if
// each press had come in a frame of its own: one new press per frame, in
// the order pressed, each with the keys held at that moment. Only Left and
// Right pressed one right after the other arrive in the same frame.
TEST_F(InputTest, ABurstInOnePumpIsSpreadOverFramesButLeftAndRightArriveTogether) {
  struct Change {
    int code;
    bool down;
  };
  struct Case {
    const char* name;
    std::vector<Change> burst;
    // Per frame: the keys clicked and the keys held, as code lists.
    std::vector<std::pair<std::vector<int>, std::vector<int>>> frames;
  };
  constexpr int kA = 30, kB = 48;
  const Case cases[] = {
      {"two taps",
       {{kA, true}, {kA, false}, {kB, true}, {kB, false}},
       {{{kA}, {kA}}, {{kB}, {kB}}, {{}, {}}}},
      {"overlapping presses",
       {{kA, true}, {kB, true}, {kA, false}, {kB, false}},
       {{{kA}, {kA}}, {{kB}, {kA, kB}}, {{}, {}}}},
      {"Shift around a letter",
       {{keys::kLeftShift, true}, {kA, true}, {keys::kLeftShift, false}},
       {{{keys::kLeftShift}, {keys::kLeftShift}}, {{kA}, {kA, keys::kLeftShift}}, {{}, {kA}}}},
      {"the same key twice",
       {{kA, true}, {kA, false}, {kA, true}},
       {{{kA}, {kA}}, {{kA}, {kA}}, {{}, {kA}}}},
      {"releases alone", {{keys::kUp, true}}, {{{keys::kUp}, {keys::kUp}}}},
      {"Left and Right together",
       {{keys::kRight, true}, {keys::kLeft, true}},
       {{{keys::kLeft, keys::kRight}, {keys::kLeft, keys::kRight}},
        {{}, {keys::kLeft, keys::kRight}}}},
      {"Left and Right together after a letter",
       {{kA, true}, {kA, false}, {keys::kLeft, true}, {keys::kRight, true}},
       {{{kA}, {kA}}, {{keys::kLeft, keys::kRight}, {keys::kLeft, keys::kRight}}}},
      {"Left tapped, then Right",
       {{keys::kLeft, true}, {keys::kLeft, false}, {keys::kRight, true}},
       {{{keys::kLeft}, {keys::kLeft}}, {{keys::kRight}, {keys::kRight}}}},
      {"Left twice, Right between",
       {{keys::kLeft, true}, {keys::kRight, true}, {keys::kLeft, false}, {keys::kLeft, true}},
       {{{keys::kLeft, keys::kRight}, {keys::kLeft, keys::kRight}},
        {{keys::kLeft}, {keys::kLeft, keys::kRight}}}},
      {"Left with a letter between it and Right",
       {{keys::kLeft, true}, {kA, true}, {keys::kRight, true}},
       {{{keys::kLeft}, {keys::kLeft}},
        {{kA}, {kA, keys::kLeft}},
        {{keys::kRight}, {kA, keys::kLeft, keys::kRight}}}},
      {"Right with Up",
       {{keys::kRight, true}, {keys::kUp, true}},
       {{{keys::kRight}, {keys::kRight}}, {{keys::kUp}, {keys::kUp, keys::kRight}}}},
  };
  // Clicked and held codes are collected in this order, not in the order pressed, so the lists in
  // the cases must follow it: Left stands before Right even where Right was pressed first.
  const std::vector<int> watched = {kA, kB, keys::kLeftShift, keys::kUp, keys::kLeft, keys::kRight};
  for (const Case& c : cases) {
    // The cases share one world, and some end with keys held: the Shift case leaves kA down. The
    // releases get a frame of their own, so that they do not mix with the burst.
    for (const int code : watched) backend().SetKey(code, false);
    Frames(1);
    // For the overlapping presses, frame 0 takes only the press of kA, frame 1 that of kB with kA
    // still held, and frame 2 both releases. A release queued behind a press waits for the next
    // frame, which it can share with a new press, as in the two taps.
    for (const Change& change : c.burst) backend().SetKey(change.code, change.down);
    Frames(1);  // the one pump of the burst
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      std::vector<int> clicked, held;
      for (const int code : watched) {
        if (iKeyClick(code)) clicked.push_back(code);
        if (iKeyDown(code)) held.push_back(code);
      }
      EXPECT_EQ(clicked, c.frames[f].first) << c.name << ", frame " << f;
      EXPECT_EQ(held, c.frames[f].second) << c.name << ", frame " << f;
      world().BeginFrame();  // the next frame, with no pump in between
    }
  }
}

TEST_F(InputTest, AMouseClickTakesItsOwnFrameAmongKeyPresses) {
  backend().TapKey(keys::kDown);
  backend().ClickMouse(0);
  backend().TapKey(keys::kEnter);
  std::vector<std::string> seen;
  // Three events fill three frames; the fourth shows that none of them comes back.
  Frames(4, [&] {
    std::string frame;
    if (iKeyClick(keys::kDown)) frame += "Down ";
    if (iMouseButtonClick(0)) frame += "click ";
    if (iKeyClick(keys::kEnter)) frame += "Enter ";
    seen.push_back(frame);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"Down ", "click ", "Enter ", ""}));
}

TEST_F(InputTest, LeavingTheWindowLetsGoOfEveryKeyAfterTheQueuedOnes) {
  backend().SetKey(keys::kRight, true);
  backend().TapKey(keys::kUp);
  Frames(1);
  // The first frame took the press of Right, and the tap of Up still waits. The releases go behind
  // it, so KeyHeldAfterQueue() is false at once, while the next frame still shows Up clicked and
  // Right held.
  world().ReleaseAllKeys();
  EXPECT_FALSE(world().KeyHeldAfterQueue(keys::kRight));
  world().BeginFrame();
  EXPECT_TRUE(iKeyClick(keys::kUp));
  EXPECT_TRUE(iKeyDown(keys::kRight));
  world().BeginFrame();
  EXPECT_FALSE(iKeyDown(keys::kRight) || iKeyDown(keys::kUp));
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
  // 75 frames make 1000 ms, so one lasts about 13.33 ms. Adding a rounded 13 ms per frame would
  // reach only 975.
  Frames(75);
  EXPECT_EQ(engine::TickCount(), 1000u);
  EXPECT_FLOAT_EQ(iSystemTimer(), 1.0f);
  backend().SetTickCount(123456);
  backend().SetSystemTimer(42.5);
  // Once set, both clocks stand still; ten frames would otherwise add about 133 ms.
  Frames(10);
  EXPECT_EQ(engine::TickCount(), 123456u);
  EXPECT_FLOAT_EQ(iSystemTimer(), 42.5f);
}

}  // namespace
