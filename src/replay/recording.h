// A game as it was played, kept so that it can be watched again and checked
// by the score server: the random seeds the game was started with and, for
// every logic frame, exactly what the rules saw (the keys held, the keys and
// buttons clicked, the pointer and the frame's millisecond tick). Playing the
// frames back into a program seeded the same way plays the same game.
//
// The file is our own compact binary format (see README, Developers). Its
// bytes are read as hostile: every count is bounded before anything is
// allocated, and a file that cannot be played says why in one line.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/game_folders.h"
#include "engine/input_queue.h"
#include "engine/paths.h"

namespace replay {

// The file starts with these four bytes, then the format version.
constexpr std::uint8_t kRecordingMagic[4] = {'T', 'v', 'x', 'R'};
constexpr std::uint32_t kRecordingFormat = 1;

// The longest game a recording may claim: three hours of logic frames. A
// longer claim is refused before a frame is read.
constexpr std::uint32_t kFramesPerSecond = 75;
constexpr std::uint32_t kMaxRecordedFrames = 3 * 60 * 60 * kFramesPerSecond;
// A restart of the program mid-game reseeds the generator; far more than a
// player ever restarts in one game.
constexpr std::uint32_t kMaxSeedEvents = 4096;
constexpr std::size_t kMaxVersionLength = 64;
// Far above what three hours of frantic play encode to.
constexpr std::size_t kMaxRecordingBytes = 16u << 20;

// What the rules saw in one logic frame. The keys are kept as bits (a frame
// is then under 100 bytes instead of 530), so that three hours of frames fit
// in memory comfortably; Input() gives them back as the engine hands them out.
struct RecordedFrame {
  std::uint32_t tickMs = 0;
  std::bitset<engine::FrameInput::kKeyCount> keysHeld;
  std::bitset<engine::FrameInput::kKeyCount> keysClicked;
  std::bitset<engine::FrameInput::kButtonCount> buttonsClicked;
  float pointerX = 0;
  float pointerY = 0;

  static RecordedFrame Of(std::uint32_t tickMs, const engine::FrameInput& input, float pointerX,
                          float pointerY);
  engine::FrameInput Input() const;
  // The pointer compares by its bits, so that -0 and 0 stay apart.
  bool operator==(const RecordedFrame& other) const;
};

// The game's generator is always seeded from a 32-bit number (at the start
// and again when a restarted program goes on with the game), so that number
// is the generator's whole state: the frame it was seeded before and the seed.
struct SeedEvent {
  std::uint32_t frame = 0;
  std::uint32_t seed = 0;
  bool operator==(const SeedEvent&) const = default;
};

struct Recording {
  std::string version;  // the program's version that played the game
  std::vector<SeedEvent> seeds;
  std::vector<RecordedFrame> frames;
  bool operator==(const Recording&) const = default;
};

// The file's bytes. Any recording is written, even one the reader would
// refuse (ticks going backwards, no seed), so that tests can build such files.
std::vector<std::uint8_t> EncodeRecording(const Recording& recording);

// A recording that can be played, or the reason why not.
struct DecodedRecording {
  std::optional<Recording> recording;
  std::string problem;  // one line; empty when `recording` holds
};

// Refuses anything but a whole, well-formed recording the game can play:
// the first seed at frame 0, seeds in order and within the frames, at most
// kMaxRecordedFrames frames, ticks that never go backwards, a pointer that
// is a number, and not one byte more than the frames.
DecodedRecording DecodeRecording(std::span<const std::uint8_t> bytes);

// Writes the recording whole to `gamePath` (below the player's folder unless
// absolute), through a temporary file beside it that is flushed and renamed.
bool SaveRecording(const std::string& gamePath, const Recording& recording);
// Reads and decodes the file; a missing, unreadable or oversized file is a
// problem like a damaged one.
DecodedRecording LoadRecording(const std::string& gamePath,
                               engine::FileHome home = engine::FileHome::kSaves);

}  // namespace replay
