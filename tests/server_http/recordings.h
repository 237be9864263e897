// Recordings for the server's tests, built in code: a few seconds of play
// in which the keys are held in chosen frames.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "replay/recording.h"

namespace testsupport {

// `frames` frames on a steady 75 Hz clock, seeded with `seed`, the first
// key held in each frame of `held`.
inline replay::Recording MadeRecording(std::uint32_t frames,
                                       std::initializer_list<std::uint32_t> held,
                                       std::uint32_t seed = 0xC0FFEEu) {
  replay::Recording recording;
  recording.version = "1.0.0";
  recording.seeds = {{0, seed, 0}};
  for (std::uint32_t i = 0; i < frames; ++i) {
    replay::RecordedFrame frame;
    frame.tickMs = 1000 + static_cast<std::uint32_t>(std::uint64_t{i} * 1000 / 75);
    recording.frames.push_back(frame);
  }
  for (const std::uint32_t at : held) recording.frames.at(at).keysHeld.set(0);
  return recording;
}

inline std::string Bytes(const replay::Recording& recording) {
  const std::vector<std::uint8_t> bytes = replay::EncodeRecording(recording);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace testsupport
