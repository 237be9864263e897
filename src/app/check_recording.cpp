/*
 * Plays a recording to its end or its first problem on a headless backend, then copies the outcome
 * out of the playback before it is destroyed.
 */
#include "app/check_recording.h"

#include <memory>

#include "app/playback.h"
#include "app/playback_folders.h"
#include "engine/headless_backend.h"
#include "engine/host.h"


// The division rounds down, so a recording shorter than ten seconds of game time gets just the 5
// seconds.
std::uint32_t CheckSecondsFor(std::uint32_t frames) {
  // A tenth of the game's own time, and a few seconds for the start-up.
  return 5 + frames / (replay::kFramesPerSecond * 10);
}

RecordingCheck CheckRecording(const replay::Recording& recording, const std::string& assets) {
  RecordingCheck check;
  PlaybackFolders folders(assets);
  if (!folders.Ready()) {
    check.problem = "no temporary folder for the playback";
    return check;
  }
  {
    Playback playback(recording, [] { return std::make_unique<engine::HeadlessBackend>(); });
    while (playback.Step()) {
    }
    check.playable = playback.Problem().empty();
    check.problem = playback.Problem();
    check.frames = playback.FramesPlayed();
    check.level = playback.Level();
    check.score = playback.Score();
    check.gameOver = playback.GameOver();
  }
  // The block above has already destroyed the playback here, while the temporary folders last
  // until the function returns.
  engine::Uninstall();
  return check;
}
