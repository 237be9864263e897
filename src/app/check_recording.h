// Checks a recorded game: plays it headless, as fast as the machine
// allows, with the game's own pictures and sounds, and says the level and
// score it reaches or the frame at which it stopped being playable. What
// the programs write during the playback goes into a temporary folder that
// is removed afterwards, never into the game's folders.
#pragma once

#include <cstdint>
#include <string>

#include "replay/recording.h"

struct RecordingCheck {
  bool playable = false;
  std::int32_t level = 0;
  std::int32_t score = 0;
  std::uint32_t frames = 0;  // played: all of them, or up to the problem
  bool gameOver = false;     // the game ended within the recording
  std::string problem;       // one line, when not playable
};

// `assets` holds the game's data/ and sound/.
RecordingCheck CheckRecording(const replay::Recording& recording, const std::string& assets);

// The processor seconds a check of `frames` frames may take at most: far
// more than the game needs at 300 times real time, far less than a hostile
// recording would like.
std::uint32_t CheckSecondsFor(std::uint32_t frames);
