/*
 * Takes the question panel through the states that use it: leaving a level, leaving the game,
 * clearing the records and sending a result. The game state decides which question is printed and
 * where YES and NO lead, so the tests reach a state, answer by key or click and then check the new
 * state. They also check what the answer must leave or remove: sprites, printed words, the song,
 * the menu mode and the files. Loops over several cases mostly build a new form at the end of a
 * round, so that one answer does not affect the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/keys.h"
#include "engine/paths.h"
#include "game/game.h"
#include "hero/hero.h"
#include "menus/exit_menu.h"
#include "menus/help_menu.h"
#include "menus/main_menu.h"
#include "menus/record_input_menu.h"
#include "menus/records_menu.h"
#include "support/menu_program.h"

namespace {

using testsupport::MenuProgramTest;

class QuestionsTest : public MenuProgramTest {
 protected:
  TExitMenu& dialog() { return form().Questions(); }

  // A level being played, with its pause panel and the level song.
  void InALevel(std::int32_t score) {
    StartAtMenu();
    form().MainMenuScreen().StartNewGame();
    Play(1);
    // Gives the running game a pause panel, whose visibility the tests read to tell a paused level
    // from one being played.
    form().RunningGame().SetPauseSprite(iSpriteCreate(kSpriteModelFile, 0));
    form().RunningGame().SetScore(score);
    // The level song differs from the menu song "1", so finding "1" later shows that the music
    // really changed.
    form().PlayMusic("2");
  }
};

// Escape and the window's close button ask the same question in a level.
TEST_F(QuestionsTest, NoToLeavingTheLevelResumesPlayEvenFromPause) {
  struct Case {
    bool paused;
    bool closeButton;
  };
  for (const Case c :
       {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.paused ? "paused" : "playing") +
                 (c.closeButton ? ", close button" : ", Escape"));
    InALevel(0);
    if (c.paused) Press(keys::kP);
    if (c.closeButton) {
      // The event is only queued here and takes effect in the frame played next.
      backend().PushWindowEvent(engine::WindowEvent::kCloseRequested);
      Play(1);
    } else {
      Press(keys::kEscape);
    }
    ASSERT_EQ(form().GameState(), gsAskExitToMenu);
    EXPECT_TRUE(Shown(dialog().FormSprite));
    EXPECT_TRUE(Printed("Exit To Menu?"));
    // The question leaves the pause panel as it was: it stays up under the question only if the
    // level was paused.
    EXPECT_EQ(Shown(form().RunningGame().PauseSprite()), c.paused);
    EXPECT_TRUE(Shown(form().CursorSprite()));
    EXPECT_EQ(form().End(), ProgramEnd::kNone);
    // Sets YES first, so that the move to NO must come from the key and not from an earlier
    // choice.
    dialog().Selected = TExitMenu::kYes;
    Press(keys::kRight);
    EXPECT_EQ(dialog().Selected, TExitMenu::kNo);
    Press(keys::kEnter);
    // A level that was paused is not paused again after NO, so the pause panel has to go as well.
    EXPECT_EQ(form().GameState(), gsPlaying);
    EXPECT_FALSE(Shown(dialog().FormSprite));
    EXPECT_FALSE(Shown(form().RunningGame().PauseSprite()));
    EXPECT_FALSE(Shown(form().CursorSprite()));
    form_ = std::make_unique<TMainForm>(kSeed, DesktopServices{});
  }
}

// Leaving play for the question and coming back with NO shows exactly what
// play showed before, in the same drawing order: the panel, the pointer and
// the pause panel go, and the hero is no longer in front of the level.
TEST_F(QuestionsTest, NoToLeavingTheLevelShowsExactlyTheLevelAgain) {
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "from the pause" : "from play");
    InALevel(0);
    Play(250);  // the UFO has landed and the hero walked out
    ASSERT_EQ(form().GameState(), gsPlaying);
    ASSERT_TRUE(Shown(form().RunningGame().Hero().Sprite));
    // A copy taken before the pause, so both rounds are measured against the level in play.
    const std::vector<iHandle> inPlay = world().DrawList();
    if (paused) Press(keys::kP);
    Press(keys::kEscape);
    ASSERT_EQ(form().GameState(), gsAskExitToMenu);
    // Without a difference here the comparison at the end would prove nothing.
    EXPECT_NE(world().DrawList(), inPlay);
    dialog().Selected = TExitMenu::kNo;
    Press(keys::kEnter);
    ASSERT_EQ(form().GameState(), gsPlaying);
    EXPECT_EQ(world().DrawList(), inPlay);
  }
}

TEST_F(QuestionsTest, YesToLeavingTheLevelEndsTheGame) {
  struct Case {
    std::int32_t score;
    std::uint8_t state;
  };
  // A score of 0 beats no row of the table, so the game goes to the menu. 1200 beats the first row
  // of 1000 and opens the name entry.
  for (const Case c : {Case{0, gsMainMenu}, Case{1200, gsNameEntryName}}) {
    InALevel(c.score);
    Press(keys::kEscape);
    ClickAt(-1.5, -2.5);  // " YES"
    EXPECT_EQ(form().GameState(), c.state) << c.score;
    EXPECT_FALSE(Shown(dialog().FormSprite));
    EXPECT_EQ(SongPlaying(), "1");
    // The menu mode stays 0 during the name entry and is 1 only once the main menu is up.
    EXPECT_EQ(form().MenuMode(), c.state == gsMainMenu ? 1 : 0);
    form_ = std::make_unique<TMainForm>(kSeed, DesktopServices{});
  }
}

// The main menu prints nothing itself: whatever the level, the question or
// the name entry printed must be gone once it shows.
TEST_F(QuestionsTest, NoWordsOfTheGameStayOverTheMainMenu) {
  struct Case {
    std::int32_t score;
    bool cancelNameEntry;
  };
  for (const Case c : {Case{0, false}, Case{1200, true}}) {
    InALevel(c.score);
    Play(1);
    // Makes sure that there are words to remove; otherwise the empty list at the end could pass
    // for no reason.
    ASSERT_TRUE(Printed("1"));  // the level number
    Press(keys::kEscape);
    ClickAt(-1.5, -2.5);  // " YES"
    if (c.cancelNameEntry) {
      ASSERT_EQ(form().GameState(), gsNameEntryName);
      Play(1);
      ASSERT_TRUE(Printed("Your country:"));
      Press(keys::kEscape);
    }
    ASSERT_EQ(form().GameState(), gsMainMenu) << c.score;
    Play(2);
    EXPECT_TRUE(world().prints().empty()) << c.score;
    form_ = std::make_unique<TMainForm>(kSeed, DesktopServices{});
  }
}

TEST_F(QuestionsTest, ClearingTheTableGivesTheFirstStartsTable) {
  StartAtMenu();
  form().RecordTable.SetName(0, "Zed");
  form().RecordTable.SetScore(0, 7777);
  // Saved to the file as well, so that NO can be checked against the file and YES must replace
  // both.
  ASSERT_TRUE(SaveRecords(form().RecordTable));
  const auto before = engine::ReadWholeFile("data/records.dat");
  form().MainMenuScreen().OpenRecords();
  Play(1);
  ClickAt(0, -7);  // "Clear High Score"
  ASSERT_EQ(form().GameState(), gsAskClearRecords);
  // NO is selected at first, so a hasty Enter deletes nothing.
  EXPECT_EQ(dialog().Selected, TExitMenu::kNo);
  Press(keys::kEnter);  // " NO" keeps everything
  EXPECT_EQ(form().GameState(), gsRecords);
  EXPECT_EQ(engine::ReadWholeFile("data/records.dat"), before);
  EXPECT_EQ(form().RecordTable.Name(0), "Zed");

  ClickAt(0, -7);
  Press(keys::kUp);
  Press(keys::kEnter);
  EXPECT_EQ(form().GameState(), gsRecords);
  EXPECT_TRUE(Shown(form().RecordsScreen().FormSprite));
  const auto file = engine::ReadWholeFile("data/records.dat");
  ASSERT_TRUE(file.has_value());
  // Ten records of 16 bytes each. The size is asserted before the copy below, since std::copy
  // checks no bounds itself.
  ASSERT_EQ(file->size(), 160u);
  TRecordTable cleared;
  std::copy(file->begin(), file->end(), cleared.bytes.begin());
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(cleared.Name(i), "Anonymous");
    EXPECT_EQ(cleared.Score(i), 1000 - 100 * i);
  }
  Play(1);
  // Printed after one more frame, which shows that the screen uses the cleared table and not the
  // old one.
  EXPECT_TRUE(Printed(" Anonymous     1000"));
  EXPECT_TRUE(Printed(" Anonymous      100"));
}

TEST_F(QuestionsTest, WhileSendingNothingAnswersKeysOrClicks) {
  StartAtMenu();
  form().StateFlow().Put(gsSending);
  // The state was put directly, so the panel has to be told to ask for it.
  form().AskQuestionOfState();
  for (const int key : {keys::kEscape, keys::kEnter, keys::kLeft, keys::kUp}) Press(key);
  // This point is where YES lies in the other questions, and the next is at the same height to its
  // right. Neither may answer while there is nothing to choose.
  ClickAt(-1.5, -2.5);
  ClickAt(2, -2.5);
  EXPECT_EQ(form().GameState(), gsSending);
  EXPECT_TRUE(Printed("Please wait..."));
  EXPECT_FALSE(Printed(" YES"));
}

TEST_F(QuestionsTest, AfterTheNameEntryNoToSendingShowsTheTable) {
  InALevel(3000);
  form().EnableGameOverTimer();
  Play(75 * 3 + 2);
  ASSERT_EQ(form().GameState(), gsNameEntryName);
  // From the name field Up wraps round to the last button and then goes to the one above it. The
  // state becomes the plain name entry, in which Enter presses the button instead of ending the
  // typing.
  Press(keys::kUp);  // CANCEL
  Press(keys::kUp);  // OK
  ASSERT_EQ(form().GameState(), gsNameEntry);
  Press(keys::kEnter);
  ASSERT_EQ(form().GameState(), gsAskSendResult);
  Play(1);
  EXPECT_TRUE(Printed("Highscores page?"));
  // The menu mode is still 0 while the question is up; the answer turns it to 1.
  EXPECT_EQ(form().MenuMode(), 0);
  dialog().Selected = TExitMenu::kNo;
  Press(keys::kEnter);
  EXPECT_EQ(form().GameState(), gsRecords);
  EXPECT_EQ(form().MenuMode(), 1);
  EXPECT_EQ(SongPlaying(), "1");
  // The score is cleared once it is in the table, so it cannot be offered again.
  EXPECT_EQ(form().RunningGame().Score(), 0);
  EXPECT_TRUE(Shown(form().RecordsScreen().FormSprite));
  EXPECT_TRUE(Shown(form().MainMenuScreen().ItemSprites[0]));
  Play(1);
  // No name was typed, so ten blank columns stand before the nine of the score.
  EXPECT_TRUE(Printed("               3000"));

  // " YES" goes on to "Please wait...".
  form().StateFlow().Put(gsAskSendResult);
  // The state is put back by hand, so the other answer is tried without playing a second game.
  dialog().Selected = TExitMenu::kYes;
  Press(keys::kEnter);
  EXPECT_EQ(form().GameState(), gsSending);
}

TEST_F(QuestionsTest, YesToLeavingTheGameClosesItAndOpensThePlayDocument) {
  // The document has to exist in the program's folder before the program closes; opened_ collects
  // what it asks the desktop to open.
  folder_.Write("play.url", "[InternetShortcut]\n");
  StartAtMenu();
  Press(keys::kEscape);
  ASSERT_EQ(form().GameState(), gsAskExitGame);
  EXPECT_TRUE(Printed("Exit The Game?"));
  Press(keys::kEnter);  // " YES" stays selected from the build
  EXPECT_EQ(form().End(), ProgramEnd::kClose);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_TRUE(opened_[0].ends_with("play.url"));
}

// The close button asks over the main menu, as EXIT does: the screen that
// was up goes.
TEST_F(QuestionsTest, NoToLeavingTheGameReturnsToTheMenuFromAnyScreen) {
  StartAtMenu();
  form().MainMenuScreen().OpenHelp();
  Press(keys::kRight);  // "NEXT"
  // The first Enter on NEXT leads to page 2 and the second to page 3, so the question comes up
  // over a page deep inside the help.
  Press(keys::kEnter);
  Press(keys::kEnter);
  ASSERT_EQ(form().HelpScreen().Page, 3);
  backend().PushWindowEvent(engine::WindowEvent::kCloseRequested);
  Play(1);
  ASSERT_EQ(form().GameState(), gsAskExitGame);
  EXPECT_EQ(dialog().Selected, TExitMenu::kNo);
  EXPECT_TRUE(Shown(dialog().FormSprite));
  EXPECT_TRUE(Shown(form().MainMenuScreen().ItemSprites[0]));
  EXPECT_FALSE(Shown(form().HelpScreen().FormSprite));
  // The pages have sprites of their own, so hiding the help form alone would leave one standing
  // over the menu.
  for (const iHandle page : form().HelpScreen().PageSprites) EXPECT_FALSE(Shown(page));
  Press(keys::kEnter);
  EXPECT_EQ(form().GameState(), gsMainMenu);
  EXPECT_EQ(form().End(), ProgramEnd::kNone);
  EXPECT_TRUE(Shown(form().MainMenuScreen().ItemSprites[0]));
  // Checked again after the answer, because NO returns to the main menu and not to the help page
  // that was open before.
  EXPECT_FALSE(Shown(form().HelpScreen().FormSprite));
  for (const iHandle page : form().HelpScreen().PageSprites) EXPECT_FALSE(Shown(page));
}

}  // namespace
