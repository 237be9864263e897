/*
 * Checks a state byte against the list of known codes and maps a saved state to the one to resume.
 */
#include "game/game_state.h"

#include <algorithm>
#include <array>

namespace {

// The codes have gaps (5, 13, 16), so a range test would not do; a new code must be listed here
// too.
constexpr std::array<std::uint8_t, 19> kAllStates = {
    gsPlaying,         gsMainMenu,       gsOptions,          gsHelp,
    gsOptionsCountry,  gsOptionsBossKey, gsAskExitGame,      gsRecords,
    gsAskClearRecords, gsPaused,         gsAskExitToMenu,    gsLevelStart,
    gsNameEntry,       gsNameEntryName,  gsNameEntryCountry, gsAskSendResult,
    gsGameOver,        gsSending,        gsSendFailed};

}  // namespace

bool IsGameState(std::uint8_t state) {
  return std::ranges::find(kAllStates, state) != kAllStates.end();
}

// Does no checking: an unknown byte such as 5 comes back unchanged.
std::uint8_t ResumedState(std::uint8_t state) {
  if (state == gsSending) return gsAskSendResult;
  return state;
}
