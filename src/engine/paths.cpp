#include "engine/paths.h"

#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The entry of `folder` named `part` regardless of case, if there is one.
std::optional<std::string> FindIgnoringCase(const fs::path& folder, const std::string& part) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, error)) {
    const std::string name = entry.path().filename().string();
    if (strcasecmp(name.c_str(), part.c_str()) == 0) return name;
  }
  return std::nullopt;
}

// `written` (with slashes) found below `root` ("" for the working folder),
// part by part, each part as written or else regardless of case.
std::optional<std::string> FindBelow(const fs::path& root, const std::string& written) {
  std::error_code error;
  if (fs::exists(root / written, error)) return (root / written).string();
  fs::path resolved = root;
  const fs::path path(written);
  for (auto part = path.begin(); part != path.end(); ++part) {
    const std::string name = part->string();
    if (name.empty() || name == "/" || name == "." || name == "..") {
      resolved /= *part;
      continue;
    }
    fs::path candidate = resolved / name;
    if (!fs::exists(candidate, error)) {
      const auto match = FindIgnoringCase(resolved, name);
      if (!match) return std::nullopt;
      candidate = resolved / *match;
    }
    resolved = candidate;
  }
  return resolved.string();
}

GameFolders& CurrentFolders() {
  static GameFolders folders;
  return folders;
}

}  // namespace

void SetGameFolders(const GameFolders& folders) {
  CurrentFolders() = folders;
}

std::string ResolvePath(const std::string& gamePath) {
  std::string written = gamePath;
  for (char& c : written) {
    if (c == '\\') c = '/';
  }
  const GameFolders& folders = CurrentFolders();
  if (written.empty() || written.front() == '/' ||
      (folders.saves.empty() && folders.assets.empty())) {
    return FindBelow("", written).value_or(written);
  }
  // What the player's own folder holds comes first, then the game's files;
  // a new file goes to the player's folder.
  if (auto found = FindBelow(folders.saves, written)) return *found;
  if (auto found = FindBelow(folders.assets, written)) return *found;
  return (fs::path(folders.saves) / written).string();
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& gamePath) {
  std::ifstream in(ResolvePath(gamePath), std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteFileAtomically(const std::string& gamePath, const std::vector<std::uint8_t>& bytes) {
  const std::string target = ResolvePath(gamePath);
  const std::string temporary = target + ".tmp";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                       std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
