/*
 * Gives a playback a temporary folder for its writes, and on destruction restores the earlier
 * folders before deleting it.
 */
#include "app/playback_folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/paths.h"

namespace fs = std::filesystem;

PlaybackFolders::PlaybackFolders(const std::string& assets) : before_(engine::GameFoldersNow()) {
  std::error_code error;
  std::string pattern = (fs::temp_directory_path(error) / "tolvenyx-playback-XXXXXX").string();
  if (error || mkdtemp(pattern.data()) == nullptr) return;
  if (!fs::create_directories(fs::path(pattern) / "data", error)) {
    fs::remove_all(pattern, error);
    return;
  }
  // Set only after both folders exist: an empty saves_ tells Ready and the destructor that nothing
  // was changed.
  saves_ = pattern;
  engine::SetGameFolders({assets, saves_});
}

PlaybackFolders::~PlaybackFolders() {
  if (saves_.empty()) return;
  engine::SetGameFolders(before_);
  std::error_code ignored;
  fs::remove_all(saves_, ignored);
}
