#include "app/flow.h"

#include <utility>

#include "app/main_form.h"
#include "app/state_table.h"
#include "game/game.h"
#include "menus/screen.h"

void Flow::GoTo(std::uint8_t state) {
  const StateRow& from = RowOf(state_);
  const StateRow& to = RowOf(state);
  state_ = state;
  menuMode_ = to.menuMode;
  if (GamePlayedIn(from.state) && !GamePlayedIn(to.state)) form_.GameEnds();
  // Only what differs between the two rows is shown or hidden: what goes
  // first, then what comes.
  for (const StateScreenKind kind : kEveryScreen) {
    if (ShowsScreen(from, kind) && !ShowsScreen(to, kind)) form_.ScreenOfKind(kind)->Hide();
  }
  for (const StateScreenKind kind : kEveryScreen) {
    if (!ShowsScreen(from, kind) && ShowsScreen(to, kind)) form_.ScreenOfKind(kind)->Show();
  }
  if (from.pointer != to.pointer) {
    if (to.pointer) {
      iSpriteShow(form_.CursorSprite());
    } else {
      iSpriteHide(form_.CursorSprite());
    }
  }
}

void Flow::Ask(std::uint8_t state, TExitMenu::Answers answers, std::uint8_t selected) {
  TExitMenu& questions = form_.Questions();
  questions.SetAnswers(std::move(answers));
  if (selected != 0) questions.Selected = selected;
  GoTo(state);
}

void Flow::BackToMenus() {
  // The main menu prints nothing of its own, so the level's numbers and the
  // last screen's words would stay over it.
  iPrintsHide();
  form_.HideLevelSprites();
  form_.ShowMenuScenery(true);
  // The game ends before its score goes.
  if (GamePlayedIn(state_)) form_.GameEnds();
  form_.RunningGame().NewGame();
  GoTo(gsMainMenu);
}
