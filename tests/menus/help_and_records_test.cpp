/*
 * Drives the help and high score screens through the running program: keys and pointer go in
 * through the fake backend, frames are played, and the tests read back the selection, the visible
 * sprites, the printed text and the sounds. Each test must first reach the main menu, since both
 * screens are opened from there.
 */
#include <gtest/gtest.h>

#include "engine/keys.h"
#include "menus/help_menu.h"
#include "menus/main_menu.h"
#include "menus/records_menu.h"
#include "support/menu_program.h"

namespace {

using testsupport::MenuProgramTest;

class HelpPagesTest : public MenuProgramTest {
 protected:
  THelpMenu& help() { return form().HelpScreen(); }
  // Only the page `page` of the seven is on view.
  void ExpectOnlyPage(int page) {
    for (int k = 1; k <= THelpMenu::kPages; ++k) {
      EXPECT_EQ(Shown(help().PageSprites[k - 1]), k == page) << "page " << k;
    }
  }
};

TEST_F(HelpPagesTest, ThePagesWrapBothWaysAndEnterOnNextKeepsTheSelection) {
  StartAtMenu();
  Press(keys::kDown);
  Press(keys::kDown);
  Press(keys::kDown);  // item 4, help
  Press(keys::kEnter);
  ASSERT_EQ(form().GameState(), gsHelp);
  ExpectOnlyPage(1);
  EXPECT_TRUE(Printed("PREVIOUS"));

  Press(keys::kEnter);  // "PREVIOUS" is selected at first
  ExpectOnlyPage(7);
  Press(keys::kRight);
  EXPECT_EQ(help().Selected, 2);
  // "NEXT" wraps from page 7 to 1; the four presses further down then reach page 5.
  Press(keys::kEnter);
  ExpectOnlyPage(1);
  EXPECT_EQ(help().Selected, 2);
  for (int i = 0; i < 4; ++i) Press(keys::kEnter);
  ExpectOnlyPage(5);

  Press(keys::kEscape);
  EXPECT_EQ(form().GameState(), gsMainMenu);
  // No page has number 0, so this asserts that all seven are hidden.
  ExpectOnlyPage(0);
  EXPECT_FALSE(Shown(help().FormSprite));
  EXPECT_FALSE(Printed("PREVIOUS"));

  // The main menu still has help selected, so Enter reopens it. The page starts over at 1 while
  // the button selection survives.
  Press(keys::kEnter);
  ExpectOnlyPage(1);
  EXPECT_EQ(help().Selected, 2);
}

TEST_F(HelpPagesTest, TheButtonsAnswerThePointer) {
  StartAtMenu();
  form().MainMenuScreen().OpenHelp();
  backend().ClearSoundsStarted();
  struct Case {
    double x, y;
    int selected;
    int page;  // after a click there
  };
  // The cases run on one open screen and build on each other: page 1 goes back to 7, then on to 1,
  // and the third click lands between the buttons and changes neither page nor selection.
  const Case cases[] = {{-1, -7, 1, 7}, {2, -7.9, 2, 1}, {-0.2, -7, 2, 1}};
  for (const Case& c : cases) {
    PointAt(c.x, c.y);
    Play(1);
    EXPECT_EQ(help().Selected, c.selected) << c.x;
    backend().ClickMouse();
    Play(1);
    EXPECT_EQ(help().Page, c.page) << c.x;
  }
  EXPECT_EQ(MenuSounds(), 1);  // only "NEXT" changed the selection
  ClickAt(4, -7);
  EXPECT_EQ(form().GameState(), gsMainMenu);
}

class RecordsScreenTest : public MenuProgramTest {};

TEST_F(RecordsScreenTest, ArrowsGoRoundTheThreeButtons) {
  StartAtMenu();
  // This screen's keys start the sound only when it is not still sounding.
  backend().SetSoundFrames(1);
  form().MainMenuScreen().OpenRecords();
  TRecordsMenu& records = form().RecordsScreen();
  Press(keys::kRight);
  EXPECT_EQ(records.Selected, 3);
  // Left runs 3, 1, 2, so the button numbers do not simply count up or down along the ring.
  Press(keys::kLeft);
  EXPECT_EQ(records.Selected, 1);
  Press(keys::kLeft);
  EXPECT_EQ(records.Selected, 2);
  EXPECT_EQ(MenuSounds(), 3);
  backend().ClearSoundsStarted();
  // Button 2 is selected here; pointing away and back changes the selection twice, hence two
  // sounds.
  PointAt(-6, -6);  // "BACK"
  Play(1);
  PointAt(0, -7);  // "Clear High Score"
  Play(1);
  EXPECT_EQ(records.Selected, 2);
  EXPECT_EQ(MenuSounds(), 2);
  Press(keys::kUp);
  Press(keys::kEnter);
  EXPECT_EQ(form().GameState(), gsMainMenu);
  EXPECT_FALSE(Shown(records.FormSprite));
}

TEST_F(RecordsScreenTest, TheWorldTableOpensFromTheTable) {
  StartAtMenu();
  UseScoreServerAt("games.test");
  form().MainMenuScreen().OpenRecords();
  ClickAt(3, -6);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], "http://games.test/cgi/version.pl?prg=Tolvenyx&show&type=0");
}

}  // namespace
