// What runs in each frame: one byte, and only these codes.
#pragma once

#include <cstdint>

enum GameStateCode : std::uint8_t {
  gsPlaying = 2,
  gsMainMenu = 3,
  gsOptions = 4,
  gsHelp = 6,
  gsOptionsCountry = 7,
  gsOptionsBossKey = 8,
  gsAskExitGame = 9,
  gsRecords = 10,
  gsAskClearRecords = 11,
  gsPaused = 12,
  gsAskExitToMenu = 14,
  gsLevelStart = 15,
  gsNameEntry = 17,
  gsNameEntryName = 18,
  gsNameEntryCountry = 19,
  gsAskSendResult = 22,
  gsGameOver = 23,
  gsSending = 24,
  gsSendFailed = 25,
};

// Whether `state` is one of the codes above.
bool IsGameState(std::uint8_t state);

// The state a restarted program comes back in for the state it left. The
// wait while a result is sent comes back as the question before it: the
// worker sending it ends with the program, and nothing would end the wait.
std::uint8_t ResumedState(std::uint8_t state);
