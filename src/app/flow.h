// Flow: the one owner of what runs now. It alone writes the state byte (the
// gs codes of game/game_state.h) and the menus' mode that goes with it, and
// shows and hides the screens, the pointer and the questions' answers as the
// state table's rows say; everyone else reads the state through the hosts
// and asks the flow to move on.
#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "menus/exit_menu.h"

class TMainForm;

class Flow {
 public:
  explicit Flow(TMainForm& form) : form_(form) {}

  std::uint8_t State() const { return state_; }
  // 1 while the menus and their scenery are up, 0 while a level plays.
  std::uint8_t MenuMode() const { return menuMode_; }

  // Moves on to another state. Only what differs between the two states'
  // rows changes: the screens (a state's own and the main menu beneath it)
  // are shown or hidden, as is the pointer, and the menus' mode follows.
  void GoTo(std::uint8_t state);
  // Moves on to the question of `state`: its answers do what `answers`
  // says, with the highlight on `selected` (TExitMenu::kYes or kNo; 0
  // keeps the one of the last question).
  void Ask(std::uint8_t state, TExitMenu::Answers answers, std::uint8_t selected = 0);
  // The byte alone, with nothing shown or hidden: start-up puts the state a
  // restart resumes, and tests put the state they begin in.
  void Put(std::uint8_t state) { state_ = state; }
  // The menus' mode alone, as a restart record names it.
  void PutMenuMode(std::uint8_t menuMode) { menuMode_ = menuMode; }

  // After a game, back to the menus: the level's sprites and numbers go,
  // the menus' scenery and the main menu come, and the game starts anew.
  void BackToMenus();

 private:
  TMainForm& form_;
  std::uint8_t state_ = gsMainMenu;
  std::uint8_t menuMode_ = 1;
};
