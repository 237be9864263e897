#include "app/desktop.h"

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace {

constexpr const char* kOpener = "xdg-open";
constexpr const char* kOwnProgram = "/proc/self/exe";

}  // namespace

void OpenWithDesktop(const std::string& target) {
  // Opened documents must not become zombies of ours.
  signal(SIGCHLD, SIG_IGN);
  std::vector<char*> argv = {const_cast<char*>(kOpener), const_cast<char*>(target.c_str()),
                             nullptr};
  pid_t child = 0;
  posix_spawnp(&child, kOpener, nullptr, nullptr, argv.data(), environ);
}

void StartProgramAgain(const std::vector<std::string>& arguments) {
  // The running program's own file, wherever it was installed.
  std::vector<char*> argv = {const_cast<char*>("tolvenyx")};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(kOwnProgram, argv.data());
}
