/*
 * Follows a game from its lost last life through the game-over state back to the main menu,
 * counting frames of the host's tick. Each test starts from LoseTheLastLife and then only plays
 * frames, so the changes of state come from the running program.
 */
#include <gtest/gtest.h>

#include "game/game.h"
#include "menus/main_menu.h"
#include "menus/menu_martian.h"
#include "support/menu_program.h"

namespace {

using testsupport::MenuProgramTest;

class EndOfGameTest : public MenuProgramTest {
 protected:
  // A game whose last life was just lost, with the level song playing.
  void LoseTheLastLife(std::int32_t score) {
    StartAtMenu();
    form().MainMenuScreen().StartNewGame();
    Play(1);
    form().PlayMusic("2");
    form().RunningGame().SetScore(score);
    iSpriteShow(form().GameOverSprite());
    // Comes last, so that the frames a test plays afterwards are counted from here.
    form().EnableGameOverTimer();
  }
  // The frames of `ms` milliseconds of the host's tick.
  static int FramesOf(int ms) { return ms * 75 / 1000; }
};

TEST_F(EndOfGameTest, AScoreThatBeatsNothingReturnsToTheMenuWithTheMenuSong) {
  LoseTheLastLife(100);  // equal to the tenth entry: not enough
  // 1000 ms are 75 frames: after 73 the game must still be playing, and after 76 it must be over,
  // which leaves the change a few frames of play around the mark.
  Play(FramesOf(1000) - 2);
  EXPECT_EQ(form().GameState(), gsPlaying);
  Play(3);
  EXPECT_EQ(form().GameState(), gsGameOver);
  EXPECT_TRUE(Shown(form().GameOverSprite()));
  EXPECT_EQ(SongPlaying(), "2");
  // The second wait is counted from frame 76: 2000 ms are 150 frames, so nothing may change for
  // 148 more, and the menu must be there after 151.
  Play(FramesOf(2000) - 2);
  EXPECT_EQ(form().GameState(), gsGameOver);
  Play(3);
  EXPECT_EQ(form().GameState(), gsMainMenu);
  EXPECT_EQ(form().MenuMode(), 1);
  EXPECT_EQ(SongPlaying(), "1");
  EXPECT_FALSE(Shown(form().GameOverSprite()));
  for (const iHandle sprite :
       {form().CursorSprite(), form().Scenery().BackgroundSprite, form().Scenery().SunSprite,
        form().Scenery().MenuCloudSprite, form().MainMenuScreen().ItemSprites[0]}) {
    EXPECT_TRUE(Shown(sprite));
  }
  EXPECT_EQ(form().RunningGame().Score(), 0);
  EXPECT_FALSE(form().Timers().Enabled(WindowTimers::kTimer6));
  EXPECT_FALSE(form().Timers().Enabled(WindowTimers::kTimer7));
  // The scenery walks again.
  const long double x = form().Scenery().MenuMartian->X;
  Play(2);
  EXPECT_NE(form().Scenery().MenuMartian->X, x);
}

TEST_F(EndOfGameTest, WithMusicOffTheMenuStaysSilent) {
  LoseTheLastLife(0);
  form().StopMusic("");
  form().Settings.SetMusic(false);
  // 229 frames, just past the 227 within which the test above reaches the menu.
  Play(FramesOf(3000) + 4);
  EXPECT_EQ(form().GameState(), gsMainMenu);
  EXPECT_EQ(SongPlaying(), "");
}

}  // namespace
