// Records every game from NEW GAME to its end: what the program had reached
// at NEW GAME, then each logic frame's outside as the rules saw it. It sits
// on the engine's frame tap; a game that goes on in a restarted program
// goes on being recorded there, from the recording saved with the level.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/frame_tap.h"
#include "replay/recording.h"

class GameRecorder final : public engine::FrameTap {
 public:
  // Where the program stands, as a game recorded from now on would begin:
  // what it had reached, its generator's seed and draws.
  struct ProgramNow {
    replay::GameStart start;
    std::uint32_t seed = 0;
    std::uint64_t draws = 0;
  };
  // Asked at the start of every frame while no game is recorded.
  explicit GameRecorder(std::function<ProgramNow()> programNow)
      : programNow_(std::move(programNow)) {}

  void Frame(engine::FrameOutside& outside) override;

  // NEW GAME, chosen during the frame being played: that frame is the
  // game's first, played from the main menu as the frame began.
  void Begin();
  // A restarted program goes on with `recording` from its next frame, with
  // its own generator's `seed`.
  void GoOn(replay::Recording recording, std::uint32_t seed);
  // A restarted program came back after the game it recorded was over.
  void KeepEnded(replay::Recording recording) {
    game_ = std::move(recording);
    recording_ = false;
  }
  // The game is over, at `level` with `score`: no frame is added until the
  // next NEW GAME. The recording stays, for the high-score table and the
  // score server.
  void End(std::int32_t level, std::int32_t score) {
    if (!recording_) return;
    recording_ = false;
    endedLevel_ = level;
    endedScore_ = score;
  }
  // Where the last game recorded ended.
  std::int32_t EndedLevel() const { return endedLevel_; }
  std::int32_t EndedScore() const { return endedScore_; }

  bool Recording() const { return recording_; }
  // The game being recorded, or the last one recorded; none before the
  // program's first game.
  const std::optional<replay::Recording>& Game() const { return game_; }

 private:
  std::function<ProgramNow()> programNow_;
  ProgramNow frameStart_;
  std::optional<replay::Recording> game_;
  bool recording_ = false;
  std::int32_t endedLevel_ = 0;
  std::int32_t endedScore_ = 0;
  engine::FrameOutside last_;
};

// A frame's outside as a recording keeps it, and back.
replay::RecordedFrame RecordedFrameOf(const engine::FrameOutside& outside);
void PutRecordedFrame(const replay::RecordedFrame& frame, engine::FrameOutside& outside);
