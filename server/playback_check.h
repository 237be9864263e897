// What the server makes of a game's recording: the fingerprint that names
// the game whatever program version played it, the time its playback may
// take, and the verdict on what the playback program printed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "limited_child.h"

// The SHA-256 (lowercase hex) of the recording with its version left out,
// or nothing with `problem` set when the bytes are not a playable recording.
// `frames` receives its number of frames.
std::optional<std::string> RecordingFingerprint(std::span<const std::uint8_t> bytes,
                                                std::string* problem = nullptr,
                                                std::uint32_t* frames = nullptr);

struct PlaybackLimits {
  // The playback runs at least this many times faster than the game did.
  int speedUp = 300;
  // CPU seconds on top of the frames' share (starting the program, loading
  // the levels), and the most any playback gets.
  int fixedCpuSeconds = 10;
  int maxCpuSeconds = 120;
  std::uint64_t addressSpaceBytes = 2ull << 30;
  // The clock may run this many times the CPU time, plus the slack: a
  // loaded machine shares its cores.
  int wallPerCpu = 3;
  int wallSlackSeconds = 10;
  std::size_t maxOutput = 4096;
};

// The child's limits for a recording of `frames` logic frames.
ChildLimits PlaybackChildLimits(std::uint32_t frames, const PlaybackLimits& limits);

struct PlaybackVerdict {
  bool verified = false;
  // "level 4 score 5230" when verified, else why not.
  std::string reason;
};

// Verified only when the program ended well and printed exactly one line
// "level L score S frames F" with S the submitted score.
PlaybackVerdict JudgePlayback(const ChildResult& result, std::int32_t submittedScore);
