#include "engine/game_folders.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppName = "tolvenyx";

// A folder holds the game when its sprite model and its sound folder are
// there: a stray data/ folder in the player's home is not taken for it.
bool HoldsGame(const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code error;
  return fs::is_regular_file(fs::path(folder) / "data" / "sprite.x", error) &&
         fs::is_directory(fs::path(folder) / "sound", error);
}

std::string WithoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// Makes `folder`/data and says whether the game can write there.
bool PrepareSaves(const std::string& folder) {
  std::error_code error;
  fs::create_directories(fs::path(folder) / "data", error);
  return !error && FolderWritable((fs::path(folder) / "data").string());
}

std::string AccountHome() {
  const passwd* account = getpwuid(getuid());
  return account != nullptr && account->pw_dir != nullptr ? account->pw_dir : "";
}

// The player's data folder by the XDG rules; when neither XDG_DATA_HOME nor
// HOME is set, below the home folder of the account.
std::string PlayerDataFolder(const std::function<std::string()>& accountHome) {
  if (char* pref = SDL_GetPrefPath("", kAppName)) {
    std::string folder = WithoutTrailingSlash(pref);
    SDL_free(pref);
    return folder;
  }
  const std::string home = accountHome ? accountHome() : AccountHome();
  if (home.empty() || home.front() != '/') return "";
  return (fs::path(home) / ".local" / "share" / kAppName).string();
}

}  // namespace

bool FolderWritable(const std::string& folder) {
  return access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string ProgramFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

std::optional<GameFolders> ChooseGameFolders(const FolderChoice& choice, std::string* error) {
  GameFolders folders;
  bool installed = false;
  if (HoldsGame(choice.workingFolder)) {
    folders.assets = choice.workingFolder;
  } else if (HoldsGame(choice.programFolder)) {
    folders.assets = choice.programFolder;
  } else if (HoldsGame(choice.shareFolder)) {
    folders.assets = choice.shareFolder;
    installed = true;
  } else {
    *error = "Tolvenyx could not find its pictures and sounds (data/ and sound/) in " +
             choice.workingFolder + ", " + choice.programFolder + " or " + choice.shareFolder;
    return std::nullopt;
  }

  const auto writable = choice.writable ? choice.writable : FolderWritable;
  if (!choice.dataFolder.empty()) {
    folders.saves = WithoutTrailingSlash(choice.dataFolder);
  } else if (!installed && writable((fs::path(folders.assets) / "data").string())) {
    // Built in place: everything stays in the game's own folder.
    folders.saves = folders.assets;
    return folders;
  } else {
    folders.saves = PlayerDataFolder(choice.accountHome);
    if (folders.saves.empty()) {
      *error =
          "Tolvenyx has no folder to keep its settings and scores in: set HOME or start it "
          "with --data-dir FOLDER";
      return std::nullopt;
    }
  }
  if (!PrepareSaves(folders.saves)) {
    *error = "Tolvenyx cannot write its settings and scores into " + folders.saves + "/data";
    return std::nullopt;
  }
  return folders;
}

}  // namespace engine
