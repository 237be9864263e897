// Game file names are written the Windows way ("data\Sandclock.dat"). The
// resolver turns them into real paths below the working folder: backslashes
// become slashes, and a part that does not exist as written is matched
// without regard to case. Every file the game or the engine opens goes
// through it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_folders.h"

namespace engine {

// Sets the folders that game paths are found in. Until then (and in the
// tests) they are found below the working folder.
void SetGameFolders(const GameFolders& folders);

// The path to open for `gamePath`: the player's folder first, then the
// game's; when nothing matches, the path as written (with slashes) in the
// player's folder, so that a new file is created under that name.
std::string ResolvePath(const std::string& gamePath);

// The whole file, or nullopt when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& gamePath);

// Replaces the file atomically: a temporary file beside it, flushed, renamed.
bool WriteFileAtomically(const std::string& gamePath, const std::vector<std::uint8_t>& bytes);

}  // namespace engine
