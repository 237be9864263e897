/*
 * Checks the recording format from both sides: recordings built in memory must come through
 * EncodeRecording and DecodeRecording unchanged, and bytes put together by hand must be refused
 * with a reason. Quiet makes the base that the round-trip cases alter. Opening, Seed, Start and
 * StartWithRestart lay down a file's bytes in order, and a damaged case appends its frame records
 * to them. Two base tests prove those starts readable, since a refusal could otherwise have
 * another cause. Further tests bound the encoded size, save and load files, and cut a recording
 * short at each length.
 */
#include "replay/recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/keys.h"
#include "support/headless_world.h"

namespace {

using replay::DecodeRecording;
using replay::EncodeRecording;
using replay::RecordedFrame;
using replay::Recording;

using Bytes = std::vector<std::uint8_t>;

// The tick of frame `index` on a steady 75 Hz clock started at `start`.
std::uint32_t SteadyTick(std::uint32_t start, std::uint32_t index) {
  // Multiplying before dividing keeps the rounding from adding up: frames 0 to 3 fall at 0, 13, 26
  // and 40 ms after the start. The product is made in 64 bits because index * 1000 would overflow
  // 32 bits from frame 4,294,968 on.
  return start + static_cast<std::uint32_t>(std::uint64_t{index} * 1000 / 75);
}

// `count` frames with nothing pressed, on a steady clock, seeded once.
Recording Quiet(std::uint32_t count, std::uint32_t start = 4321) {
  Recording recording{"1.0.0", {{0, 0xC0FFEEu, 0}}, {}, {}};
  for (std::uint32_t i = 0; i < count; ++i) {
    RecordedFrame frame;
    frame.tickMs = SteadyTick(start, i);
    recording.frames.push_back(frame);
  }
  return recording;
}

// A case's words as a test name.
std::string CaseName(const char* words) {
  std::string name;
  for (const char* c = words; *c; ++c) {
    // GoogleTest takes only letters, digits and underscores in the name of a parameterised test,
    // and each name once, so case texts must not differ in punctuation alone. The cast is needed
    // because isalnum is undefined for a negative char.
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  }
  return name;
}

struct RoundTripCase {
  const char* name;
  std::function<Recording()> make;
};

// Each case starts from a quiet recording and changes what its name says, often up to the limit
// the decoder still takes. Several of the same limits plus one are refused in kDamaged.
const RoundTripCase kRoundTrips[] = {
    {"a game with no frame yet", [] { return Quiet(0); }},
    {"a game where nothing is pressed", [] { return Quiet(1000); }},
    {"a game that starts at tick zero", [] { return Quiet(10, 0); }},
    {"no program version",
     [] {
       Recording r = Quiet(3);
       r.version.clear();
       return r;
     }},
    {"the longest program version",
     [] {
       Recording r = Quiet(3);
       r.version = std::string(replay::kMaxVersionLength, '~');
       return r;
     }},
    {"every key held, then clicked, then let go",
     [] {
       Recording r = Quiet(6);
       // Frame 1 has keys held without a click, frame 2 has both, and frame 3 has clicks without
       // holding: the two sets are independent, and neither may be worked out from the other.
       r.frames[1].keysHeld.set();
       r.frames[2].keysHeld.set();
       r.frames[2].keysClicked.set();
       r.frames[3].keysClicked.set();
       return r;
     }},
    {"arrows held across quiet frames",
     [] {
       Recording r = Quiet(400);
       for (std::uint32_t i = 50; i < 300; ++i) r.frames[i].keysHeld.set(keys::kRight);
       for (std::uint32_t i = 100; i < 350; ++i) r.frames[i].keysHeld.set(keys::kLeft);
       r.frames[50].keysClicked.set(keys::kRight);
       r.frames[100].keysClicked.set(keys::kLeft);
       return r;
     }},
    {"the lowest and highest key codes",
     [] {
       Recording r = Quiet(4);
       r.frames[1].keysHeld.set(0);
       r.frames[1].keysHeld.set(255);
       r.frames[2].keysClicked.set(0);
       r.frames[3].keysClicked.set(255);
       return r;
     }},
    {"every mix of mouse buttons clicked",
     [] {
       Recording r = Quiet(8);
       // The number is used as the button set: 5 is buttons 0 and 2, and 0 to 7 covers the three
       // buttons' eight mixes.
       for (std::uint32_t i = 0; i < 8; ++i) r.frames[i].buttonsClicked = i;
       return r;
     }},
    {"pointer moves, to odd numbers too",
     [] {
       Recording r = Quiet(7);
       // Values that arithmetic or a text form could easily change: minus zero, the smallest
       // denormal, the largest float. Y takes the list backwards, so the two coordinates differ
       // except in the middle frame.
       const float places[] = {0.5f,   -0.0f,
                               3.25f,  std::numeric_limits<float>::denorm_min(),
                               -1e30f, std::numeric_limits<float>::max(),
                               0.0f};
       for (std::uint32_t i = 0; i < 7; ++i) {
         r.frames[i].pointerX = places[i];
         r.frames[i].pointerY = places[6 - i];
       }
       return r;
     }},
    {"a restart reseeds the game several times",
     [] {
       Recording r = Quiet(600);
       // Neighbouring frames 10 and 11 may both be reseeded, and so may frame 600, one past the
       // last of the 600 frames: a restart after which no frame was played. A seed beyond that is
       // refused in kDamaged.
       r.seeds = {{0, 1}, {10, 0}, {11, 0xFFFFFFFFu}, {599, 7}, {600, 8}};
       return r;
     }},
    {"ticks that stand still, jump and drift",
     [] {
       Recording r = Quiet(300);
       r.frames[20].tickMs = r.frames[19].tickMs;  // two frames in one display frame
       for (std::uint32_t i = 21; i < 300; ++i) r.frames[i].tickMs += 3'600'000;  // a stall
       // Frame 150 now comes 15 ms after the one before instead of 14, and the frames after it
       // stay 1 ms off the steady clock.
       for (std::uint32_t i = 150; i < 300; ++i) r.frames[i].tickMs += 1;  // off the clock's phase
       return r;
     }},
    {"ticks at the end of the clock's range",
     [] {
       Recording r = Quiet(2);
       r.frames[0].tickMs = std::numeric_limits<std::uint32_t>::max() - 1;
       r.frames[1].tickMs = std::numeric_limits<std::uint32_t>::max();
       return r;
     }},
    {"every window event, several in a frame",
     [] {
       Recording r = Quiet(20);
       r.frames[0].windowEvents = {0};
       r.frames[3].windowEvents = {0, 1, 2, 3, 4, 5};
       // The order within a frame counts, so the same six events are given both ways round; frame
       // 5 repeats one, which must not be merged.
       r.frames[4].windowEvents = {5, 4, 3, 2, 1, 0};
       r.frames[5].windowEvents = {1, 1};
       r.frames[9].windowEvents = {2};
       r.frames[10].windowEvents = {3};
       r.frames[19].windowEvents = {4};
       return r;
     }},
    {"the most window events a frame gets",
     [] {
       Recording r = Quiet(3);
       for (std::size_t i = 0; i < replay::kMaxWindowEventsPerFrame; ++i) {
         r.frames[1].windowEvents.push_back(static_cast<std::uint8_t>(i % 6));
       }
       return r;
     }},
    {"the pointer leaves the window and comes back",
     [] {
       Recording r = Quiet(600);
       // Together with the line below, the pointer is out from 100 to 399, in at 400, out at 401
       // and in again at 402, so the flag changes on neighbouring frames.
       for (std::uint32_t i = 100; i < 400; ++i) r.frames[i].pointerInWindow = false;
       r.frames[401].pointerInWindow = false;  // out for one frame only
       r.frames[100].pointerX = -3;
       r.frames[100].windowEvents = {1};
       r.frames[400].windowEvents = {0};
       return r;
     }},
    {"the pointer outside the window from the first frame",
     [] {
       Recording r = Quiet(300);
       for (RecordedFrame& frame : r.frames) frame.pointerInWindow = false;
       return r;
     }},
    {"every part of a frame at once",
     [] {
       Recording r = Quiet(3);
       RecordedFrame& frame = r.frames[1];
       frame.tickMs += 500;
       frame.buttonsClicked.set();
       frame.keysHeld.set(keys::kUp);
       frame.keysClicked.set(keys::kUp);
       frame.keysClicked.set(keys::kSpace);
       frame.pointerX = 17.25f;
       frame.pointerY = -4.5f;
       frame.pointerInWindow = false;
       frame.windowEvents = {1, 0, 5};
       // A copy of the full frame, 13 ms on: the clicks and window events happen again, although
       // the held keys and the pointer have not changed.
       r.frames[2] = frame;
       r.frames[2].tickMs += 13;
       return r;
     }},
    {"draws before the game at their bounds",
     [] {
       Recording r = Quiet(30);
       // The draw counts cover the limit, 0, 1 and 127, the largest that fits one byte as
       // PutVarint writes numbers. The seed at frame 30 again stands one past the last frame.
       r.seeds = {{0, 1, replay::kMaxDrawsBeforeGame}, {10, 2, 0}, {20, 3, 1}, {30, 4, 127}};
       return r;
     }},
    {"the main menu, the questions and the pointer as the frame began",
     [] {
       Recording r = Quiet(2);
       r.start.menuItem = replay::kMenuItems;
       r.start.questionAnswer = 2;
       r.start.lastPointerX = -0.0;
       r.start.lastPointerY = std::numeric_limits<double>::max();
       return r;
     }},
    {"a notice still showing, of the longest length and time",
     [] {
       Recording r = Quiet(2);
       r.start.notice = std::string(replay::kMaxNoticeLength, '~');
       r.start.noticeFrames = replay::kMaxNoticeFrames;
       return r;
     }},
    {"the lowest settings, handle and particle word",
     [] {
       Recording r = Quiet(5);
       r.start.settings.fill(0);
       r.start.nextHandle = 1;
       r.start.particleWord = 0;
       return r;
     }},
    {"the highest settings, handle and particle word",
     [] {
       Recording r = Quiet(5);
       r.start.settings.fill(0xFF);
       r.start.nextHandle = replay::kMaxNextHandle;
       r.start.particleWord = 0xFFFFFFFFu;
       return r;
     }},
    {"settings that differ byte by byte",
     [] {
       Recording r = Quiet(5);
       for (std::size_t i = 0; i < r.start.settings.size(); ++i) {
         // 37 is odd, so i * 37 + 1 repeats in a byte only after 256 steps: 1, 38, 75 and so on. A
         // byte put in the wrong place therefore shows.
         r.start.settings[i] = static_cast<std::uint8_t>(i * 37 + 1);
       }
       r.start.nextHandle = 0x12345;
       r.start.particleWord = 0x89ABCDEFu;
       return r;
     }},
    {"a restarted program's clock starting again",
     [] {
       Recording r = Quiet(200, 90000);
       // A tick may go back only at a restart's seed. Frame 49 is at 90653 and frame 50 at 2000;
       // frame 119 is at 2920 and frame 120 at 0.
       r.seeds = {{0, 1}, {50, 2, 40}, {120, 3, 7}};
       for (std::uint32_t i = 50; i < 200; ++i) r.frames[i].tickMs = SteadyTick(2000, i - 50);
       // Overwrites the tail that the loop above has just filled, so it must come second.
       for (std::uint32_t i = 120; i < 200; ++i) r.frames[i].tickMs = SteadyTick(0, i - 120);
       return r;
     }},
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
  *os << c.name;
}

class RecordingRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RecordingRoundTrip, ReadsBackTheSameGame) {
  const Recording recording = GetParam().make();
  const replay::DecodedRecording decoded = DecodeRecording(EncodeRecording(recording));
  ASSERT_TRUE(decoded.recording) << decoded.problem;
  EXPECT_EQ(decoded.problem, "");
  EXPECT_EQ(*decoded.recording, recording);
}

INSTANTIATE_TEST_SUITE_P(Recording, RecordingRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(RecordingFrame, GivesBackTheInputTheFrameSaw) {
  engine::FrameInput input;
  input.keyDown[keys::kRight] = true;
  input.keyDown[keys::kLeftCtrl] = true;
  input.keyClick[keys::kLeftCtrl] = true;
  input.keyClick[255] = true;
  input.buttonClick[2] = true;
  const RecordedFrame frame = RecordedFrame::Of(1234, input, 1.5f, -2.5f);
  EXPECT_EQ(frame.tickMs, 1234u);
  EXPECT_EQ(frame.pointerX, 1.5f);
  EXPECT_EQ(frame.pointerY, -2.5f);
  const engine::FrameInput back = frame.Input();
  EXPECT_EQ(back.keyDown, input.keyDown);
  EXPECT_EQ(back.keyClick, input.keyClick);
  EXPECT_EQ(back.buttonClick, input.buttonClick);
}

TEST(RecordingFrame, TellsPointerZeroFromMinusZero) {
  RecordedFrame a;
  RecordedFrame b;
  b.pointerX = -0.0f;
  // Compared as numbers the two zeros are equal, so the frames' comparison has to look closer.
  // Without that the round-trip tests could not notice a lost sign.
  EXPECT_FALSE(a == b);
}

// Hand-built files: the start of a recording of `frames` frames, seeded once
// at frame 0, for the frame records to follow.
void PutVarint(Bytes& bytes, std::uint64_t value) {
  // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
  // 0x02, and 0 is a single zero byte.
  while (value >= 0x80) {
    bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  bytes.push_back(static_cast<std::uint8_t>(value));
}

Bytes Join(Bytes bytes, const Bytes& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
  return bytes;
}

// The settings bytes the hand-built files carry: each one different, so that
// a reader that dropped or moved one would be caught.
Bytes HandBuiltSettings() {
  Bytes settings;
  for (std::uint8_t i = 0; i < replay::kSettingsBytes; ++i) settings.push_back(0xA0 + i);
  return settings;
}

Bytes DoubleBytes(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  Bytes bytes;
  // Lowest byte first on any machine: 1.5 is six zero bytes, then 0xF8 and 0x3F.
  for (int shift = 0; shift < 64; shift += 8)
    bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
  return bytes;
}

// What the hand-built files say the program had reached at NEW GAME.
struct StartBytes {
  // The defaults form a valid start, and a damaged case overrides one field by name and leaves the
  // rest good.
  std::uint8_t menuItem = 1;
  std::uint8_t questionAnswer = 2;
  double lastPointerX = 1.5;
  double lastPointerY = -2.25;
  std::uint64_t nextHandle = 300;
  std::string notice = "Hi!";
  std::uint64_t noticeFrames = 100;
};

// The magic, the format, a program version of "v" and what the program had
// reached at NEW GAME (the particles' word is 0x04030201), for the seeds to
// follow.
Bytes Opening(const StartBytes& start = {}) {
  // After the magic come the format, 2, the length of the version, 1, and its letter. The number
  // of settings bytes is fixed, so no length goes before them.
  Bytes bytes = Join({'T', 'v', 'x', 'R', 2, 1, 'v'}, HandBuiltSettings());
  bytes.push_back(start.menuItem);
  bytes.push_back(start.questionAnswer);
  bytes = Join(Join(bytes, DoubleBytes(start.lastPointerX)), DoubleBytes(start.lastPointerY));
  PutVarint(bytes, start.nextHandle);
  bytes = Join(bytes, {1, 2, 3, 4});
  PutVarint(bytes, start.notice.size());
  bytes.insert(bytes.end(), start.notice.begin(), start.notice.end());
  PutVarint(bytes, start.noticeFrames);
  return bytes;
}

// One seed: its frame, the seed 9999 (four bytes) and the draws before it.
Bytes Seed(std::uint64_t frame, std::uint64_t draws = 0) {
  Bytes bytes;
  PutVarint(bytes, frame);
  bytes.insert(bytes.end(), {9, 9, 9, 9});
  PutVarint(bytes, draws);
  return bytes;
}

Bytes Start(std::uint64_t frames) {
  // Seed count, seed, frame count, in that order; the frame records follow directly. The 5 draws
  // give the base test a value other than zero to look for.
  Bytes bytes = Join(Join(Opening(), {1}), Seed(0, 5));
  PutVarint(bytes, frames);
  return bytes;
}

// The start of `frames` frames whose program restarted before frame
// `restart`, so that frame's tick may go back.
Bytes StartWithRestart(std::uint64_t frames, std::uint64_t restart) {
  Bytes bytes = Join(Join(Join(Opening(), {2}), Seed(0)), Seed(restart));
  PutVarint(bytes, frames);
  return bytes;
}

// A frame record's header bits.
constexpr std::uint8_t kButtonsBit = 0x01;
// Each bit says that its part follows in the record, after the tick step. In kFrame, 0x80 sets a
// frame record apart from a run byte: a byte n below 0x80 stands for n + 1 quiet frames.
constexpr std::uint8_t kHeldBit = 0x02;
constexpr std::uint8_t kClickedBit = 0x04;
constexpr std::uint8_t kPointerBit = 0x08;
constexpr std::uint8_t kWindowBit = 0x20;
// A frame record with an explicit tick step (the byte after it) and the
// given bits.
constexpr std::uint8_t kFrame = 0x80 | 0x10;

struct DamagedCase {
  const char* name;
  std::function<Bytes()> bytes;
  const char* problem;  // part of the reason given
};

// A case spoils one thing in bytes that are otherwise good, so the expected reason tells which
// check caught it. In a frame record the tick step follows the header: an even n adds n / 2
// milliseconds to the tick before, an odd n takes off (n + 1) / 2, so 20 is ten forward and 21
// eleven back. The first frame counts from zero.
const DamagedCase kDamaged[] = {
    {"nothing at all", [] { return Bytes{}; }, "cut short"},
    {"another file's magic",
     [] {
       return Join({'P', 'K', 3, 4}, Start(0));
     },
     "wrong magic"},
    {"a later format",
     [] {
       Bytes b = Start(0);
       b[4] = 3;
       return b;
     },
     "recording format 3, this program plays format 2"},
    {"a number that never ends",
     [] {
       // A 64-bit number needs at most ten bytes of seven bits, so eleven bytes that each promise
       // another one are refused.
       return Join({'T', 'v', 'x', 'R'}, Bytes(11, 0xFF));
     },
     "too long"},
    {"a program version too long",
     [] {
       Bytes b = {'T', 'v', 'x', 'R', 2, 65};
       return Join(b, Bytes(65, 'a'));
     },
     "65 characters of program version, more than 64"},
    {"a program version with a line break",
     [] { return Bytes{'T', 'v', 'x', 'R', 2, 2, 'a', '\n'}; }, "not plain text"},
    {"no seed",
     [] {
       return Join(Opening(), {0, 0});
     },
     "no random seed"},
    {"more seeds than any game",
     [] {
       Bytes b = Opening();
       // The count alone is written. It is refused before any seed is read, or the reason would be
       // that the file is cut short.
       PutVarint(b, replay::kMaxSeedEvents + 1);
       return b;
     },
     "4097 random seeds, more than 4096"},
    {"a first seed after the start", [] { return Join(Join(Opening(), {1}), Join(Seed(5), {9})); },
     "first seed is not at the first frame"},
    {"seeds out of order",
     [] { return Join(Join(Join(Join(Opening(), {3}), Seed(0)), Join(Seed(5), Seed(5))), {9}); },
     "seeds are out of order"},
    {"a seed after the last frame",
     [] { return Join(Join(Join(Opening(), {2}), Join(Seed(0), Seed(5))), {4}); },
     "seed comes after the last frame"},
    {"more than three hours of frames", [] { return Start(replay::kMaxRecordedFrames + 1); },
     "810001 frames, more than 810000"},
    {"the most frames a number can claim", [] { return Start(~std::uint64_t{0}); },
     "frames, more than"},
    {"fewer frames than the count", [] { return Join(Start(3), {0x01}); }, "cut short"},
    {"a run past the last frame", [] { return Join(Start(3), {0x03}); },
     "goes past the last frame"},
    {"bytes after the last frame",
     [] {
       // The run byte 0x01 already covers both frames, so the two zero bytes are left over.
       return Join(Start(2), {0x01, 0x00, 0x00});
     },
     "2 bytes follow the last frame"},
    {"a tick that goes backwards",
     [] {
       Recording r = Quiet(3);
       r.frames[2].tickMs = r.frames[1].tickMs - 1;
       return EncodeRecording(r);
     },
     "tick goes backwards"},
    {"a tick past the clock's range",
     [] {
       Bytes b = Start(2);
       b.push_back(kFrame);
       // Doubled because an even step is twice the milliseconds it adds. The first frame lands on
       // the last tick there is, and the 13 ms of the quiet frame go past it.
       PutVarint(b, std::uint64_t{std::numeric_limits<std::uint32_t>::max()} * 2);
       b.push_back(0x00);  // a quiet frame 13 ms later
       return b;
     },
     "past the clock's range"},
    {"an explicit step past the clock's range",
     [] {
       Bytes b = Start(1);
       b.push_back(kFrame);
       PutVarint(b, (std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1) * 2);
       return b;
     },
     "past the clock's range"},
    {"held keys out of order",
     [] {
       // After the step 0 come the count 2 and the key codes, which must rise strictly; the next
       // case shows that an equal neighbour is refused too.
       return Join(Start(1), {kFrame | kHeldBit, 0, 2, 40, 39});
     },
     "keys out of order"},
    {"a key clicked twice",
     [] {
       return Join(Start(1), {kFrame | kClickedBit, 0, 2, 40, 40});
     },
     "keys out of order"},
    {"a change of no key",
     [] {
       return Join(Start(1), {kFrame | kHeldBit, 0, 0});
     },
     "lists no keys"},
    {"more keys than the keyboard has",
     [] {
       // 0x81 0x02 is 1 + 2 * 128 = 257, and no codes follow, so the count itself is refused.
       return Join(Start(1), {kFrame | kClickedBit, 0, 0x81, 0x02});
     },
     "257 keys in one frame, more than 256"},
    {"a pointer that is not a number",
     [] {
       // X is 0x7FC00000 with its lowest byte first, a NaN; Y is zero. The next case puts minus
       // infinity, 0xFF800000, in Y.
       return Join(Start(1), {kFrame | kPointerBit, 0, 0, 0, 0xC0, 0x7F, 0, 0, 0, 0});
     },
     "not a number"},
    {"a pointer off to infinity",
     [] {
       return Join(Start(1), {kFrame | kPointerBit, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF});
     },
     "not a number"},
    {"a file larger than any recording",
     [] { return Join(Start(0), Bytes(replay::kMaxRecordingBytes, 0)); }, "larger than"},
    {"no engine handle yet",
     [] { return Join(Join(Opening({.nextHandle = 0}), {1}), Join(Seed(0), {0})); },
     "handles start at 1"},
    {"no main menu item",
     [] { return Join(Join(Opening({.menuItem = 0}), {1}), Join(Seed(0), {0})); },
     "the main menu has no item 0"},
    {"a main menu item past the last",
     [] {
       return Join(Join(Opening({.menuItem = replay::kMenuItems + 1}), {1}), Join(Seed(0), {0}));
     },
     "the main menu has no item 9"},
    {"a question's answer that is neither yes nor no",
     [] { return Join(Join(Opening({.questionAnswer = 3}), {1}), Join(Seed(0), {0})); },
     "a question has no answer 3"},
    {"a last pointer that is not a number",
     [] {
       return Join(Join(Opening({.lastPointerY = std::numeric_limits<double>::quiet_NaN()}), {1}),
                   Join(Seed(0), {0}));
     },
     "not a number"},
    {"a last pointer off to infinity",
     [] {
       return Join(Join(Opening({.lastPointerX = -std::numeric_limits<double>::infinity()}), {1}),
                   Join(Seed(0), {0}));
     },
     "not a number"},
    {"a notice longer than a line",
     [] {
       return Join(Join(Opening({.notice = std::string(replay::kMaxNoticeLength + 1, 'n')}), {1}),
                   Join(Seed(0), {0}));
     },
     "257 characters of notice, more than 256"},
    {"a notice with a line break",
     [] { return Join(Join(Opening({.notice = "two\nlines"}), {1}), Join(Seed(0), {0})); },
     "the notice is not plain text"},
    {"a notice shown longer than notices are",
     [] {
       return Join(Join(Opening({.noticeFrames = replay::kMaxNoticeFrames + 1}), {1}),
                   Join(Seed(0), {0}));
     },
     "226 frames of notice, more than 225"},
    {"more engine handles than a program reaches",
     [] {
       return Join(Join(Opening({.nextHandle = replay::kMaxNextHandle + 1}), {1}),
                   Join(Seed(0), {0}));
     },
     "1073741825 engine handles before a game, more than 1073741824"},
    {"more draws before the game than the menus make",
     [] { return Join(Join(Opening(), {1}), Join(Seed(0, replay::kMaxDrawsBeforeGame + 1), {0})); },
     "268435457 random numbers drawn before a game, more than 268435456"},
    {"a restarted program claiming too many draws",
     [] {
       // The first seed is good, which shows that the limit on draws holds for a restart's seed
       // too.
       return Join(Join(Opening(), {2}),
                   Join(Join(Seed(0), Seed(1, replay::kMaxDrawsBeforeGame + 1)), {2}));
     },
     "random numbers drawn before a game, more than"},
    {"a click of no button",
     [] {
       return Join(Start(1), {kFrame | kButtonsBit, 0, 0});
     },
     "buttons the pointer does not have"},
    {"a click of a fourth button",
     [] {
       return Join(Start(1), {kFrame | kButtonsBit, 0, 0x08});
     },
     "buttons the pointer does not have"},
    {"a click of the highest button bit",
     [] {
       return Join(Start(1), {kFrame | kButtonsBit, 0, 0x81});
     },
     "buttons the pointer does not have"},
    {"more window events than a frame gets",
     [] {
       return Join(Join(Start(1), {kFrame | kWindowBit, 0, 17}), Bytes(17, 1));
     },
     "17 window events in one frame, more than 16"},
    {"a window event the engine does not send",
     [] {
       // 1 is a known event and 6 the first code past the last, so the second entry is the one
       // refused.
       return Join(Start(1), {kFrame | kWindowBit, 0, 2, 1, 6});
     },
     "window event the game does not know"},
    {"a window event byte far out of range",
     [] {
       return Join(Start(1), {kFrame | kWindowBit, 0, 1, 0xFF});
     },
     "window event the game does not know"},
    {"window events announced but none listed",
     [] {
       return Join(Start(1), {kFrame | kWindowBit, 0, 0});
     },
     "lists no window event"},
    {"window events cut short",
     [] {
       return Join(Start(1), {kFrame | kWindowBit, 0, 3, 0, 1});
     },
     "cut short"},
    {"a tick that goes backwards on the first frame",
     [] {
       // The step of -1 starts from zero. The seed at frame 0 is no restart, so it gives no leave
       // to go back.
       return Join(Start(1), {kFrame, 1});
     },
     "tick goes backwards"},
    {"a tick that goes backwards with a restart elsewhere",
     [] {
       // Ticks 10, 10 and 9: the restart is at frame 1, but the step back comes at frame 2.
       return Join(StartWithRestart(3, 1), {kFrame, 20, kFrame, 0, kFrame, 1});
     },
     "tick goes backwards"},
    {"a tick that goes backwards the frame after a restart",
     [] {
       // Ticks 10, 9 and 8: the first step back falls on the restart and is taken, the second is
       // refused.
       return Join(StartWithRestart(3, 1), {kFrame, 20, kFrame, 1, kFrame, 1});
     },
     "tick goes backwards"},
    {"a tick that goes backwards the frame before a restart",
     [] {
       // Ticks 10 and 9: the restart at frame 2 comes too late to allow it.
       return Join(StartWithRestart(3, 2), {kFrame, 20, kFrame, 1, kFrame, 1});
     },
     "tick goes backwards"},
    {"a restart's tick going back below zero",
     [] {
       // Ten milliseconds, then eleven back.
       return Join(StartWithRestart(2, 1), {kFrame, 20, kFrame, 21});
     },
     "past the clock's range"},
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedRecording : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedRecording, IsRefusedWithItsReason) {
  const replay::DecodedRecording decoded = DecodeRecording(GetParam().bytes());
  EXPECT_FALSE(decoded.recording);
  EXPECT_NE(decoded.problem.find(GetParam().problem), std::string::npos) << decoded.problem;
  EXPECT_EQ(decoded.problem.find('\n'), std::string::npos) << "one line";
}

INSTANTIATE_TEST_SUITE_P(Recording, DamagedRecording, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return CaseName(info.param.name); });

// The hand-built start above is itself a good recording, so that each case
// is refused for its own damage only.
TEST(DamagedRecordingBase, TheHandBuiltStartReadsWhenWhole) {
  // The record sets the first tick to 0, and the run byte 0x00 adds one quiet frame 13 ms later.
  const replay::DecodedRecording decoded = DecodeRecording(Join(Start(2), {kFrame, 0, 0x00}));
  ASSERT_TRUE(decoded.recording) << decoded.problem;
  EXPECT_EQ(decoded.recording->version, "v");
  const Bytes settings = HandBuiltSettings();
  EXPECT_TRUE(std::equal(settings.begin(), settings.end(),
                         decoded.recording->start.settings.begin(),
                         decoded.recording->start.settings.end()));
  EXPECT_EQ(decoded.recording->start.menuItem, 1);
  EXPECT_EQ(decoded.recording->start.questionAnswer, 2);
  EXPECT_EQ(decoded.recording->start.lastPointerX, 1.5);
  EXPECT_EQ(decoded.recording->start.lastPointerY, -2.25);
  EXPECT_EQ(decoded.recording->start.nextHandle, 300u);
  EXPECT_EQ(decoded.recording->start.particleWord, 0x04030201u);
  EXPECT_EQ(decoded.recording->start.notice, "Hi!");
  EXPECT_EQ(decoded.recording->start.noticeFrames, 100u);
  ASSERT_EQ(decoded.recording->seeds.size(), 1u);
  EXPECT_EQ(decoded.recording->seeds[0], (replay::SeedEvent{0, 0x09090909u, 5}));
  ASSERT_EQ(decoded.recording->frames.size(), 2u);
  EXPECT_EQ(decoded.recording->frames[1].tickMs, 13u);
}

// The same for the start with a restart: a tick that goes back to zero on
// the restarted program's first frame is taken.
TEST(DamagedRecordingBase, TheHandBuiltRestartReadsWhenWhole) {
  // 20 moves the clock 10 ms on, 19 takes it 10 back to zero at the restart, and 0x00 adds a quiet
  // frame at 13.
  const replay::DecodedRecording decoded =
      DecodeRecording(Join(StartWithRestart(3, 1), {kFrame, 20, kFrame, 19, 0x00}));
  ASSERT_TRUE(decoded.recording) << decoded.problem;
  ASSERT_EQ(decoded.recording->seeds.size(), 2u);
  EXPECT_EQ(decoded.recording->seeds[1].frame, 1u);
  ASSERT_EQ(decoded.recording->frames.size(), 3u);
  EXPECT_EQ(decoded.recording->frames[0].tickMs, 10u);
  EXPECT_EQ(decoded.recording->frames[1].tickMs, 0u);
  EXPECT_EQ(decoded.recording->frames[2].tickMs, 13u);
}

// A realistic five-minute game: the tick on a steady 75 Hz clock, a player
// pressing and letting go of a few keys a second, clicking now and then and
// moving the pointer a little, switching to another window now and then
// (the focus lost, the pointer gone, both back a few seconds later), and
// one restart.
Recording FiveMinuteGame() {
  constexpr std::uint32_t kFrames = 5 * 60 * 75;
  Recording recording = Quiet(kFrames, 987654);
  // The restart falls at frame 11250 of 22500, yet the clock keeps its course, as a seed allows a
  // step back without requiring one.
  recording.seeds.push_back({kFrames / 2, 0x5EED, 4711});
  recording.start.settings.fill(1);
  recording.start.nextHandle = 20'000;
  recording.start.particleWord = 0xDEADBEEFu;
  const auto focusLost = static_cast<std::uint8_t>(engine::WindowEvent::kFocusLost);
  const auto focusGained = static_cast<std::uint8_t>(engine::WindowEvent::kFocusGained);
  for (const std::uint32_t away : {40u * 75, 130u * 75, 250u * 75}) {
    recording.frames[away].windowEvents = {focusLost};
    recording.frames[away + 4 * 75].windowEvents = {focusGained};
    // The pointer is gone from 2 frames after the focus is lost and back 3 frames before it
    // returns, so the two changes fall on different frames.
    for (std::uint32_t i = away + 2; i < away + 4 * 75 - 3; ++i) {
      recording.frames[i].pointerInWindow = false;
    }
  }
  // The pointer brushing past the window's edge without the focus going.
  for (const std::uint32_t out : {70u * 75, 200u * 75}) {
    for (std::uint32_t i = out; i < out + 40; ++i) recording.frames[i].pointerInWindow = false;
  }
  // The fixed seed gives the same generator output on each run. The standard leaves the
  // distributions' method to the library, so the game and its size may differ from one standard
  // library to another.
  std::mt19937 player(2024);
  const int playKeys[] = {keys::kLeft, keys::kRight,    keys::kUp,
                          keys::kDown, keys::kLeftCtrl, keys::kSpace};
  std::bitset<engine::FrameInput::kKeyCount> held;
  float x = 320;
  float y = 240;
  for (RecordedFrame& frame : recording.frames) {
    // About four presses or releases a second.
    if (std::uniform_int_distribution<int>(0, 74)(player) < 4) {
      const int key = playKeys[std::uniform_int_distribution<int>(0, 5)(player)];
      // A key is pressed if it was up and let go if it was down; only the press counts as a click.
      held.flip(key);
      if (held[key]) frame.keysClicked.set(key);
    }
    // A mouse click every few seconds, the pointer moving about once a second.
    if (std::uniform_int_distribution<int>(0, 299)(player) == 0) frame.buttonsClicked.set(0);
    if (std::uniform_int_distribution<int>(0, 74)(player) == 0) {
      x += std::uniform_real_distribution<float>(-40, 40)(player);
      y += std::uniform_real_distribution<float>(-40, 40)(player);
    }
    frame.keysHeld = held;
    frame.pointerX = x;
    frame.pointerY = y;
  }
  return recording;
}

TEST(RecordingSize, AFiveMinuteGameFitsWellUnder32Kilobytes) {
  const Recording game = FiveMinuteGame();
  const Bytes bytes = EncodeRecording(game);
  ::testing::Test::RecordProperty("five_minute_game_bytes", static_cast<int>(bytes.size()));
  std::cout << "a five-minute game takes " << bytes.size() << " bytes\n";
  // For 22500 frames this allows less than one and a half bytes a frame, which only works while
  // quiet frames share bytes.
  EXPECT_LT(bytes.size(), 32u * 1024);
  const replay::DecodedRecording decoded = DecodeRecording(bytes);
  ASSERT_TRUE(decoded.recording) << decoded.problem;
  EXPECT_EQ(*decoded.recording, game);
}

// 1280 frames from tick 0: the first frame's explicit tick (two bytes), then
// 1279 quiet frames in ten runs, and one more byte for the larger count.
TEST(RecordingSize, QuietFramesOnTheClockCostAByteFor128) {
  // The ten runs are nine of 128 frames and one of 127. The count 1280 takes two bytes where 0
  // takes one.
  EXPECT_EQ(EncodeRecording(Quiet(1280, 0)).size(), EncodeRecording(Quiet(0, 0)).size() + 3 + 10);
}

TEST(RecordingFile, IsSavedWholeAndReadBack) {
  testsupport::TempFolder folder;
  const Recording game = FiveMinuteGame();
  ASSERT_TRUE(replay::SaveRecording("game.rec", game));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "game.rec.tmp"));
  const replay::DecodedRecording loaded = replay::LoadRecording("game.rec");
  ASSERT_TRUE(loaded.recording) << loaded.problem;
  EXPECT_EQ(*loaded.recording, game);
}

TEST(RecordingFile, AMissingOrDamagedFileSaysWhy) {
  testsupport::TempFolder folder;
  EXPECT_NE(replay::LoadRecording("none.rec").problem.find("cannot be read"), std::string::npos);
  Bytes cut = EncodeRecording(Quiet(300));
  cut.pop_back();
  folder.Write("cut.rec", cut);
  const replay::DecodedRecording loaded = replay::LoadRecording("cut.rec");
  EXPECT_FALSE(loaded.recording);
  EXPECT_NE(loaded.problem.find("cut short"), std::string::npos) << loaded.problem;
}

// Every byte of a good recording matters: any shorter start of it is refused.
TEST(DamagedRecordingBase, EveryCutIsRefused) {
  // The game gets a held key, a pointer move, a click, window events, a spell with the pointer
  // outside and a jump of the clock, so that the cuts fall in many kinds of record.
  Recording game = Quiet(400);
  game.seeds.push_back({200, 77});
  game.frames[10].keysHeld.set(keys::kRight);
  game.frames[11].pointerX = 12.5f;
  game.frames[12].buttonsClicked.set(2);
  game.frames[13].windowEvents = {1, 0};
  for (std::size_t i = 14; i < 40; ++i) game.frames[i].pointerInWindow = false;
  for (std::size_t i = 300; i < game.frames.size(); ++i) game.frames[i].tickMs += 5000;
  game.start.nextHandle = 70'000;
  // This number and the 70,000 above take three bytes each as varints, so some cuts fall inside a
  // number.
  game.seeds[1].draws = 1'000'000;
  const Bytes whole = EncodeRecording(game);
  // Stops one short of the whole, which is a good recording. Length 0 counts as cut short too.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const replay::DecodedRecording decoded =
        DecodeRecording(std::span<const std::uint8_t>(whole.data(), length));
    EXPECT_FALSE(decoded.recording) << "cut to " << length;
    // The reason must be the cut and not some wrong value, so the reader may not act on a number
    // it has only half read.
    EXPECT_NE(decoded.problem.find("cut short"), std::string::npos)
        << length << ": " << decoded.problem;
  }
}

}  // namespace
