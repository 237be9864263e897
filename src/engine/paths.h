// Game file names are written the Windows way ("data\Sandclock.dat"). The
// resolver turns them into real paths below the working folder: backslashes
// become slashes, and a part that does not exist as written is matched
// without regard to case. Every file the game or the engine opens goes
// through it.
//
// Reading never throws and never blocks: only regular files are read (a
// folder, a pipe or a device in a file's place reads as a file that cannot
// be read), and never more than a limit, so that a damaged or hostile file
// cannot stall the game or fill its memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_folders.h"

namespace engine {

// The largest game file read whole: far above any picture pack, song or
// font the game ships.
constexpr std::size_t kMaxGameFileBytes = 64u << 20;

// The ending of the temporary file a replacing write goes through.
constexpr const char* kTemporarySuffix = ".tmp";

// Sets the folders that game paths are found in. Until then (and in the
// tests) they are found below the working folder.
void SetGameFolders(const GameFolders& folders);
// The folders set last (both empty until then).
GameFolders GameFoldersNow();

// Which folder a game file belongs to: the game's own pictures, sounds and
// songs, which it only reads, or what it keeps for the player (settings,
// scores, the restart record, the saved level), which it reads and writes.
// Each is looked for in its own folder only: a settings file shipped beside
// the pictures never stands in for the player's, and a stray picture in the
// player's folder never replaces the game's.
enum class FileHome { kGame, kSaves };

// The path to open for `gamePath` in the folder of `home`; when nothing
// matches, the path as written (with slashes) in that folder, so that a new
// file is created under that name.
std::string ResolvePath(const std::string& gamePath, FileHome home = FileHome::kGame);

// A regular file opened for reading, closed with the object.
class ReadOnlyFile {
 public:
  // `path` is a real path (already resolved).
  explicit ReadOnlyFile(const std::string& path);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool open() const { return descriptor_ >= 0; }
  std::uint64_t size() const { return size_; }
  // Exactly `count` bytes from `offset`; false when the file is shorter or a
  // read fails.
  bool ReadAt(std::uint64_t offset, void* into, std::size_t count) const;

 private:
  int descriptor_ = -1;
  std::uint64_t size_ = 0;
};

// The first `limit` bytes of the file (all of it when shorter), or nullopt
// when it is missing, not a regular file, or cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileStart(const std::string& gamePath,
                                                       std::size_t limit,
                                                       FileHome home = FileHome::kGame);

// The whole file, or nullopt when it cannot be read or is larger than
// `limit`.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& gamePath,
                                                       std::size_t limit = kMaxGameFileBytes,
                                                       FileHome home = FileHome::kGame);

// Replaces the player's file atomically: a temporary file beside it, flushed, renamed,
// and the folder flushed so that the new name survives a power loss.
bool WriteFileAtomically(const std::string& gamePath, const std::vector<std::uint8_t>& bytes);

// A file's game path and the bytes it is to hold.
struct FileContents {
  std::string gamePath;
  std::vector<std::uint8_t> bytes;
};

// Replaces files that belong together: every temporary file is written and
// flushed first, and only then are they renamed one after another, so that
// a write cut short before the renames leaves the old set whole. False when
// one cannot be written (no file is replaced then) or renamed.
bool WriteFilesAtomically(const std::vector<FileContents>& files);

// Removes the temporary files that a replacing write killed half-way left
// in the player's folder `gameFolder`.
void RemoveStaleTemporaries(const std::string& gameFolder);

}  // namespace engine
