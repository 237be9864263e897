// The screen objects of the state table's screen column.
#include "app/main_form.h"
#include "app/state_table.h"
#include "menus/exit_menu.h"
#include "menus/help_menu.h"
#include "menus/main_menu.h"
#include "menus/opt_menu.h"
#include "menus/record_input_menu.h"
#include "menus/records_menu.h"

TMainForm::StateScreen TMainForm::ScreenOf(std::uint8_t state) {
  const StateRow& row = RowOf(state);
  switch (row.screen) {
    case StateScreenKind::kMainMenu:
      return {mainMenu_.get(), row.screenTakesInput};
    case StateScreenKind::kOptions:
      return {optMenu_.get(), row.screenTakesInput};
    case StateScreenKind::kHelp:
      return {helpMenu_.get(), row.screenTakesInput};
    case StateScreenKind::kQuestions:
      return {exitMenu_.get(), row.screenTakesInput};
    case StateScreenKind::kRecords:
      return {recordsMenu_.get(), row.screenTakesInput};
    case StateScreenKind::kNameEntry:
      return {recordInputMenu_.get(), row.screenTakesInput};
    case StateScreenKind::kNone:
      break;
  }
  // A running level, its pause, its start and the game-over picture.
  return {};
}

// At start-up, the screen of the state the program begins or resumes in,
// a question over a running level included: its panel shows here, and the
// hero is put in front of it once the level's sprites are up.
void TMainForm::ShowScreenOfState() {
  Screen* screen = ScreenOf(GameState()).screen;
  if (screen == exitMenu_.get()) {
    AskQuestionOfState();
  } else if (screen) {
    screen->Show();
  }
}

void TMainForm::AskQuestionOfState() {
  switch (GameState()) {
    case gsAskExitGame:
      exitMenu_->Ask(mainMenu_->LeaveGameAnswers());
      break;
    case gsAskClearRecords:
      exitMenu_->Ask(recordsMenu_->ClearAnswers());
      break;
    case gsAskExitToMenu:
      exitMenu_->Ask(LeaveLevelAnswers());
      break;
    case gsAskSendResult:
    case gsSending:
    case gsSendFailed:
      exitMenu_->Ask(recordInputMenu_->SendAnswers());
      break;
    default:
      break;
  }
}
