/*
 * Converts frames between the engine's form and the recorded one, and gathers a game's frames.
 * While nothing is recorded, Frame keeps the latest frame and the program's state, from which
 * Begin makes the start of a recording; GoOn continues an earlier one instead.
 */
#include "app/game_recorder.h"

#include <utility>

replay::RecordedFrame RecordedFrameOf(const engine::FrameOutside& outside) {
  replay::RecordedFrame frame = replay::RecordedFrame::Of(outside.tickMs, outside.input,
                                                          outside.pointer.x, outside.pointer.y);
  frame.pointerInWindow = outside.pointerInWindow;
  for (const engine::WindowEvent event : outside.windowEvents) {
    frame.windowEvents.push_back(static_cast<std::uint8_t>(event));
  }
  return frame;
}

void PutRecordedFrame(const replay::RecordedFrame& frame, engine::FrameOutside& outside) {
  outside.tickMs = frame.tickMs;
  outside.input = frame.Input();
  outside.pointer = {frame.pointerX, frame.pointerY};
  outside.pointerInWindow = frame.pointerInWindow;
  // The caller's frame may still hold events of its own, which must not mix with the recorded
  // ones.
  outside.windowEvents.clear();
  for (const std::uint8_t event : frame.windowEvents) {
    outside.windowEvents.push_back(static_cast<engine::WindowEvent>(event));
  }
}

void GameRecorder::Frame(engine::FrameOutside& outside) {
  if (recording_) {
    // At the limit further frames are dropped, though the recording stays on.
    if (game_->frames.size() < replay::kMaxRecordedFrames) {
      game_->frames.push_back(RecordedFrameOf(outside));
    }
    return;
  }
  // Taken before the frame is played, so a Begin during it finds the seed and draws as they stood
  // at its start.
  if (programNow_) frameStart_ = programNow_();
  last_ = outside;
}

void GameRecorder::Begin() {
  game_.emplace();
  game_->version = TOLVENYX_VERSION;
  game_->start = frameStart_.start;
  game_->seeds.push_back({0, frameStart_.seed, frameStart_.draws});
  // Frame was last called before recording_ was set, so the frame it kept is added here as frame
  // 0, matching the seed entry for 0.
  game_->frames.push_back(RecordedFrameOf(last_));
  recording_ = true;
}

void GameRecorder::GoOn(replay::Recording recording, std::uint32_t seed) {
  // The index the next frame will get: after 120 frames the new seed applies from frame 120, with
  // no numbers drawn yet.
  const auto next = static_cast<std::uint32_t>(recording.frames.size());
  // Two restarts before a frame was played: the later program's seed is
  // the one that counts.
  if (!recording.seeds.empty() && recording.seeds.back().frame == next) recording.seeds.pop_back();
  recording.seeds.push_back({next, seed, 0});
  game_ = std::move(recording);
  recording_ = true;
}
