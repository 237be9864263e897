// A game's recording as the replay and the score server read it: whatever
// its bytes, it is refused with a one-line reason or it is a recording the
// game can play (an engine handle the engine can reach, seeded at the first
// frame, seeds in order with a believable count of draws, at most three
// hours of frames, ticks that go backwards only where a restarted program
// begins and never below zero, a pointer that is a number, window events
// the engine sends and not too many of them); and written again and read
// back, it is the same recording.
#include "replay/recording.h"

#include <cmath>
#include <set>
#include <span>

#include "engine/backend.h"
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
  fuzzing::Require(
      recording.start.nextHandle >= 1 && recording.start.nextHandle <= replay::kMaxNextHandle,
      "an engine handle the engine can reach");
  fuzzing::Require(recording.frames.size() <= replay::kMaxRecordedFrames, "at most three hours");
  fuzzing::Require(!recording.seeds.empty() && recording.seeds.front().frame == 0 &&
                       recording.seeds.size() <= replay::kMaxSeedEvents,
                   "seeded at the first frame, and not too often");
  std::set<std::size_t> restarts;
  for (std::size_t i = 0; i < recording.seeds.size(); ++i) {
    fuzzing::Require(recording.seeds[i].draws <= replay::kMaxDrawsBeforeGame,
                     "no more draws before a game than the menus make");
    if (i == 0) continue;
    fuzzing::Require(recording.seeds[i - 1].frame < recording.seeds[i].frame, "seeds in order");
    restarts.insert(recording.seeds[i].frame);
  }
  fuzzing::Require(recording.seeds.back().frame <= recording.frames.size(),
                   "no seed after the last frame");
  for (std::size_t i = 0; i < recording.frames.size(); ++i) {
    const replay::RecordedFrame& frame = recording.frames[i];
    // An unsigned tick is never below zero; a restarted program's first
    // frame is the only one whose tick may be earlier than the last.
    fuzzing::Require(
        i == 0 || recording.frames[i - 1].tickMs <= frame.tickMs || restarts.count(i) == 1,
        "ticks go backwards only where a restarted program begins");
    fuzzing::Require(frame.windowEvents.size() <= replay::kMaxWindowEventsPerFrame,
                     "no more window events than a frame gets");
    for (const std::uint8_t event : frame.windowEvents) {
      fuzzing::Require(event <= static_cast<std::uint8_t>(engine::WindowEvent::kCloseRequested),
                       "window events the engine sends");
    }
    fuzzing::Require(std::isfinite(frame.pointerX) && std::isfinite(frame.pointerY),
                     "the pointer is a number");
  }

  const replay::DecodedRecording again =
      replay::DecodeRecording(replay::EncodeRecording(recording));
  fuzzing::Require(again.recording && *again.recording == recording,
                   "written and read again, the same recording");
  return 0;
}
