// tolvenyx-verify: plays a recorded game headless and prints the level and
// score it reaches, or the frame at which it stopped being playable.
//
//   tolvenyx-verify [--game-dir DIR] FILE
//
// Exit status: 0 played to its end ("level L score S frames F"), 1 not
// playable ("frame N: why", or why the file cannot be read), 2 a bad
// command line. The recording is hostile input: its claims are bounded
// before anything is played, and the check limits its own processor time
// to what the recording's length needs.
#include <sys/resource.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/check_recording.h"
#include "engine/game_folders.h"
#include "engine/paths.h"
#include "replay/recording.h"

namespace {

constexpr const char* kUsage = "usage: tolvenyx-verify [--game-dir DIR] FILE\n";

// The pictures and sounds: those named, or the game's own beside the
// program or installed with it.
std::string GameAssets(const std::string& named) {
  if (!named.empty()) return named;
  engine::FolderChoice choice;
  choice.programFolder = engine::ProgramFolder();
  choice.workingFolder = choice.programFolder;
  choice.shareFolder = choice.programFolder + "/" TOLVENYX_SHARE_FROM_PROGRAM;
  choice.dataFolder = "/nonexistent";  // nothing is written
  std::string error;
  const auto folders = engine::ChooseGameFolders(choice, &error);
  return folders ? folders->assets : std::string();
}

void LimitProcessorSeconds(std::uint32_t seconds) {
  rlimit limit{};
  if (getrlimit(RLIMIT_CPU, &limit) != 0) return;
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur <= seconds) return;
  limit.rlim_cur = seconds;
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < limit.rlim_cur) {
    limit.rlim_cur = limit.rlim_max;
  }
  setrlimit(RLIMIT_CPU, &limit);
}

}  // namespace

int main(int argc, char** argv) {
  std::string gameDir;
  std::string file;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--game-dir" && i + 1 < arguments.size()) {
      gameDir = arguments[++i];
    } else if (file.empty() && !arguments[i].starts_with("--")) {
      file = arguments[i];
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (file.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  const replay::DecodedRecording decoded =
      replay::LoadRecording(std::filesystem::absolute(file).string(), engine::FileHome::kGame);
  if (!decoded.recording) {
    std::cout << decoded.problem << '\n';
    return 1;
  }
  const std::string assets = GameAssets(gameDir);
  if (assets.empty()) {
    std::cout << "the game's pictures and sounds are not found\n";
    return 1;
  }
  LimitProcessorSeconds(
      CheckSecondsFor(static_cast<std::uint32_t>(decoded.recording->frames.size())));
  const RecordingCheck check = CheckRecording(*decoded.recording, assets);
  if (!check.playable) {
    std::cout << "frame " << check.frames << ": " << check.problem << '\n';
    return 1;
  }
  std::cout << "level " << check.level << " score " << check.score << " frames " << check.frames
            << '\n';
  return 0;
}
