/*
 * Answers what a game state means by looking it up in one constant table with a row per state
 * code. RowOf finds the row, and LevelRunsIn and GamePlayedIn go through it, so they share its
 * fallback for codes the table does not hold. ShowsScreen works on a row its caller has already
 * looked up. Nothing here changes at run time, so the functions can be called in any order.
 */
#include "app/state_table.h"

#include <algorithm>
#include <array>

namespace {

using enum StateScreenKind;
using enum CloseAsks;

// clang-format off
constexpr std::array<StateRow, 19> kRows = {{
    //  state               screen       input  under  level  sprites pointer score  close        menus
    {gsMainMenu,          kMainMenu,   true,  false, false, false,  true,   false, kLeaveGame,  1},
    {gsOptions,           kOptions,    true,  true,  false, false,  true,   false, kLeaveGame,  1},
    {gsOptionsCountry,    kOptions,    true,  true,  false, false,  true,   false, kLeaveGame,  1},
    {gsOptionsBossKey,    kOptions,    true,  true,  false, false,  true,   false, kLeaveGame,  1},
    {gsHelp,              kHelp,       true,  true,  false, false,  true,   false, kLeaveGame,  1},
    {gsRecords,           kRecords,    true,  true,  false, false,  true,   false, kLeaveGame,  1},
    {gsAskClearRecords,   kQuestions,  true,  true,  false, false,  true,   false, kLeaveGame,  1},
    {gsAskExitGame,       kQuestions,  true,  true,  false, false,  true,   false, kNothing,    1},
    {gsLevelStart,        kNone,       false, false, true,  true,   false,  false, kNothing,    0},
    {gsPlaying,           kNone,       false, false, true,  true,   false,  true,  kLeaveLevel, 0},
    {gsPaused,            kNone,       false, false, true,  true,   false,  true,  kLeaveLevel, 0},
    {gsAskExitToMenu,     kQuestions,  true,  false, true,  true,   true,   true,  kNothing,    0},
    {gsGameOver,          kNone,       false, false, true,  false,  false,  false, kNothing,    0},
    {gsNameEntry,         kNameEntry,  true,  false, true,  false,  true,   false, kNothing,    0},
    {gsNameEntryName,     kNameEntry,  true,  false, true,  false,  true,   false, kNothing,    0},
    {gsNameEntryCountry,  kNameEntry,  true,  false, true,  false,  true,   false, kNothing,    0},
    {gsAskSendResult,     kQuestions,  true,  false, true,  false,  true,   false, kNothing,    0},
    // "Please wait..." takes no answer while the result goes; the worker
    // ends with the program, so a restart comes back to the question.
    {gsSending,           kQuestions,  false, false, false, false,  true,   false, kNothing,    0},
    {gsSendFailed,        kQuestions,  true,  false, true,  false,  true,   false, kNothing,    0},
}};
// clang-format on

}  // namespace

// Searches by the code stored in each row instead of indexing with it, so rows may be reordered as
// long as the main menu's stays first: front() is the fallback. The returned reference points into
// a static table and stays valid.
const StateRow& RowOf(std::uint8_t state) {
  const auto row = std::ranges::find(kRows, state, &StateRow::state);
  return row != kRows.end() ? *row : kRows.front();
}

// Without the early return, kNone would match the row of gsPlaying, which has no screen to show.
// The gsHelp row answers true for kHelp and kMainMenu, the gsAskExitToMenu row for kQuestions
// alone.
bool ShowsScreen(const StateRow& row, StateScreenKind kind) {
  if (kind == StateScreenKind::kNone) return false;
  return row.screen == kind || (kind == StateScreenKind::kMainMenu && row.mainMenuUnder);
}

// Gives false for gsSending but true for gsAskSendResult, so Restarts::PrepareRestart passes the
// state through ResumedState before asking.
bool LevelRunsIn(std::uint8_t state) {
  return RowOf(state).levelRuns;
}

// gsGameOver is added by hand because its row has no level sprites; levelRuns would not do
// instead, as it is also true in the name entry.
bool GamePlayedIn(std::uint8_t state) {
  return RowOf(state).levelSprites || state == gsGameOver;
}
