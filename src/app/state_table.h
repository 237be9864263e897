// What each game state means for the program around the game: one row per
// gs code. The screens, the pointer, the level's sprites, the score line,
// the close button and the menus' mode all read it here instead of keeping
// their own lists of codes.
#pragma once

#include <cstdint>

#include "game/game_state.h"

// The screen a state shows (none while a level runs).
enum class StateScreenKind : std::uint8_t {
  kNone,
  kMainMenu,
  kOptions,
  kHelp,
  kQuestions,
  kRecords,
  kNameEntry,
};

// Every screen, in the order a move hides and then shows them.
constexpr StateScreenKind kEveryScreen[] = {
    StateScreenKind::kMainMenu, StateScreenKind::kOptions,   StateScreenKind::kHelp,
    StateScreenKind::kRecords,  StateScreenKind::kNameEntry, StateScreenKind::kQuestions};

// What closing the window asks first.
enum class CloseAsks : std::uint8_t {
  kNothing,     // the window stays, nothing is asked
  kLeaveGame,   // whether to leave the game, as EXIT in the main menu
  kLeaveLevel,  // whether to leave the level, as Escape in it
};

struct StateRow {
  std::uint8_t state;
  StateScreenKind screen;
  // Whether its screen answers keys and the pointer.
  bool screenTakesInput;
  // The main menu stays up beneath the state's own screen (the options, the
  // help, the table, and the questions asked from the menus).
  bool mainMenuUnder;
  // The level's data is alive: a restart saves it and brings it back.
  bool levelRuns;
  // The level's sprites show when a restart brings the state back.
  bool levelSprites;
  // The pointer shows.
  bool pointer;
  // The level number and the score print at the top.
  bool score;
  CloseAsks close;
  // 1 while the menus and their scenery step, 0 while a level plays.
  std::uint8_t menuMode;
};

// The row of `state`; an unknown code reads as the main menu.
const StateRow& RowOf(std::uint8_t state);

// Whether the screen of `kind` shows in `row`: its own screen, or the main
// menu beneath it.
bool ShowsScreen(const StateRow& row, StateScreenKind kind);

// The states in which a level is running (see StateRow::levelRuns).
bool LevelRunsIn(std::uint8_t state);

// The states in which a game is played, from NEW GAME to the game-over
// picture: its frames are recorded. The name entry and what follows it come
// after the game.
bool GamePlayedIn(std::uint8_t state);
