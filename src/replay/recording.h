// A game as it was played, kept so that it can be watched again and checked
// by the score server: where the program stood at NEW GAME (its settings,
// its random generator, the engine's counters) and, for every logic frame,
// exactly what the rules saw (the keys held, the keys and buttons clicked,
// the pointer, the window's events and the frame's millisecond tick), and
// the seed of every program that went on with the game after a restart.
// Playing the frames back into a program started the same way plays the
// same game.
//
// The file is our own compact binary format (see README, Developers). Its
// bytes are read as hostile: every count is bounded before anything is
// allocated, and a file that cannot be played says why in one line.
#pragma once

#include <array>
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
constexpr std::uint32_t kRecordingFormat = 2;

// The longest game a recording may claim: three hours of logic frames. A
// longer claim is refused before a frame is read.
constexpr std::uint32_t kFramesPerSecond = 75;
constexpr std::uint32_t kMaxRecordedFrames = 3 * 60 * 60 * kFramesPerSecond;
// A restart of the program mid-game reseeds the generator; far more than a
// player ever restarts in one game.
constexpr std::uint32_t kMaxSeedEvents = 4096;
constexpr std::size_t kMaxVersionLength = 64;
// The menus draw a few numbers a second from the game's generator before
// NEW GAME; a player who left the menus running for years draws fewer than
// this. Catching up with a claim costs the checker a few nanoseconds a draw.
constexpr std::uint64_t kMaxDrawsBeforeGame = std::uint64_t{1} << 28;
// The window's events a frame may carry: more than a window manager sends.
constexpr std::size_t kMaxWindowEventsPerFrame = 16;
// The engine's handles count up from 1 through a program's life; a program
// that reached this many would have run for centuries.
constexpr std::uint32_t kMaxNextHandle = std::uint32_t{1} << 30;
// The main menu's items.
constexpr std::uint8_t kMenuItems = 8;
// A notice to the player shows for three seconds and is one line.
constexpr std::uint32_t kMaxNoticeFrames = 3 * kFramesPerSecond;
constexpr std::size_t kMaxNoticeLength = 256;
// The bytes of the settings file the game kept at NEW GAME.
constexpr std::size_t kSettingsBytes = 20;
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
  bool pointerInWindow = true;
  // The window's events handed to the game before the frame, in order
  // (engine::WindowEvent's values).
  std::vector<std::uint8_t> windowEvents;

  static RecordedFrame Of(std::uint32_t tickMs, const engine::FrameInput& input, float pointerX,
                          float pointerY);
  engine::FrameInput Input() const;
  // The pointer compares by its bits, so that -0 and 0 stay apart.
  bool operator==(const RecordedFrame& other) const;
};

// A program's generator is seeded once, from a 32-bit number, so that
// number and the count of numbers drawn since are its whole state. The
// first event is the program the game began in, at NEW GAME (the menus had
// drawn before); every later one is a program that went on with the game
// after a restart, from the frame it played first.
struct SeedEvent {
  std::uint32_t frame = 0;
  std::uint32_t seed = 0;
  std::uint64_t draws = 0;
  bool operator==(const SeedEvent&) const = default;
};

// What else the program had reached at the start of the frame in which
// NEW GAME was chosen; that frame is played from the main menu again. The
// settings decide what the boss key and the window's events do; the main
// menu's highlighted item and the last place the pointer was seen at
// decide what that frame's keys and pointer choose, and the questions'
// highlighted answer what Enter answers in the game. The engine's next
// handle, the particles' generator word and the notice still showing only
// make a watched game draw the very sprites, sparks and words the player
// saw.
struct GameStart {
  std::array<std::uint8_t, kSettingsBytes> settings{};
  std::uint8_t menuItem = 1;  // 1 (NEW GAME) to kMenuItems
  // The answer a question highlights when it is asked: the last one chosen
  // (1 yes, 2 no). Enter on "Exit To Menu?" during the game chooses it.
  std::uint8_t questionAnswer = 1;
  double lastPointerX = 0;  // screen units, as the menus saw it
  double lastPointerY = 0;
  std::uint32_t nextHandle = 1;
  std::uint32_t particleWord = 0;
  std::string notice;
  std::uint32_t noticeFrames = 0;
  bool operator==(const GameStart&) const = default;
};

struct Recording {
  std::string version;  // the program's version that played the game
  std::vector<SeedEvent> seeds;
  std::vector<RecordedFrame> frames;
  GameStart start;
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
// kMaxDrawsBeforeGame draws, at most kMaxRecordedFrames frames, ticks that
// never go backwards, a pointer that is a number, window events the engine
// knows, and not one byte more than the frames.
DecodedRecording DecodeRecording(std::span<const std::uint8_t> bytes);

// Writes the recording whole to `gamePath` (below the player's folder unless
// absolute), through a temporary file beside it that is flushed and renamed.
bool SaveRecording(const std::string& gamePath, const Recording& recording);
// Reads and decodes the file; a missing, unreadable or oversized file is a
// problem like a damaged one.
DecodedRecording LoadRecording(const std::string& gamePath,
                               engine::FileHome home = engine::FileHome::kSaves);

}  // namespace replay
