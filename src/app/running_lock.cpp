#include "app/running_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr const char* kLockFile = "running.lock";

// An open file of this process, other than `opened`, that is `lock`
// itself: the one a restart handed down, which holds the lock already.
int InheritedDescriptor(const struct stat& lock, int opened) {
  std::error_code error;
  std::filesystem::directory_iterator entry("/proc/self/fd", error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    char* end = nullptr;
    const std::string name = entry->path().filename().string();
    const long number = std::strtol(name.c_str(), &end, 10);
    if (end == name.c_str() || *end != '\0') continue;
    struct stat open;
    if (number != opened && fstat(static_cast<int>(number), &open) == 0 &&
        open.st_dev == lock.st_dev && open.st_ino == lock.st_ino) {
      return static_cast<int>(number);
    }
  }
  return -1;
}

}  // namespace

RunningLock::~RunningLock() {
  if (descriptor_ >= 0) close(descriptor_);
}

RunningLock::Outcome RunningLock::Take(const std::string& dataFolder) {
  const std::string path = (std::filesystem::path(dataFolder) / kLockFile).string();
  // Never through a link or onto a pipe someone put in the file's place.
  const int descriptor =
      open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0644);
  if (descriptor < 0) return Outcome::kFailed;
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return Outcome::kFailed;
  }
  // Opened by the restart that started us, the lock is ours already; it is
  // kept on that open file and marked to close with the next exec again.
  const int inherited = InheritedDescriptor(status, descriptor);
  if (inherited >= 0) {
    close(descriptor);
    fcntl(inherited, F_SETFD, FD_CLOEXEC);
    descriptor_ = inherited;
    return Outcome::kTaken;
  }
  int taken;
  do {
    taken = flock(descriptor, LOCK_EX | LOCK_NB);
  } while (taken != 0 && errno == EINTR);
  if (taken != 0) {
    const bool elsewhere = errno == EWOULDBLOCK;
    close(descriptor);
    return elsewhere ? Outcome::kHeldElsewhere : Outcome::kFailed;
  }
  descriptor_ = descriptor;
  return Outcome::kTaken;
}

void RunningLock::KeepAcrossRestart() {
  if (descriptor_ >= 0) fcntl(descriptor_, F_SETFD, 0);
}
