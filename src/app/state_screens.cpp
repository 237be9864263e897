// The screen objects of the state table's screen column.
#include "app/main_form.h"
#include "app/state_table.h"
#include "menus/exit_menu.h"
#include "menus/help_menu.h"
#include "menus/main_menu.h"
#include "menus/opt_menu.h"
#include "menus/record_input_menu.h"
#include "menus/records_menu.h"

Screen* TMainForm::ScreenOfKind(StateScreenKind kind) {
  switch (kind) {
    case StateScreenKind::kMainMenu:
      return mainMenu_.get();
    case StateScreenKind::kOptions:
      return optMenu_.get();
    case StateScreenKind::kHelp:
      return helpMenu_.get();
    case StateScreenKind::kQuestions:
      return exitMenu_.get();
    case StateScreenKind::kRecords:
      return recordsMenu_.get();
    case StateScreenKind::kNameEntry:
      return recordInputMenu_.get();
    case StateScreenKind::kNone:
      break;
  }
  // A running level, its pause, its start and the game-over picture.
  return nullptr;
}

TMainForm::StateScreen TMainForm::ScreenOf(std::uint8_t state) {
  const StateRow& row = RowOf(state);
  return {ScreenOfKind(row.screen), row.screenTakesInput};
}

// At start-up, the screens of the state the program begins or resumes in,
// as moving into that state shows them; a question gets its answers again.
void TMainForm::ShowScreenOfState() {
  const StateRow& row = RowOf(GameState());
  if (row.screen == StateScreenKind::kQuestions) exitMenu_->SetAnswers(AnswersOfState());
  for (const StateScreenKind kind : kEveryScreen) {
    if (ShowsScreen(row, kind)) ScreenOfKind(kind)->Show();
  }
}

void TMainForm::AskQuestionOfState() {
  exitMenu_->SetAnswers(AnswersOfState());
  exitMenu_->Show();
}

TExitMenu::Answers TMainForm::AnswersOfState() {
  switch (GameState()) {
    case gsAskExitGame:
      return mainMenu_->LeaveGameAnswers();
    case gsAskClearRecords:
      return recordsMenu_->ClearAnswers();
    case gsAskExitToMenu:
      return LeaveLevelAnswers();
    case gsAskSendResult:
    case gsSending:
    case gsSendFailed:
      return recordInputMenu_->SendAnswers();
    default:
      return {};
  }
}
