// Which screen belongs to which game state: the one place that says so.
#include "app/main_form.h"
#include "menus/exit_menu.h"
#include "menus/help_menu.h"
#include "menus/main_menu.h"
#include "menus/opt_menu.h"
#include "menus/record_input_menu.h"
#include "menus/records_menu.h"

TMainForm::StateScreen TMainForm::ScreenOf(std::uint8_t state) {
  switch (state) {
    case gsMainMenu:
      return {mainMenu_.get(), true};
    case gsOptions:
    case gsOptionsCountry:
    case gsOptionsBossKey:
      return {optMenu_.get(), true};
    case gsHelp:
      return {helpMenu_.get(), true};
    case gsAskExitGame:
    case gsAskClearRecords:
    case gsAskExitToMenu:
    case gsAskSendResult:
    case gsSendFailed:
      return {exitMenu_.get(), true};
    case gsSending:
      // "Please wait..." takes no answer while the result goes.
      return {exitMenu_.get(), false};
    case gsRecords:
      return {recordsMenu_.get(), true};
    case gsNameEntry:
    case gsNameEntryName:
    case gsNameEntryCountry:
      return {recordInputMenu_.get(), true};
    default:
      // A running level, its pause, its start and the game-over picture.
      return {};
  }
}

// At start-up, the screen of the state the program begins or resumes in,
// a question over a running level included: its panel shows here, and the
// hero is put in front of it once the level's sprites are up.
void TMainForm::ShowScreenOfState() {
  if (Screen* screen = ScreenOf(GameState).screen) screen->Show();
}
