// Whatever way the player moves through the menus and a level, the screens
// up are exactly the ones the state table's row of the new state names: its
// own screen, and the main menu beneath it where the row says so.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/state_table.h"
#include "engine/keys.h"
#include "menus/exit_menu.h"
#include "menus/help_menu.h"
#include "menus/main_menu.h"
#include "menus/opt_menu.h"
#include "menus/record_input_menu.h"
#include "menus/records_menu.h"
#include "support/menu_program.h"

namespace {

using testsupport::MenuProgramTest;

// Compares two lists of screen names after a move: the screens whose sprites are shown, and those
// the state table's row asks for. Names builds both over the same kEveryScreen, so they differ
// only when the screens do, and a failure prints readable names.
class ScreensOfStateTest : public MenuProgramTest {
 protected:
  // Gives the sprite whose visibility stands for the whole screen. kNone has no sprite and ends at
  // the handle 0.
  iHandle SpriteOf(StateScreenKind kind) {
    switch (kind) {
      case StateScreenKind::kMainMenu:
        // The main menu is judged by its first item's sprite, where the other screens have a
        // FormSprite.
        return form().MainMenuScreen().ItemSprites[0];
      case StateScreenKind::kOptions:
        return form().OptionsScreen().FormSprite;
      case StateScreenKind::kHelp:
        return form().HelpScreen().FormSprite;
      case StateScreenKind::kRecords:
        return form().RecordsScreen().FormSprite;
      case StateScreenKind::kNameEntry:
        return form().NameEntry().FormSprite;
      case StateScreenKind::kQuestions:
        return form().Questions().FormSprite;
      case StateScreenKind::kNone:
        break;
    }
    return 0;
  }

  static std::string Names(const std::function<bool(StateScreenKind)>& up) {
    // Indexed by the enumerator's value, so the order here must match StateScreenKind; a kind
    // added there needs its name here as well.
    static const char* const kNames[] = {"none",      "main menu", "options",   "help",
                                         "questions", "table",     "name entry"};
    std::string names;
    for (const StateScreenKind kind : kEveryScreen) {
      if (up(kind)) names += std::string(kNames[static_cast<int>(kind)]) + "; ";
    }
    return names;
  }
  std::string ScreensShown() {
    return Names([this](StateScreenKind kind) { return Shown(SpriteOf(kind)); });
  }
  std::string ScreensOfRow() {
    const StateRow& row = RowOf(form().GameState());
    return Names([&row](StateScreenKind kind) { return ShowsScreen(row, kind); });
  }

  // A screen's own command, then a frame.
  void Run(const std::function<void()>& command) {
    command();
    Play(1);
  }
  void Answer(std::uint8_t answer) {
    form().Questions().Selected = answer;
    Press(keys::kEnter);
  }
};

// The moves form one walk through a single program: each starts in the state the one before it
// left, so reordering them breaks the later ones.
TEST_F(ScreensOfStateTest, EveryMoveShowsExactlyTheScreensOfTheNewState) {
  StartAtMenu();
  const struct {
    const char* move;
    std::uint8_t state;
    std::function<void()> make;
  } moves[] = {
      {"options", gsOptions, [this] { Run([this] { form().MainMenuScreen().OpenOptions(); }); }},
      {"options left with Escape", gsMainMenu, [this] { Press(keys::kEscape); }},
      {"the table", gsRecords, [this] { Run([this] { form().MainMenuScreen().OpenRecords(); }); }},
      {"the clear question", gsAskClearRecords,
       [this] { Run([this] { form().RecordsScreen().AskClear(); }); }},
      {"NO to clearing", gsRecords, [this] { Answer(TExitMenu::kNo); }},
      {"the close button over the table", gsAskExitGame,
       [this] {
         // The request is only pushed here; the frame played next lets the game act on it. The NO
         // that follows leads to the main menu and not back to the table.
         backend().PushWindowEvent(engine::WindowEvent::kCloseRequested);
         Play(1);
       }},
      {"NO to leaving", gsMainMenu, [this] { Answer(TExitMenu::kNo); }},
      {"the help", gsHelp, [this] { Run([this] { form().MainMenuScreen().OpenHelp(); }); }},
      {"the help left with Escape", gsMainMenu, [this] { Press(keys::kEscape); }},
      {"Escape in the main menu", gsAskExitGame, [this] { Press(keys::kEscape); }},
      {"NO to leaving again", gsMainMenu, [this] { Answer(TExitMenu::kNo); }},
      {"a new game", gsPlaying,
       [this] {
         form().MainMenuScreen().Selected = 1;
         Press(keys::kEnter);
       }},
      {"Escape in the level", gsAskExitToMenu, [this] { Press(keys::kEscape); }},
      {"NO to leaving the level", gsPlaying, [this] { Answer(TExitMenu::kNo); }},
      {"YES to leaving the level", gsMainMenu,
       [this] {
         // The NO before this put the level back in play, so the question has to be opened again
         // before YES can answer it.
         Press(keys::kEscape);
         Answer(TExitMenu::kYes);
       }},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(m.move);
    m.make();
    // A wrong state stops the test, because the later moves would start from the wrong screen;
    // wrong screens are only noted and the walk goes on.
    ASSERT_EQ(form().GameState(), m.state);
    EXPECT_EQ(ScreensShown(), ScreensOfRow());
  }
}

}  // namespace
