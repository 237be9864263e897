/*
 * Turns a recorded game into compact bytes and back, refusing bytes that do not describe a
 * playable game. Both directions walk the same fields in the same order: header, start state,
 * seeds, then frames stored as differences from the frame before. Writing and reading frames both
 * begin from a default frame and step the same tick clock, so a change to one side must be
 * mirrored in the other. Decoding passes one reader through all its steps, and the first problem
 * that reader meets becomes the reason given to the caller.
 */
#include "replay/recording.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace replay {

namespace {

// A frame record starts with one byte. Below kChangedFrame it is a run of
// (byte + 1) quiet frames: the same keys held as before, nothing clicked,
// the pointer where it was, no window event and the tick on the 75 Hz
// clock. Otherwise it is one frame, and the bits say what follows, in this
// order: an explicit tick step, the buttons clicked, the held keys that
// changed, the keys clicked, the pointer, the window's events; the pointer's
// being in the window flips without a byte of its own.
constexpr std::uint8_t kChangedFrame = 0x80;
constexpr std::uint8_t kButtonsClicked = 0x01;
constexpr std::uint8_t kHeldChanged = 0x02;
constexpr std::uint8_t kKeysClicked = 0x04;
constexpr std::uint8_t kPointerMoved = 0x08;
constexpr std::uint8_t kExplicitTick = 0x10;
constexpr std::uint8_t kWindowEvents = 0x20;
constexpr std::uint8_t kPointerInWindowFlips = 0x40;
// The window's events the engine knows: engine::WindowEvent's values.
constexpr std::uint8_t kWindowEventKinds = 6;
// A run byte holds the length less one, 0 to 127, so 128 frames are the most it can say; the next
// value up already marks a changed frame.
constexpr std::uint32_t kLongestRun = kChangedFrame;

// The step the tick is expected to take: 1000 ms over 75 frames is 13, 13,
// 14 again and again. The phase starts over at every explicit tick, so a
// clock that drifts costs one explicit step and is then followed again.
class TickClock {
 public:
  // What the division leaves over is carried into the next step: 1000 gives 13 and leaves 25, 1025
  // gives 13 and leaves 50, 1050 gives 14 and leaves 0.
  std::uint32_t NextStep() {
    const std::uint32_t total = 1000 + remainder_;
    remainder_ = total % kFramesPerSecond;
    return total / kFramesPerSecond;
  }
  void Restart() { remainder_ = 0; }

 private:
  std::uint32_t remainder_ = 0;
};

// Compared by value, a move from 0 to -0 would count as no move; the writer would leave it out and
// the frame read back would differ from the one recorded.
bool SamePointer(const RecordedFrame& a, const RecordedFrame& b) {
  return std::bit_cast<std::uint32_t>(a.pointerX) == std::bit_cast<std::uint32_t>(b.pointerX) &&
         std::bit_cast<std::uint32_t>(a.pointerY) == std::bit_cast<std::uint32_t>(b.pointerY);
}

class Writer {
 public:
  void Byte(std::uint8_t value) { bytes_.push_back(value); }
  // Seven bits a byte, lowest first, with the top bit set on every byte but the last. 300 is
  // written as 0xAC 0x02: its low seven bits are 0x2C, plus the 0x80 mark, and 2 is left.
  void Varint(std::uint64_t value) {
    while (value >= 0x80) {
      Byte(static_cast<std::uint8_t>(value | 0x80));
      value >>= 7;
    }
    Byte(static_cast<std::uint8_t>(value));
  }
  // Shifting puts the low byte first whatever the machine's own byte order, so a recording reads
  // the same everywhere.
  void Word(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(value >> shift));
  }
  void Float(float value) { Word(std::bit_cast<std::uint32_t>(value)); }
  void Double(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    Word(static_cast<std::uint32_t>(bits));
    Word(static_cast<std::uint32_t>(bits >> 32));
  }
  // The codes come out in rising order because the loop counts up, and Reader::Keys refuses any
  // other order. Each code must fit in one byte.
  void Keys(const std::bitset<engine::FrameInput::kKeyCount>& keys) {
    Varint(keys.count());
    for (std::size_t code = 0; code < keys.size(); ++code) {
      if (keys[code]) Byte(static_cast<std::uint8_t>(code));
    }
  }
  // Gives the bytes away, so it has to be the last call on a writer.
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Signed steps are written folded onto the unsigned numbers (0, -1, 1, -2...)
// so that a tick going backwards can still be written, and then refused.
std::uint64_t Fold(std::int64_t value) {
  // The right shift of a negative number gives all ones, which flips the doubled value: -5 doubles
  // to -10 and becomes 9, while 5 becomes 10. Small steps in either direction therefore stay short
  // as varints.
  return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}
std::int64_t Unfold(std::uint64_t value) {
  // The low bit tells the sign: 9 gives 4, and flipping all its bits gives -5.
  return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

// Quiet frames are only counted, and the count is written when a changed frame, a full run or the
// end of the list closes it. The first frame is compared with a default one at tick 0, so a first
// tick of 13 with nothing else changed is already quiet.
void WriteFrames(Writer& out, const std::vector<RecordedFrame>& frames) {
  RecordedFrame previous;
  TickClock clock;
  std::uint32_t run = 0;
  const auto endRun = [&] {
    if (run > 0) out.Byte(static_cast<std::uint8_t>(run - 1));
    run = 0;
  };
  for (const RecordedFrame& frame : frames) {
    // The step is tried on a copy, and the real clock moves on only if the frame's tick matches. A
    // frame off the clock must not use up a step, since the reader takes none for it either.
    TickClock onClock = clock;
    const bool tickOnClock =
        static_cast<std::uint64_t>(previous.tickMs) + onClock.NextStep() == frame.tickMs;
    const bool heldChanged = frame.keysHeld != previous.keysHeld;
    const bool pointerMoved = !SamePointer(frame, previous);
    const bool inWindowFlips = frame.pointerInWindow != previous.pointerInWindow;
    if (tickOnClock && !heldChanged && frame.keysClicked.none() && frame.buttonsClicked.none() &&
        !pointerMoved && !inWindowFlips && frame.windowEvents.empty()) {
      clock = onClock;
      if (++run == kLongestRun) endRun();
    } else {
      // The quiet frames counted so far come before this one, so their byte has to be written
      // before its header.
      endRun();
      std::uint8_t header = kChangedFrame;
      if (frame.buttonsClicked.any()) header |= kButtonsClicked;
      if (heldChanged) header |= kHeldChanged;
      if (frame.keysClicked.any()) header |= kKeysClicked;
      if (pointerMoved) header |= kPointerMoved;
      if (!tickOnClock) header |= kExplicitTick;
      if (!frame.windowEvents.empty()) header |= kWindowEvents;
      if (inWindowFlips) header |= kPointerInWindowFlips;
      out.Byte(header);
      if (tickOnClock) {
        clock = onClock;
      } else {
        // The subtraction is done in 64 bits, so a tick lower than the one before gives a negative
        // step and does not wrap around.
        out.Varint(Fold(std::int64_t{frame.tickMs} - std::int64_t{previous.tickMs}));
        clock.Restart();
      }
      if (frame.buttonsClicked.any()) {
        out.Byte(static_cast<std::uint8_t>(frame.buttonsClicked.to_ulong()));
      }
      // Only the keys that went down or up are listed: from {30, 42} held to {30, 57} held, the
      // list is 42 and 57. The reader applies the same exclusive-or to the keys held before.
      if (heldChanged) out.Keys(frame.keysHeld ^ previous.keysHeld);
      if (frame.keysClicked.any()) out.Keys(frame.keysClicked);
      if (pointerMoved) {
        out.Float(frame.pointerX);
        out.Float(frame.pointerY);
      }
      if (!frame.windowEvents.empty()) {
        out.Varint(frame.windowEvents.size());
        for (const std::uint8_t event : frame.windowEvents) out.Byte(event);
      }
    }
    previous = frame;
  }
  endRun();
}

// Reads from the front of the bytes; the first problem met is kept and every
// later read fails, so a decoder can read on and check once.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // Returns false so that a check can report and leave in one statement. The text must not be
  // empty, since an empty problem means that nothing has failed.
  bool Fail(std::string problem) {
    if (problem_.empty()) problem_ = std::move(problem);
    return false;
  }
  bool failed() const { return !problem_.empty(); }
  const std::string& problem() const { return problem_; }
  std::size_t left() const { return bytes_.size() - at_; }

  bool Byte(std::uint8_t& value) {
    if (failed()) return false;
    if (at_ == bytes_.size()) return Fail("the recording is cut short");
    value = bytes_[at_++];
    return true;
  }
  bool Varint(std::uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      std::uint8_t byte = 0;
      if (!Byte(byte)) return false;
      // Nine bytes have filled 63 bits by now, so the tenth can add only the top one. A larger
      // value would overflow 64 bits or ask for an eleventh byte.
      if (shift == 63 && byte > 1) break;
      value |= std::uint64_t{byte & 0x7Fu} << shift;
      if (byte < 0x80) return true;
    }
    return Fail("a number in the recording is too long");
  }
  // A count of at most `most`; `what` names it in the problem.
  bool Count(std::uint64_t& value, std::uint64_t most, const char* what) {
    if (!Varint(value)) return false;
    // Callers loop over this number or narrow it to 32 bits, so it is bounded here, before they
    // use it.
    if (value > most) {
      return Fail(std::string("the recording claims ") + std::to_string(value) + " " + what +
                  ", more than " + std::to_string(most));
    }
    return true;
  }
  bool Word(std::uint32_t& value) {
    value = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      std::uint8_t byte = 0;
      if (!Byte(byte)) return false;
      value |= std::uint32_t{byte} << shift;
    }
    return true;
  }
  bool Float(float& value) {
    std::uint32_t bits = 0;
    if (!Word(bits)) return false;
    value = std::bit_cast<float>(bits);
    // Infinities are refused as well as NaN.
    if (!std::isfinite(value)) return Fail("a pointer position is not a number");
    return true;
  }
  bool Double(double& value) {
    std::uint32_t low = 0, high = 0;
    if (!Word(low) || !Word(high)) return false;
    value = std::bit_cast<double>(std::uint64_t{high} << 32 | low);
    if (!std::isfinite(value)) return Fail("a pointer position is not a number");
    return true;
  }
  // A list of key codes, in rising order, at least one.
  bool Keys(std::bitset<engine::FrameInput::kKeyCount>& keys) {
    std::uint64_t count = 0;
    if (!Count(count, engine::FrameInput::kKeyCount, "keys in one frame")) return false;
    if (count == 0) return Fail("a frame lists no keys where it says some changed");
    // Starting below zero lets code 0 come first; after that each code must be greater than the
    // last, which also refuses duplicates.
    int last = -1;
    for (std::uint64_t i = 0; i < count; ++i) {
      std::uint8_t code = 0;
      if (!Byte(code)) return false;
      if (code <= last) return Fail("a frame lists its keys out of order");
      keys.set(code);
      last = code;
    }
    return true;
  }
  // A frame's window events, at least one, each one the engine knows.
  bool WindowEvents(std::vector<std::uint8_t>& events) {
    std::uint64_t count = 0;
    if (!Count(count, kMaxWindowEventsPerFrame, "window events in one frame")) return false;
    if (count == 0) return Fail("a frame lists no window event where it says some came");
    for (std::uint64_t i = 0; i < count; ++i) {
      std::uint8_t event = 0;
      if (!Byte(event)) return false;
      if (event >= kWindowEventKinds)
        return Fail("a frame has a window event the game does not know");
      // Events are added to the list, so the caller must hand over an empty one.
      events.push_back(event);
    }
    return true;
  }
  // Printable ASCII only: `name` says what it is, `what` its characters.
  bool Text(std::string& text, std::size_t most, const char* what, const char* name) {
    std::uint64_t length = 0;
    if (!Count(length, most, what)) return false;
    for (std::uint64_t i = 0; i < length; ++i) {
      std::uint8_t c = 0;
      if (!Byte(c)) return false;
      if (c < 0x20 || c > 0x7E) return Fail(std::string("the ") + name + " is not plain text");
      // The text grows only with characters actually read; the claimed length reserves nothing.
      text.push_back(static_cast<char>(c));
    }
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  std::string problem_;
};

bool ReadHeader(Reader& in, Recording& recording) {
  for (const std::uint8_t expected : kRecordingMagic) {
    std::uint8_t byte = 0;
    if (!in.Byte(byte)) return false;
    if (byte != expected) return in.Fail("not a recording (wrong magic)");
  }
  std::uint64_t format = 0;
  if (!in.Varint(format)) return false;
  // Only the exact format is read, neither older nor newer ones, so a change to the layout needs a
  // new format number.
  if (format != kRecordingFormat) {
    return in.Fail("recording format " + std::to_string(format) + ", this program plays format " +
                   std::to_string(kRecordingFormat));
  }
  return in.Text(recording.version, kMaxVersionLength, "characters of program version",
                 "program version");
}

// The settings, the particle word and finite pointer places are taken as they are; the other
// values are checked against their ranges. The reads must stay in the order in which
// EncodeRecording writes them, because nothing in the bytes names a field.
bool ReadStart(Reader& in, GameStart& start) {
  for (std::uint8_t& byte : start.settings) {
    if (!in.Byte(byte)) return false;
  }
  if (!in.Byte(start.menuItem)) return false;
  if (start.menuItem < 1 || start.menuItem > kMenuItems) {
    return in.Fail("the main menu has no item " + std::to_string(start.menuItem));
  }
  if (!in.Byte(start.questionAnswer)) return false;
  if (start.questionAnswer != 1 && start.questionAnswer != 2) {
    return in.Fail("a question has no answer " + std::to_string(start.questionAnswer));
  }
  if (!in.Double(start.lastPointerX) || !in.Double(start.lastPointerY)) return false;
  std::uint64_t nextHandle = 0;
  if (!in.Count(nextHandle, kMaxNextHandle, "engine handles before a game")) return false;
  if (nextHandle == 0) return in.Fail("the engine's handles start at 1");
  start.nextHandle = static_cast<std::uint32_t>(nextHandle);
  std::uint64_t noticeFrames = 0;
  if (!in.Word(start.particleWord) ||
      !in.Text(start.notice, kMaxNoticeLength, "characters of notice", "notice") ||
      !in.Count(noticeFrames, kMaxNoticeFrames, "frames of notice")) {
    return false;
  }
  start.noticeFrames = static_cast<std::uint32_t>(noticeFrames);
  return true;
}

// Frames must rise strictly from one seed to the next, so no frame has two seeds. Whether they lie
// within the game is left to ReadRecording, because the frame count comes after the seeds in the
// file.
bool ReadSeeds(Reader& in, Recording& recording) {
  std::uint64_t count = 0;
  if (!in.Count(count, kMaxSeedEvents, "random seeds")) return false;
  if (count == 0) return in.Fail("the recording has no random seed");
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t frame = 0;
    SeedEvent seed;
    if (!in.Count(frame, kMaxRecordedFrames, "frames before a seed") || !in.Word(seed.seed) ||
        !in.Count(seed.draws, kMaxDrawsBeforeGame, "random numbers drawn before a game")) {
      return false;
    }
    seed.frame = static_cast<std::uint32_t>(frame);
    if (i == 0 && seed.frame != 0) return in.Fail("the first seed is not at the first frame");
    if (i > 0 && seed.frame <= recording.seeds.back().frame) {
      return in.Fail("the random seeds are out of order");
    }
    recording.seeds.push_back(seed);
  }
  return true;
}

// Each record adds one changed frame or a run of quiet ones until exactly `count` are there.
// `seeds` must already be in rising order, as ReadSeeds leaves them, because the search for
// restart frames only moves forward.
bool ReadFrames(Reader& in, std::uint32_t count, const std::vector<SeedEvent>& seeds,
                std::vector<RecordedFrame>& frames) {
  RecordedFrame previous;
  TickClock clock;
  // A restarted program's clock starts again: the first frame it plays may
  // have an earlier tick than the last one before.
  std::size_t nextRestart = 1;
  while (frames.size() < count) {
    while (nextRestart < seeds.size() && seeds[nextRestart].frame < frames.size()) ++nextRestart;
    // This is looked up once for each record, which is enough: frames inside a run only step
    // forward, and only an explicit tick can go back.
    const bool restartFrame =
        nextRestart < seeds.size() && seeds[nextRestart].frame == frames.size();
    std::uint8_t header = 0;
    if (!in.Byte(header)) return false;
    if (header < kChangedFrame) {
      const std::uint32_t run = header + 1u;
      // The loop runs only while frames are still missing, so the subtraction cannot wrap. With 10
      // frames missing, a run byte of 10 stands for 11 frames and is refused.
      if (run > count - frames.size()) return in.Fail("a run of frames goes past the last frame");
      for (std::uint32_t i = 0; i < run; ++i) {
        const std::uint64_t tick = std::uint64_t{previous.tickMs} + clock.NextStep();
        if (tick > std::numeric_limits<std::uint32_t>::max()) {
          return in.Fail("a tick runs past the clock's range");
        }
        previous.tickMs = static_cast<std::uint32_t>(tick);
        // Clicks and window events belong to a single frame and are cleared, while held keys and
        // the pointer carry over from the frame before.
        previous.keysClicked.reset();
        previous.buttonsClicked.reset();
        previous.windowEvents.clear();
        frames.push_back(previous);
      }
      continue;
    }
    RecordedFrame frame = previous;
    frame.keysClicked.reset();
    frame.buttonsClicked.reset();
    frame.windowEvents.clear();
    std::int64_t step = 0;
    if (header & kExplicitTick) {
      std::uint64_t folded = 0;
      if (!in.Varint(folded)) return false;
      step = Unfold(folded);
      // A step of zero passes, so two frames may share a tick.
      if (step < 0 && !restartFrame) return in.Fail("a frame's tick goes backwards");
      // Even a restarted clock cannot go below zero: after tick 500, a step of -500 is the
      // furthest back that is accepted.
      if (step < -std::int64_t{previous.tickMs})
        return in.Fail("a tick runs past the clock's range");
      // WriteFrames restarts its clock at the same point; without this the quiet frames that
      // follow would get different ticks from those recorded.
      clock.Restart();
    } else {
      step = clock.NextStep();
    }
    // Comparing the step with the room left avoids adding first, which could overflow when a huge
    // step is claimed.
    if (step > std::int64_t{std::numeric_limits<std::uint32_t>::max()} - previous.tickMs) {
      return in.Fail("a tick runs past the clock's range");
    }
    frame.tickMs = static_cast<std::uint32_t>(previous.tickMs + step);
    if (header & kButtonsClicked) {
      std::uint8_t buttons = 0;
      if (!in.Byte(buttons)) return false;
      // A set bit at or above kButtonCount survives the shift. Zero is refused because the header
      // said that a button was clicked.
      if (buttons == 0 || buttons >> engine::FrameInput::kButtonCount != 0) {
        return in.Fail("a frame clicks buttons the pointer does not have");
      }
      frame.buttonsClicked = buttons;
    }
    if (header & kHeldChanged) {
      std::bitset<engine::FrameInput::kKeyCount> changed;
      if (!in.Keys(changed)) return false;
      frame.keysHeld ^= changed;
    }
    // Reader::Keys only sets bits, so it relies on the clicks copied from the frame before having
    // been reset above.
    if ((header & kKeysClicked) && !in.Keys(frame.keysClicked)) return false;
    if ((header & kPointerMoved) && !(in.Float(frame.pointerX) && in.Float(frame.pointerY))) {
      return false;
    }
    if ((header & kWindowEvents) && !in.WindowEvents(frame.windowEvents)) return false;
    if (header & kPointerInWindowFlips) frame.pointerInWindow = !frame.pointerInWindow;
    frames.push_back(frame);
    previous = frame;
  }
  return true;
}

bool ReadRecording(Reader& in, Recording& recording) {
  std::uint64_t frameCount = 0;
  if (!ReadHeader(in, recording) || !ReadStart(in, recording.start) || !ReadSeeds(in, recording) ||
      !in.Count(frameCount, kMaxRecordedFrames, "frames")) {
    return false;
  }
  // A seed equal to the frame count is accepted: it stands for a program that went on with the
  // game but played no frame of it.
  if (recording.seeds.back().frame > frameCount) {
    return in.Fail("a random seed comes after the last frame");
  }
  // The frames are not reserved ahead: a run byte stands for at most 128
  // frames, so what is allocated grows with the bytes actually read.
  if (!ReadFrames(in, static_cast<std::uint32_t>(frameCount), recording.seeds, recording.frames)) {
    return false;
  }
  // Without this check, bytes added behind a good recording would go unnoticed.
  if (in.left() > 0) return in.Fail(std::to_string(in.left()) + " bytes follow the last frame");
  return true;
}

}  // namespace

// Window events and the pointer's being in the window are not part of the arguments; they stay at
// their defaults, none and true, until the caller sets them.
RecordedFrame RecordedFrame::Of(std::uint32_t tickMs, const engine::FrameInput& input,
                                float pointerX, float pointerY) {
  RecordedFrame frame;
  frame.tickMs = tickMs;
  for (int code = 0; code < engine::FrameInput::kKeyCount; ++code) {
    frame.keysHeld[code] = input.keyDown[code];
    frame.keysClicked[code] = input.keyClick[code];
  }
  for (int button = 0; button < engine::FrameInput::kButtonCount; ++button) {
    frame.buttonsClicked[button] = input.buttonClick[button];
  }
  frame.pointerX = pointerX;
  frame.pointerY = pointerY;
  return frame;
}

// Only keys and buttons go back into the input; a caller takes the tick, the pointer and the
// window's events from the frame itself.
engine::FrameInput RecordedFrame::Input() const {
  engine::FrameInput input;
  for (int code = 0; code < engine::FrameInput::kKeyCount; ++code) {
    input.keyDown[code] = keysHeld[code];
    input.keyClick[code] = keysClicked[code];
  }
  for (int button = 0; button < engine::FrameInput::kButtonCount; ++button) {
    input.buttonClick[button] = buttonsClicked[button];
  }
  return input;
}

// Window events must match in order as well as in kind.
bool RecordedFrame::operator==(const RecordedFrame& other) const {
  return tickMs == other.tickMs && keysHeld == other.keysHeld && keysClicked == other.keysClicked &&
         buttonsClicked == other.buttonsClicked && SamePointer(*this, other) &&
         pointerInWindow == other.pointerInWindow && windowEvents == other.windowEvents;
}

// Nothing is checked against the reader's limits here. The order of the writes is the file format
// itself, and the lengths and counts must stay in front of what they measure.
std::vector<std::uint8_t> EncodeRecording(const Recording& recording) {
  Writer out;
  for (const std::uint8_t byte : kRecordingMagic) out.Byte(byte);
  out.Varint(kRecordingFormat);
  out.Varint(recording.version.size());
  for (const char c : recording.version) out.Byte(static_cast<std::uint8_t>(c));
  for (const std::uint8_t byte : recording.start.settings) out.Byte(byte);
  out.Byte(recording.start.menuItem);
  out.Byte(recording.start.questionAnswer);
  out.Double(recording.start.lastPointerX);
  out.Double(recording.start.lastPointerY);
  out.Varint(recording.start.nextHandle);
  out.Word(recording.start.particleWord);
  out.Varint(recording.start.notice.size());
  for (const char c : recording.start.notice) out.Byte(static_cast<std::uint8_t>(c));
  out.Varint(recording.start.noticeFrames);
  out.Varint(recording.seeds.size());
  for (const SeedEvent& seed : recording.seeds) {
    out.Varint(seed.frame);
    out.Word(seed.seed);
    out.Varint(seed.draws);
  }
  out.Varint(recording.frames.size());
  WriteFrames(out, recording.frames);
  return out.Take();
}

DecodedRecording DecodeRecording(std::span<const std::uint8_t> bytes) {
  // Decoding itself is bounded too: a single byte can stand for 128 frames, but the frame count is
  // capped at 3 * 60 * 60 * 75 = 810000.
  if (bytes.size() > kMaxRecordingBytes) {
    return {std::nullopt,
            "the recording is larger than " + std::to_string(kMaxRecordingBytes) + " bytes"};
  }
  Reader in(bytes);
  Recording recording;
  // The returned bool can be ignored, since each way to false goes through Reader::Fail and leaves
  // a problem behind. A partly filled recording is then dropped and only the reason is returned.
  ReadRecording(in, recording);
  if (in.failed()) return {std::nullopt, in.problem()};
  return {std::move(recording), ""};
}

bool SaveRecording(const std::string& gamePath, const Recording& recording) {
  return engine::WriteFileAtomically(gamePath, EncodeRecording(recording));
}

// The size limit is handed to the file read as well, so it applies before there are any bytes to
// decode. A failed read gives one general reason with the path, while damaged contents give the
// decoder's own.
DecodedRecording LoadRecording(const std::string& gamePath, engine::FileHome home) {
  const std::optional<std::vector<std::uint8_t>> bytes =
      engine::ReadWholeFile(gamePath, kMaxRecordingBytes, home);
  if (!bytes) return {std::nullopt, "the recording cannot be read: " + gamePath};
  return DecodeRecording(*bytes);
}

}  // namespace replay
