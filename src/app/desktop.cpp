#include "app/desktop.h"

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kOpener = "xdg-open";
constexpr const char* kOwnProgram = "/proc/self/exe";

}  // namespace

bool DesktopOpenerAvailable() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view folders(path);
  while (true) {
    const std::size_t end = folders.find(':');
    const std::string_view folder = folders.substr(0, end);
    // An empty entry of PATH stands for the current folder.
    const std::string candidate =
        (folder.empty() ? std::string(".") : std::string(folder)) + "/" + kOpener;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    if (end == std::string_view::npos) return false;
    folders.remove_prefix(end + 1);
  }
}

bool OpenWithDesktop(const std::string& target) {
  if (!DesktopOpenerAvailable()) return false;
  // Opened documents must not become zombies of ours.
  signal(SIGCHLD, SIG_IGN);
  std::vector<char*> argv = {const_cast<char*>(kOpener), const_cast<char*>(target.c_str()),
                             nullptr};
  pid_t child = 0;
  return posix_spawnp(&child, kOpener, nullptr, nullptr, argv.data(), environ) == 0;
}

void StartProgramAgain(const std::vector<std::string>& arguments) {
  // The running program's own file, wherever it was installed.
  std::vector<char*> argv = {const_cast<char*>("tolvenyx")};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(kOwnProgram, argv.data());
}
