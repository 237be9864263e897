// Where the game reads its pictures and sounds and where it keeps what it
// writes (settings, scores, the restart record and the saved level).
//
// Built in place, the game keeps everything in its working folder, as it
// always has. Installed, its pictures lie in a read-only share folder and
// what it writes goes to the player's data folder (the XDG rules, through
// SDL_GetPrefPath), or to a folder the player names.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

struct GameFolders {
  // Holds data/ and sound/ as the game reads them.
  std::string assets;
  // Where game files are written; read before `assets`.
  std::string saves;
};

struct FolderChoice {
  // The folder the game was started in, the program file's own folder and
  // the share folder an installation puts beside it.
  std::string workingFolder;
  std::string programFolder;
  std::string shareFolder;
  // A folder the player asked to keep the game's files in (may not exist).
  std::string dataFolder;
  // Whether the game can write into a folder's data/ subfolder; the access
  // rights of the process unless told.
  std::function<bool(const std::string&)> writable;
  // The home folder of the player's account, asked when neither
  // XDG_DATA_HOME nor HOME is set; the password database unless told.
  std::function<std::string()> accountHome;
};

// The folders to use, or nullopt with `error` set when no folder holds the
// game's pictures or no folder can keep what the game writes.
std::optional<GameFolders> ChooseGameFolders(const FolderChoice& choice, std::string* error);

// True when the process may write into `folder` (which exists).
bool FolderWritable(const std::string& folder);

// The folder of the running program file.
std::string ProgramFolder();

}  // namespace engine
