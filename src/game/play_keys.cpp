/*
 * Moves the form's GameState between playing, paused and the question about leaving, on key
 * clicks, and shows or hides the sprites that go with each state.
 */
#include "game/play_keys.h"

#include "app/main_form.h"
#include "engine/keys.h"
#include "game/game.h"
#include "menus/exit_menu.h"

namespace {

bool PauseKeyPressed() {
  return iKeyClick(keys::kPause) || iKeyClick(keys::kP);
}

// The pause panel, if shown, stays under the question.
void AskToLeaveLevel(TMainForm& form) {
  form.GameState = gsAskExitToMenu;
  iSpriteShow(form.CursorSprite);
  form.LevelPriorityDialog();
  form.ExitMenu->Show();
}

}  // namespace

void PlayKeys(TMainForm& form) {
  if (form.GameState == gsPlaying) {
    if (iKeyClick(keys::kEscape)) AskToLeaveLevel(form);
    if (PauseKeyPressed()) {
      form.GameState = gsPaused;
      iSpriteShow(form.Game->PauseSprite);
    }
  } else if (form.GameState == gsPaused) {
    if (PauseKeyPressed()) {
      form.GameState = gsPlaying;
      iSpriteHide(form.Game->PauseSprite);
    }
    // Read after the pause key, so that when both are clicked in one frame the question wins over
    // resuming.
    if (iKeyClick(keys::kEscape)) AskToLeaveLevel(form);
  }
}
