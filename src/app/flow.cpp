#include "app/flow.h"

#include "app/main_form.h"
#include "app/state_table.h"
#include "game/game.h"
#include "menus/main_menu.h"
#include "menus/screen.h"

void Flow::GoTo(std::uint8_t state) {
  const StateRow& from = RowOf(state_);
  const StateRow& to = RowOf(state);
  state_ = state;
  form_.MenuMode = to.menuMode;
  // Only what differs between the two rows is shown or hidden.
  if (from.pointer != to.pointer) {
    if (to.pointer) {
      iSpriteShow(form_.CursorSprite());
    } else {
      iSpriteHide(form_.CursorSprite());
    }
  }
}

void Flow::BackToMenus() {
  // The main menu prints nothing of its own, so the level's numbers and the
  // last screen's words would stay over it.
  iPrintsHide();
  if (Screen* screen = form_.ScreenOf(state_).screen) screen->Hide();
  form_.HideLevelSprites();
  form_.ShowMenuScenery(true);
  form_.RunningGame().NewGame();
  GoTo(gsMainMenu);
  form_.MainMenuScreen().Show();
}
