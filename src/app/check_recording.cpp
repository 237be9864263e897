#include "app/check_recording.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/playback.h"
#include "engine/game_folders.h"
#include "engine/headless_backend.h"
#include "engine/host.h"
#include "engine/paths.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for what the played programs write, removed with it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "tolvenyx-check-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

std::uint32_t CheckSecondsFor(std::uint32_t frames) {
  // A tenth of the game's own time, and a few seconds for the start-up.
  return 5 + frames / (replay::kFramesPerSecond * 10);
}

RecordingCheck CheckRecording(const replay::Recording& recording, const std::string& assets) {
  RecordingCheck check;
  if (recording.version != TOLVENYX_VERSION) {
    check.problem = "recorded by Tolvenyx " + recording.version + ", this is " + TOLVENYX_VERSION;
    return check;
  }
  ScratchFolder scratch;
  if (scratch.path().empty()) {
    check.problem = "no temporary folder for the playback";
    return check;
  }
  fs::create_directories(fs::path(scratch.path()) / "data");
  engine::SetGameFolders({assets, scratch.path()});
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
  engine::Uninstall();
  return check;
}
