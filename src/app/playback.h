// Plays a recorded game back: a fresh program put where the recording found
// the player's at NEW GAME, handed the recorded frames instead of its
// devices. A restart in the recording is a restart here too: the program
// saves the level into its own folder, ends, and a new one seeded as the
// player's was goes on from what it saved. The folders the programs read
// and write are the caller's to set (engine::SetGameFolders); nothing is
// written but into the saves folder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/main_form.h"
#include "engine/backend.h"
#include "engine/frame_tap.h"
#include "replay/recording.h"

class Playback final : public engine::FrameTap {
 public:
  using BackendMaker = std::function<std::unique_ptr<engine::Backend>()>;

  // Starts the first program, at NEW GAME; Problem() says when it could
  // not be put where the recording began.
  Playback(replay::Recording recording, BackendMaker makeBackend);
  ~Playback() override;
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  // Takes the backend's events, then plays the next frame (no presenting:
  // the caller shows the world when it likes); the devices' input never
  // reaches the game. False when none was played: the recording is played out, or
  // it stopped being playable (Problem()).
  bool Step();

  bool PlayedOut() const { return problem_.empty() && next_ == recording_.frames.size(); }
  // Empty while the recording plays; otherwise one line.
  const std::string& Problem() const { return problem_; }
  // The frames played so far; at a problem, the frame that could not be.
  std::uint32_t FramesPlayed() const { return next_; }
  std::uint32_t Frames() const { return static_cast<std::uint32_t>(recording_.frames.size()); }
  // The level and score the game reached: at its end, or so far.
  std::int32_t Level() const;
  std::int32_t Score() const;
  bool GameOver() const { return ended_; }

  // The program playing now; none when the first could not start.
  TMainForm* Form() { return form_.get(); }
  const replay::Recording& Recording() const { return recording_; }

  void Frame(engine::FrameOutside& outside) override;

 private:
  // False (with the problem) when no engine could be made for it.
  bool StartProgram(std::uint32_t seed);
  bool Stop(const std::string& why);

  replay::Recording recording_;
  BackendMaker makeBackend_;
  std::unique_ptr<TMainForm> form_;
  engine::FrameHandlers handlers_;
  std::uint32_t next_ = 0;
  std::size_t nextSeed_ = 1;
  bool ended_ = false;
  std::int32_t endLevel_ = 0;
  std::int32_t endScore_ = 0;
  std::string problem_;
};
