// Flow: the one owner of what runs now. It alone writes the state byte (the
// gs codes of game/game_state.h) and the menus' mode that goes with it;
// everyone else reads them through the hosts and asks the flow to move on.
#pragma once

#include <cstdint>

#include "game/game_state.h"

class TMainForm;

class Flow {
 public:
  explicit Flow(TMainForm& form) : form_(form) {}

  std::uint8_t State() const { return state_; }

  // Moves on to another state: the menus' mode follows the new state's row,
  // and the pointer shows or hides where the two rows differ.
  void GoTo(std::uint8_t state);
  // The byte alone, with nothing shown or hidden: start-up puts the state a
  // restart resumes, and tests put the state they begin in.
  void Put(std::uint8_t state) { state_ = state; }

  // After a game, back to the menus: the screen of the present state, the
  // level's sprites and the level's numbers go, the menus' scenery and the
  // main menu come, and the game starts anew.
  void BackToMenus();

 private:
  TMainForm& form_;
  std::uint8_t state_ = gsMainMenu;
};
