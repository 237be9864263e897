/*
 * Turns game file names into real paths, then reads them within limits or replaces them through
 * temporary files. ResolvePath picks the folder and FindBelow searches it; readers open the result
 * as a ReadOnlyFile, while writers fill a file beside the target and rename it over. The folders
 * live in one static value read at each lookup, so SetGameFolders must run before the first path
 * meant for them.
 */
#include "engine/paths.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The entry of `folder` named `part` regardless of case, if there is one.
std::optional<std::string> FindIgnoringCase(const fs::path& folder, const std::string& part) {
  std::error_code error;
  fs::directory_iterator entry(folder.empty() ? "." : folder, error);
  // With the error code passed along, a folder that cannot be read ends the loop as no match
  // instead of throwing.
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (strcasecmp(name.c_str(), part.c_str()) == 0) return name;
  }
  return std::nullopt;
}

// write may take fewer bytes than asked, so the loop goes on from there: 60 of 100 put leaves 40.
// A signal that interrupts the call only means trying again.
bool WriteAll(int descriptor, const std::uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t put = ::write(descriptor, bytes, count);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes += put;
    count -= static_cast<std::size_t>(put);
  }
  return true;
}

// A rename is only durable once the folder holding the name is flushed too.
void SyncFolderOf(const std::string& file) {
  const fs::path folder = fs::path(file).parent_path();
  const int descriptor =
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

// `written` (with slashes) found below `root` ("" for the working folder),
// part by part, each part as written or else regardless of case.
std::optional<std::string> FindBelow(const fs::path& root, const std::string& written) {
  std::error_code error;
  // A name that exists as written wins, even when another differs from it only in case.
  if (fs::exists(root / written, error)) return (root / written).string();
  fs::path resolved = root;
  const fs::path path(written);
  for (auto part = path.begin(); part != path.end(); ++part) {
    const std::string name = part->string();
    // These parts name no entry to search for: an empty one comes from a trailing slash, "/" from
    // an absolute path.
    if (name.empty() || name == "/" || name == "." || name == "..") {
      resolved /= *part;
      continue;
    }
    fs::path candidate = resolved / name;
    if (!fs::exists(candidate, error)) {
      // With only a folder DATA on disk, "data/x.dat" goes on below DATA.
      const auto match = FindIgnoringCase(resolved, name);
      if (!match) return std::nullopt;
      candidate = resolved / *match;
    }
    resolved = candidate;
  }
  return resolved.string();
}

GameFolders& CurrentFolders() {
  // Built on first use, so it is ready even for calls made during static initialization.
  static GameFolders folders;
  return folders;
}

}  // namespace

void SetGameFolders(const GameFolders& folders) {
  CurrentFolders() = folders;
}

GameFolders GameFoldersNow() {
  return CurrentFolders();
}

std::string ResolvePath(const std::string& gamePath, FileHome home) {
  std::string written = gamePath;
  for (char& c : written) {
    if (c == '\\') c = '/';
  }
  const GameFolders& folders = CurrentFolders();
  // An absolute name, or any name while both folders are unset, is looked up from an empty root
  // and ignores `home`.
  if (written.empty() || written.front() == '/' ||
      (folders.saves.empty() && folders.assets.empty())) {
    return FindBelow("", written).value_or(written);
  }
  const fs::path root = home == FileHome::kSaves ? folders.saves : folders.assets;
  if (auto found = FindBelow(root, written)) return *found;
  return (root / written).string();
}

ReadOnlyFile::ReadOnlyFile(const std::string& path) {
  // Non-blocking, so that a pipe in a file's place cannot hold the game
  // waiting for a writer; it is refused just below like any non-file.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return;
  struct stat status;
  // Asks the opened descriptor, not the path, so the file checked is the one read later.
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return;
  }
  // Set only after the checks pass: it marks the object as open and tells the destructor to close
  // it.
  descriptor_ = descriptor;
  size_ = static_cast<std::uint64_t>(status.st_size);
}

ReadOnlyFile::~ReadOnlyFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

// pread takes its own offset and leaves the file position alone, so reads can come in any order.
bool ReadOnlyFile::ReadAt(std::uint64_t offset, void* into, std::size_t count) const {
  if (descriptor_ < 0) return false;
  auto* to = static_cast<char*>(into);
  while (count > 0) {
    const ssize_t got = ::pread(descriptor_, to, count, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    // Zero means the file ended early; bytes copied so far stay in `into`.
    if (got <= 0) return false;
    to += got;
    offset += static_cast<std::uint64_t>(got);
    count -= static_cast<std::size_t>(got);
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> ReadFileStart(const std::string& gamePath,
                                                       std::size_t limit, FileHome home) {
  const ReadOnlyFile file(ResolvePath(gamePath, home));
  if (!file.open()) return std::nullopt;
  // A 10-byte file gives 4 bytes under a limit of 4, and 10 under a limit of 64.
  std::vector<std::uint8_t> bytes(
      static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), limit)));
  if (!file.ReadAt(0, bytes.data(), bytes.size())) return std::nullopt;
  return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& gamePath,
                                                       std::size_t limit, FileHome home) {
  const ReadOnlyFile file(ResolvePath(gamePath, home));
  // Checked before the buffer is made, so an oversized file costs no memory. An empty file passes
  // and gives an empty vector.
  if (!file.open() || file.size() > limit) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.size()));
  if (!file.ReadAt(0, bytes.data(), bytes.size())) return std::nullopt;
  return bytes;
}

namespace {

// Writes and flushes the temporary file beside `target`; false (with no
// temporary left) when it cannot.
bool WriteTemporary(const std::string& target, const std::vector<std::uint8_t>& bytes) {
  const std::string temporary = target + kTemporarySuffix;
  // Whatever a killed write left under the temporary name goes first; the
  // new one is created fresh, never through a link or a pipe left there.
  ::unlink(temporary.c_str());
  const int descriptor =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
  if (descriptor < 0) return false;
  // Flushed before any rename, so the target's name does not come to stand for data still
  // unwritten.
  const bool written = WriteAll(descriptor, bytes.data(), bytes.size()) && ::fsync(descriptor) == 0;
  const bool closed = ::close(descriptor) == 0;
  // close can be the first to report a failed write, so its result counts too.
  if (!written || !closed) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& gamePath, const std::vector<std::uint8_t>& bytes) {
  return WriteFilesAtomically({{gamePath, bytes}});
}

bool WriteFilesAtomically(const std::vector<FileContents>& files) {
  std::vector<std::string> targets;
  for (const FileContents& file : files) {
    targets.push_back(ResolvePath(file.gamePath, FileHome::kSaves));
    if (!WriteTemporary(targets.back(), file.bytes)) {
      // WriteTemporary has already removed its own file, so only the earlier targets still have
      // one to clean up.
      targets.pop_back();
      for (const std::string& target : targets) ::unlink((target + kTemporarySuffix).c_str());
      return false;
    }
  }
  bool renamed = true;
  for (const std::string& target : targets) {
    const std::string temporary = target + kTemporarySuffix;
    // After one failed rename the rest are not tried: when the second of three fails, the first is
    // new and the other two stay old.
    if (!renamed || std::rename(temporary.c_str(), target.c_str()) != 0) {
      ::unlink(temporary.c_str());
      renamed = false;
    }
  }
  // Runs after a failure too, since earlier renames may have gone through.
  for (const std::string& target : targets) SyncFolderOf(target);
  return renamed;
}

// Must not overlap a write into the same folder, whose temporaries in use have the same ending.
// Subfolders are not searched.
void RemoveStaleTemporaries(const std::string& gameFolder) {
  const std::string suffix = kTemporarySuffix;
  std::error_code error;
  fs::directory_iterator entry(ResolvePath(gameFolder, FileHome::kSaves), error);
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // The size test spares a file named just ".tmp".
    if (name.size() > suffix.size() && name.ends_with(suffix)) {
      // Kept apart from `error`, so one file that cannot be removed does not end the loop.
      std::error_code ignored;
      fs::remove(entry->path(), ignored);
    }
  }
}

}  // namespace engine
