#include "app/desktop.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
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

bool OpenWithDesktop(const std::string& target, std::chrono::milliseconds settle) {
  if (!DesktopOpenerAvailable()) return false;
  // The opener's exit status tells whether it found a program for the
  // target; an ignored SIGCHLD would throw it away.
  signal(SIGCHLD, SIG_DFL);
  std::vector<char*> argv = {const_cast<char*>(kOpener), const_cast<char*>(target.c_str()),
                             nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, kOpener, nullptr, nullptr, argv.data(), environ) != 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + settle;
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ended < 0 && errno != EINTR) return true;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Still running (a browser started in its place, say): a thread of its own
  // collects it when it ends, so that it never lingers as a zombie.
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

void StartProgramAgain(const std::vector<std::string>& arguments) {
  // The running program's own file, wherever it was installed.
  std::vector<char*> argv = {const_cast<char*>("tolvenyx")};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(kOwnProgram, argv.data());
}
