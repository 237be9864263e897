#include <gtest/gtest.h>

#include "engine/keys.h"
#include "engine/paths.h"
#include "game/game.h"
#include "menus/main_menu.h"
#include "support/menu_program.h"

namespace {

using testsupport::MenuProgramTest;

class InputDispatchTest : public MenuProgramTest {
 protected:
  // A level running (as far as the dispatch can tell) with its pause panel.
  void PlayingWithPausePanel() {
    form().RunningGame().SetPauseSprite(iSpriteCreate(kSpriteModelFile, 0));
    form().StateFlow().Put(gsPlaying);
    form().StateFlow().PutMenuMode(0);
  }
  float CursorOpacity() { return world().Sprite(form().CursorSprite())->color.a; }
};

// Escape and P pressed between two frames come one frame apart: the
// question opens, and P is no answer to it; Escape then says no and the
// level goes on.
TEST_F(InputDispatchTest, EscapeAndPInOnePumpAskTheQuestionAndPDoesNotPauseUnderIt) {
  StartAtMenu();
  PlayingWithPausePanel();
  backend().TapKey(keys::kEscape);
  backend().TapKey(keys::kP);
  Play(1);
  EXPECT_EQ(form().GameState(), gsAskExitToMenu);
  Play(2);
  EXPECT_EQ(form().GameState(), gsAskExitToMenu);
  EXPECT_FALSE(Shown(form().RunningGame().PauseSprite()));
  EXPECT_TRUE(Shown(form().CursorSprite()));
  backend().TapKey(keys::kEscape);
  Play(1);
  EXPECT_EQ(form().GameState(), gsPlaying);
  EXPECT_FALSE(Shown(form().CursorSprite()));
}

TEST_F(InputDispatchTest, PauseKeysPauseAndResumeAndEscapeAsksFromPause) {
  StartAtMenu();
  PlayingWithPausePanel();
  for (const int pauseKey : {keys::kP, keys::kPause}) {
    Press(pauseKey);
    EXPECT_EQ(form().GameState(), gsPaused);
    EXPECT_TRUE(Shown(form().RunningGame().PauseSprite()));
    Press(pauseKey);
    EXPECT_EQ(form().GameState(), gsPlaying);
    EXPECT_FALSE(Shown(form().RunningGame().PauseSprite()));
  }
  Press(keys::kP);
  Press(keys::kEscape);
  EXPECT_EQ(form().GameState(), gsAskExitToMenu);
  EXPECT_TRUE(Shown(form().RunningGame().PauseSprite()));
}

// The boss key's capture on the options screen ends on the boss key only
// when exactly its modifiers are held; with other modifiers the capture
// takes the key as a new one. The window stays either way.
TEST_F(InputDispatchTest, TheBossKeyEndsTheCaptureOnlyWithExactlyItsModifiers) {
  StartAtMenu();
  form().Settings.SetBossModifiers(true, false, false);  // Shift+F12
  form().MainMenuScreen().OpenOptions();
  form().StateFlow().Put(gsOptionsBossKey);
  PressWith(keys::kRightCtrl, keys::kF12);
  EXPECT_EQ(form().GameState(), gsOptions);
  EXPECT_EQ(form().PendingSettings.BossKeyCode(), keys::kF12);
  EXPECT_FALSE(form().PendingSettings.BossShift());
  EXPECT_TRUE(form().PendingSettings.BossCtrl());

  const int keyA = 30;
  form().PendingSettings.SetBossKeyCode(keyA);
  form().StateFlow().Put(gsOptionsBossKey);
  PressWith(keys::kLeftShift, keys::kF12);
  EXPECT_EQ(form().GameState(), gsOptions);
  EXPECT_EQ(form().PendingSettings.BossKeyCode(), keyA);
  EXPECT_FALSE(backend().WindowMinimised());
}

TEST_F(InputDispatchTest, TheBossKeyInTheWindowMinimisesMutesAndPausesUntilRestored) {
  StartAtMenu();
  PlayingWithPausePanel();
  form().PlayMusic("2");
  Press(keys::kF12);
  EXPECT_TRUE(backend().WindowMinimised());
  EXPECT_EQ(form().GameState(), gsPaused);
  EXPECT_FALSE(Shown(form().RunningGame().PauseSprite()));
  EXPECT_FALSE(form().Settings.Sound());
  EXPECT_EQ(SongPlaying(), "");
  Play(3);
  EXPECT_FALSE(form().Settings.Music());
  backend().RestoreWindow();
  Play(1);
  EXPECT_TRUE(form().Settings.Sound());
  EXPECT_TRUE(form().Settings.Music());
  EXPECT_EQ(SongPlaying(), "2");
}

TEST_F(InputDispatchTest, AltEnterSwitchesTheDisplayOnlyInTheMenus) {
  StartAtMenu();
  // During a game it is ignored, and the frame's other keys go on.
  PlayingWithPausePanel();
  form().StateFlow().Put(gsPaused);
  backend().SetKey(keys::kLeftAlt, true);
  backend().SetKey(keys::kEnter, true);
  Play(2);
  EXPECT_EQ(form().GameState(), gsPaused);
  backend().TapKey(keys::kP);
  Play(1);
  backend().SetKey(keys::kEnter, false);
  EXPECT_EQ(form().GameState(), gsPlaying);
  EXPECT_EQ(form().End(), ProgramEnd::kNone);
  EXPECT_TRUE(form().Settings.Display());

  // In the menu it restarts in full screen, and Enter opens nothing.
  form().StateFlow().Put(gsMainMenu);
  form().StateFlow().PutMenuMode(1);
  backend().SetKey(keys::kEnter, true);
  Play(1);
  EXPECT_EQ(form().GameState(), gsMainMenu);
  EXPECT_EQ(form().End(), ProgramEnd::kRestart);
  EXPECT_FALSE(form().Settings.Display());
  const auto settings = engine::ReadWholeFile("data/settings.dat");
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ((*settings)[0], 0);
  const auto record = engine::ReadWholeFile("data/boss.dat");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ((*record)[0], 1);
  EXPECT_EQ((*record)[1], gsMainMenu);
}

TEST_F(InputDispatchTest, APointerOutsideTheWindowHidesTheCursorAndNeitherHoversNorClicks) {
  StartAtMenu();
  PointAt(0, 0);
  Play(1);
  backend().SetPointerInWindow(false);
  PointAt(0, -1.7);  // over "high scores"
  backend().ClickMouse();
  Play(1);
  EXPECT_EQ(form().GameState(), gsMainMenu);
  EXPECT_EQ(form().MainMenuScreen().Selected, 1);
  EXPECT_FLOAT_EQ(world().Sprite(form().CursorSprite())->place.y, 0);
  EXPECT_EQ(MenuSounds(), 0);
  EXPECT_EQ(CursorOpacity(), 0);
  EXPECT_TRUE(Shown(form().CursorSprite()));

  backend().SetPointerInWindow(true);
  Play(1);
  EXPECT_EQ(form().MainMenuScreen().Selected, 3);
  EXPECT_NEAR(world().Sprite(form().CursorSprite())->place.y, -1.7, 1e-4);
  EXPECT_EQ(CursorOpacity(), 1);
}

TEST_F(InputDispatchTest, InFullScreenAClickCountsWhereverThePointerIs) {
  StartAtMenu();
  form().Settings.SetDisplay(false);
  backend().SetPointerInWindow(false);
  ClickAt(0, -1.7);
  EXPECT_EQ(form().GameState(), gsRecords);
  EXPECT_EQ(form().MainMenuScreen().Selected, 1);  // no hover outside the window
  EXPECT_EQ(CursorOpacity(), 1);                   // the pointer is always on the game
}

TEST_F(InputDispatchTest, APointerThatStaysStillRepeatsNoHoverAndNoSound) {
  StartAtMenu();
  PointAt(0, 0.9);  // "options"
  Play(1);
  EXPECT_EQ(form().MainMenuScreen().Selected, 2);
  EXPECT_EQ(MenuSounds(), 1);
  Play(10);
  EXPECT_EQ(MenuSounds(), 1);
  PointAt(1, 1);  // moved, but still over "options"
  Play(1);
  EXPECT_EQ(MenuSounds(), 1);
  PointAt(0, 3.5);  // "new game"
  Play(1);
  EXPECT_EQ(form().MainMenuScreen().Selected, 1);
  EXPECT_EQ(MenuSounds(), 2);
}

TEST_F(InputDispatchTest, NoSoundWhenSoundsAreOff) {
  StartAtMenu();
  form().Settings.SetSound(false);
  PointAt(0, 0.9);
  Play(1);
  Press(keys::kDown);
  EXPECT_EQ(form().MainMenuScreen().Selected, 3);
  EXPECT_EQ(MenuSounds(), 0);
}

}  // namespace
