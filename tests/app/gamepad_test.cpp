#include "engine/gamepad.h"

#include <gtest/gtest.h>

#include "engine/keys.h"
#include "game/game.h"
#include "hero/hero.h"
#include "hero/hero_missile.h"
#include "menus/main_menu.h"
#include "support/level.h"
#include "support/menu_program.h"

namespace {

using engine::PadAxis;
using engine::PadButton;
using testsupport::LevelTest;
using testsupport::MenuProgramTest;

constexpr int kPad = 7;

class GamepadTest : public MenuProgramTest {
 protected:
  void Tap(PadButton button) {
    backend().TapPadButton(kPad, button);
    Play(1);
  }
  void Stick(PadAxis axis, int value) {
    backend().SetPadStick(kPad, axis, value);
    Play(1);
  }
};

// The hero alone on a long floor, out of the opening, with a pad plugged in.
class GamepadLevelTest : public LevelTest {
 protected:
  void SetUp() override {
    StartLevel(1);
    FinishOpening();
    OnlyPlatforms({{-10, -10}, {-5, -10}, {0, -10}, {5, -10}});
    StandOn(0, -10);
    backend().PlugPad(kPad);
    Play(1);
  }
  // Start presses Enter and Pause, which reach the game a frame apart.
  void Tap(PadButton button) {
    backend().TapPadButton(kPad, button);
    Play(2);
  }
  int FlyingMissiles() {
    int flying = 0;
    for (int i = 1; i <= THero::kMissiles; ++i) {
      if (hero().Missiles[i] && !hero().Missiles[i]->Idle) ++flying;
    }
    return flying;
  }
};

// The stick presses its arrow past the press mark and lets go only back
// inside the release mark; pads that share a key hold it until the last
// lets go.
TEST_F(GamepadTest, StickMarksAndSharedKeys) {
  engine::Gamepads pads;
  struct Step {
    int value;
    bool left, right;
  };
  const Step steps[] = {
      {10000, false, false}, {20000, false, true},   {14000, false, true},
      {11000, false, false}, {-15000, false, false}, {-17000, true, false},
      {32767, false, true},  {0, false, false},      {-32768, true, false},
  };
  for (const Step& step : steps) {
    pads.Axis(1, PadAxis::kLeftX, step.value, world());
    EXPECT_EQ(world().KeyHeldAfterQueue(keys::kLeft), step.left) << step.value;
    EXPECT_EQ(world().KeyHeldAfterQueue(keys::kRight), step.right) << step.value;
  }
  pads.Axis(1, PadAxis::kLeftX, 0, world());

  pads.Added(2);
  pads.Button(1, PadButton::kDpadDown, true, world());
  pads.Axis(1, PadAxis::kLeftY, 30000, world());
  pads.Axis(2, PadAxis::kLeftY, 30000, world());
  pads.Button(1, PadButton::kDpadDown, false, world());
  pads.Axis(1, PadAxis::kLeftY, 0, world());
  EXPECT_TRUE(world().KeyHeldAfterQueue(keys::kDown));  // the second pad still holds it
  pads.Removed(2, world());
  EXPECT_FALSE(world().KeyHeldAfterQueue(keys::kDown));
}

TEST_F(GamepadTest, APadWalksTheMenusAndStartsAGame) {
  StartAtMenu();
  backend().PlugPad(kPad);
  Stick(PadAxis::kLeftY, 30000);  // down
  EXPECT_EQ(form().MainMenuScreen().Selected, 2);
  Play(5);  // held, not repeated
  EXPECT_EQ(form().MainMenuScreen().Selected, 2);
  Stick(PadAxis::kLeftY, 0);
  Tap(PadButton::kDpadUp);
  EXPECT_EQ(form().MainMenuScreen().Selected, 1);
  EXPECT_EQ(MenuSounds(), 2);

  Tap(PadButton::kBack);
  EXPECT_EQ(form().GameState(), gsAskExitGame);
  Tap(PadButton::kBack);
  EXPECT_EQ(form().GameState(), gsMainMenu);

  Tap(PadButton::kStart);  // NEW GAME
  EXPECT_EQ(form().GameState(), gsPlaying);
  EXPECT_EQ(form().MenuMode(), 0);
}

TEST_F(GamepadLevelTest, APadWalksJumpsFiresPausesAndAsksToLeave) {
  const long double startX = hero().X;
  backend().SetPadButton(kPad, PadButton::kDpadRight, true);
  Play(20);
  backend().SetPadButton(kPad, PadButton::kDpadRight, false);
  Play(1);
  EXPECT_GT(hero().X, startX);
  EXPECT_FALSE(hero().Walking());

  Tap(PadButton::kA);
  EXPECT_FALSE(hero().Idle());  // crouching to take off
  for (int i = 0; i < 100 && !hero().Rising(); ++i) Play(1);
  EXPECT_TRUE(hero().Rising());
  for (int i = 0; i < 300 && !hero().Idle(); ++i) Play(1);
  ASSERT_TRUE(hero().Idle());

  EXPECT_EQ(FlyingMissiles(), 0);
  Tap(PadButton::kB);
  EXPECT_EQ(FlyingMissiles(), 1);

  Tap(PadButton::kStart);
  EXPECT_EQ(form().GameState(), gsPaused);
  Tap(PadButton::kStart);
  EXPECT_EQ(form().GameState(), gsPlaying);
  Tap(PadButton::kBack);
  EXPECT_EQ(form().GameState(), gsAskExitToMenu);
}

// Pulled out mid-walk, the pad lets go of its keys and the hero stops; one
// plugged in while playing is taken at once.
TEST_F(GamepadLevelTest, PadsComeAndGoWhilePlaying) {
  backend().SetPadStick(kPad, PadAxis::kLeftX, 32767);
  Play(5);
  EXPECT_TRUE(world().KeyDown(keys::kRight));
  EXPECT_TRUE(hero().Walking());
  backend().UnplugPad(kPad);
  Play(1);
  EXPECT_FALSE(world().KeyDown(keys::kRight));
  EXPECT_FALSE(hero().Walking());
  const long double stoppedAt = hero().X;
  Play(10);
  EXPECT_EQ(hero().X, stoppedAt);

  backend().PlugPad(kPad + 1);
  backend().TapPadButton(kPad + 1, PadButton::kStart);
  Play(2);
  EXPECT_EQ(form().GameState(), gsPaused);
}

}  // namespace
