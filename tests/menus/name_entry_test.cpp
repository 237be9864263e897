/*
 * Checks how a score gets into the record table: the offer of a position, the typing of name and
 * country, and the insertion that OK performs. The usual path is a game ended by its timer, which
 * opens the entry in its name field; keys or the pointer then move between the two fields and the
 * two buttons. OK writes the table and goes on to the question about sending, while CANCEL and
 * Escape return to the main menu. Positions count from 1 to 10, but the rows of the table count
 * from 0. The last test formats damaged table bytes without opening any screen.
 */
#include <gtest/gtest.h>

#include "engine/keys.h"
#include "engine/paths.h"
#include "game/game.h"
#include "menus/exit_menu.h"
#include "menus/main_menu.h"
#include "menus/record_input_menu.h"
#include "menus/records_menu.h"
#include "support/menu_program.h"

namespace {

using testsupport::MenuProgramTest;

class NameEntryTest : public MenuProgramTest {
 protected:
  TRecordInputMenu& entry() { return form().NameEntry(); }

  // A game that has just ended with `score`, as the game-over timers leave it.
  void EndGameWith(std::int32_t score) {
    form().MainMenuScreen().StartNewGame();
    Play(1);
    form().RunningGame().SetScore(score);
    form().EnableGameOverTimer();
    // These 227 frames take the game-over timer to its end, after which a score good enough for
    // the table has the name entry open.
    Play(75 * 3 + 2);
  }
  void Type(const std::string& letters) {
    for (const char c : letters) {
      // Only a, b, c and q have their own key codes here; any other character types a z.
      const int code = c == 'a' ? 30 : c == 'b' ? 48 : c == 'c' ? 46 : c == 'q' ? 16 : 44;
      Press(code);
    }
  }
};

TEST_F(NameEntryTest, TheScoreTakesTheBestPositionItStrictlyBeats) {
  struct Case {
    std::int32_t score;
    int position;  // 0 means no entry
  };
  // The default table runs from 1000 down to 100 in steps of 100. A score of 100 only ties the
  // tenth row and gets nothing, 101 beats it, 450 falls between 500 in sixth place and 400 in
  // seventh, and 1000 ties the first row and so comes second.
  const Case cases[] = {{100, 0}, {101, 10}, {450, 7}, {1000, 2}, {5000, 1}};
  for (const Case& c : cases) {
    // A new form for each case keeps the state of the last one out. References taken from the old
    // form are dead after this.
    form_ = std::make_unique<TMainForm>(kSeed, DesktopServices{});
    StartAtMenu();
    form().RunningGame().SetScore(c.score);
    const bool opened = form().OfferRecordEntry();
    EXPECT_EQ(opened, c.position != 0) << c.score;
    if (c.position == 0) {
      EXPECT_EQ(form().GameState(), gsMainMenu) << c.score;
      EXPECT_EQ(form().MenuMode(), 1);
    } else {
      EXPECT_EQ(form().RecordPosition, c.position) << c.score;
      EXPECT_EQ(form().GameState(), gsNameEntryName) << c.score;
    }
  }
}

TEST_F(NameEntryTest, OkInsertsTheScoreMovesTheRestDownAndWritesTheTable) {
  StartAtMenu();
  form().Settings.SetCountry("Norway");
  EndGameWith(2500);
  ASSERT_EQ(form().GameState(), gsNameEntryName);
  EXPECT_EQ(entry().PlayerCountry, "Norway");
  EXPECT_TRUE(Shown(entry().FormSprite));
  // The entry opens in the name field, so letters can be typed at once.
  PressWith(keys::kLeftShift, 30);  // A
  Type("bc");
  Press(keys::kDown);  // to the country
  EXPECT_EQ(form().GameState(), gsNameEntryCountry);
  Press(keys::kBackspace);
  // The first Enter only ends the typing. The state leaves the country field, and the next Down
  // moves on to the button.
  Press(keys::kEnter);  // done typing
  EXPECT_EQ(form().GameState(), gsNameEntry);
  Press(keys::kDown);  // OK
  EXPECT_EQ(entry().Selected, 3);
  Press(keys::kEnter);

  EXPECT_EQ(form().GameState(), gsAskSendResult);
  EXPECT_TRUE(Shown(form().Questions().FormSprite));
  EXPECT_FALSE(Shown(entry().FormSprite));
  // OK also keeps the edited country, which lost its last letter to Backspace, in the settings.
  EXPECT_EQ(form().Settings.Country(), "Norwa");
  const TRecordTable& table = form().RecordTable;
  EXPECT_EQ(table.Name(0), "Abc");
  EXPECT_EQ(table.Score(0), 2500);
  // The old rows have moved down by one: row 1 holds the former first score of 1000 and row 9
  // holds 200. The former last score of 100 has dropped out.
  for (int i = 1; i < 10; ++i) {
    EXPECT_EQ(table.Name(i), "Anonymous");
    EXPECT_EQ(table.Score(i), 1000 - 100 * (i - 1));
  }
  const auto file = engine::ReadWholeFile("data/records.dat");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(*file, std::vector<std::uint8_t>(table.bytes.begin(), table.bytes.end()));
}

TEST_F(NameEntryTest, ShiftMakesCapitalsAndOnlyTenLettersAreTaken) {
  StartAtMenu();
  EndGameWith(150);
  ASSERT_EQ(form().RecordPosition, 10);
  PressWith(keys::kRightShift, 30);
  Press(30);
  PressWith(keys::kLeftShift, 44);  // Z, above the shift key's own code
  EXPECT_EQ(entry().PlayerName, "AaZ");
  // None of these keys is a letter, so the name must stay as it is.
  for (const int notALetter : {2, 11, 12, keys::kSpace, 26, 51}) Press(notALetter);
  EXPECT_EQ(entry().PlayerName, "AaZ");
  // Nine letters after the three already there would make twelve; the last two are refused.
  Type("qqqqqqqqq");
  EXPECT_EQ(entry().PlayerName, "AaZqqqqqqq");
  Press(keys::kBackspace);
  Press(keys::kBackspace);
  EXPECT_EQ(entry().PlayerName, "AaZqqqqq");
}

TEST_F(NameEntryTest, TheCaretBlinksEveryHalfSecondOfTheSystemTimer) {
  StartAtMenu();
  EndGameWith(150);
  backend().SetSystemTimer(100.0);
  Play(1);
  // Read only after a frame at 100.0, because the jump of the timer may itself turn the caret.
  // From here 0.4 seconds must not turn it, 0.51 must, and another 0.51 must turn it back.
  const bool first = entry().CaretVisible;
  backend().SetSystemTimer(100.4);
  Play(5);
  EXPECT_EQ(entry().CaretVisible, first);
  backend().SetSystemTimer(100.51);
  Play(1);
  EXPECT_NE(entry().CaretVisible, first);
  // The caret is a print of its own in this screen, present only while it is visible.
  EXPECT_EQ(Printed("I"), entry().CaretVisible);
  backend().SetSystemTimer(101.02);
  Play(1);
  EXPECT_EQ(entry().CaretVisible, first);
}

TEST_F(NameEntryTest, ACancelledEntryKeepsTheNameForTheNextOne) {
  StartAtMenu();
  EndGameWith(150);
  Type("abc");
  Press(keys::kEscape);
  EXPECT_EQ(form().GameState(), gsMainMenu);
  EXPECT_EQ(form().MenuMode(), 1);
  EXPECT_EQ(SongPlaying(), "1");
  // The last row still has its default score, so the cancelled 150 was not entered.
  EXPECT_EQ(form().RecordTable.Score(9), 100);
  EXPECT_TRUE(Shown(form().Scenery().BackgroundSprite));
  EXPECT_TRUE(Shown(form().MainMenuScreen().ItemSprites[0]));

  EndGameWith(150);
  EXPECT_EQ(form().GameState(), gsNameEntryName);
  // The name is held by the entry screen itself, so it lasts as long as the same form does.
  EXPECT_EQ(entry().PlayerName, "abc");
}

TEST_F(NameEntryTest, ThePointerMovesBetweenTheFieldsAndClicksOkAndCancel) {
  StartAtMenu();
  EndGameWith(150);
  backend().ClearSoundsStarted();
  PointAt(0, -3);  // the country
  Play(1);
  EXPECT_EQ(entry().Selected, 2);
  // Moving the pointer over a field also starts the typing there, without a click.
  EXPECT_EQ(form().GameState(), gsNameEntryCountry);
  EXPECT_EQ(MenuSounds(), 1);
  ClickAt(4, -5.5);  // CANCEL
  EXPECT_EQ(form().GameState(), gsMainMenu);
}

// The position comes back from a saved level across a restart; a damaged
// one must not write outside the table.
TEST_F(NameEntryTest, APositionOutsideTheTableEntersNothing) {
  // Valid positions are 1 to 10, so these lie just below, just above and far outside the range.
  for (const std::int32_t position : {0, 11, -3}) {
    StartAtMenu();
    const TRecordTable before = form().RecordTable;
    form().RunningGame().SetScore(5000);
    form().RecordPosition = position;
    // Accept is called directly because OfferRecordEntry would replace the position with one that
    // fits the score. The program must still go on to the next question.
    entry().Accept();
    EXPECT_EQ(form().GameState(), gsAskSendResult);
    EXPECT_EQ(form().RecordTable.bytes, before.bytes) << position;
    form_ = std::make_unique<TMainForm>(kSeed, DesktopServices{});
  }
}

// A table written by another program: names of any bytes and length.
TEST_F(NameEntryTest, TheTableLinesKeepTheirWidthWhateverTheFileHolds) {
  TRecordTable table;
  table.PutDefaults();
  // A record takes 16 bytes, with the length of the name first and its letters after it. The
  // length of 255 must be cut to ten, so the eleventh W does not show.
  table.bytes[0] = 255;  // longer than a name can be
  for (int i = 1; i <= 11; ++i) table.bytes[static_cast<std::size_t>(i)] = 'W';
  table.bytes[16] = 3;
  table.bytes[17] = 'a';
  table.bytes[18] = 0;
  table.bytes[19] = 0xb7;
  table.SetScore(2, -42);
  EXPECT_EQ(RecordLine(table, 0), "WWWWWWWWWW     1000");
  // The name is set right in ten columns and the score in nine. The zero byte becomes 0x7f, so it
  // cannot end the text early, while 0xb7 is kept.
  EXPECT_EQ(RecordLine(table, 1), std::string("       a\x7f\xb7      900"));
  EXPECT_EQ(RecordLine(table, 2), " Anonymous      -42");
  EXPECT_EQ(RecordLine(table, 9), " Anonymous      100");
}

}  // namespace
