// A game's recording as the replay and the score server read it: whatever
// its bytes, it is refused with a one-line reason or it is a recording the
// game can play (seeded at the first frame, seeds in order, at most three
// hours of frames, ticks that never go backwards, a pointer that is a
// number); and written again and read back, it is the same recording.
#include "replay/recording.h"

#include <cmath>
#include <span>

#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const replay::DecodedRecording decoded =
      replay::DecodeRecording(std::span<const std::uint8_t>(data, size));
  if (!decoded.recording) {
    fuzzing::Require(!decoded.problem.empty(), "a refused recording says why");
    fuzzing::Require(decoded.problem.find('\n') == std::string::npos, "the reason is one line");
    return 0;
  }
  const replay::Recording& recording = *decoded.recording;
  fuzzing::Require(decoded.problem.empty(), "a recording that plays has no problem");
  fuzzing::Require(recording.version.size() <= replay::kMaxVersionLength, "version length");
  fuzzing::Require(recording.frames.size() <= replay::kMaxRecordedFrames, "at most three hours");
  fuzzing::Require(!recording.seeds.empty() && recording.seeds.front().frame == 0 &&
                       recording.seeds.size() <= replay::kMaxSeedEvents,
                   "seeded at the first frame, and not too often");
  for (std::size_t i = 1; i < recording.seeds.size(); ++i) {
    fuzzing::Require(recording.seeds[i - 1].frame < recording.seeds[i].frame, "seeds in order");
  }
  fuzzing::Require(recording.seeds.back().frame <= recording.frames.size(),
                   "no seed after the last frame");
  for (std::size_t i = 0; i < recording.frames.size(); ++i) {
    const replay::RecordedFrame& frame = recording.frames[i];
    fuzzing::Require(i == 0 || recording.frames[i - 1].tickMs <= frame.tickMs,
                     "ticks never go backwards");
    fuzzing::Require(std::isfinite(frame.pointerX) && std::isfinite(frame.pointerY),
                     "the pointer is a number");
  }

  const replay::DecodedRecording again =
      replay::DecodeRecording(replay::EncodeRecording(recording));
  fuzzing::Require(again.recording && *again.recording == recording,
                   "written and read again, the same recording");
  return 0;
}
