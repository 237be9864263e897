#include "limited_child.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting parent looks at `cancel`.
constexpr int kCancelCheckMs = 100;

void CloseBoth(int fds[2]) {
  for (int i = 0; i < 2; ++i) {
    if (fds[i] >= 0) close(fds[i]);
    fds[i] = -1;
  }
}

// A sanitized build's children are sanitized too, and AddressSanitizer
// reserves terabytes of address space for its shadow as it starts: a limit
// on the address space would end them before they began. Their processor
// time, clock and output stay limited.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceLimited = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSpaceLimited = false;
#else
constexpr bool kAddressSpaceLimited = true;
#endif
#else
constexpr bool kAddressSpaceLimited = true;
#endif

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void BecomeChild(const std::vector<char*>& argv, const ChildLimits& limits, int out,
                              int report) {
  setpgid(0, 0);
  // The soft CPU limit sends SIGXCPU; the hard one, a second later, kills a
  // child that catches it.
  const rlimit cpu{static_cast<rlim_t>(limits.cpuSeconds),
                   static_cast<rlim_t>(limits.cpuSeconds) + 1};
  const rlimit memory{limits.addressSpaceBytes, limits.addressSpaceBytes};
  const rlimit none{0, 0};
  const int devNull = open("/dev/null", O_RDWR);
  if (setrlimit(RLIMIT_CPU, &cpu) != 0 ||
      (kAddressSpaceLimited && setrlimit(RLIMIT_AS, &memory) != 0) ||
      setrlimit(RLIMIT_CORE, &none) != 0 || devNull < 0 || dup2(devNull, STDIN_FILENO) < 0 ||
      dup2(out, STDOUT_FILENO) < 0 || dup2(devNull, STDERR_FILENO) < 0) {
    const int error = errno;
    (void)!write(report, &error, sizeof error);
    _exit(127);
  }
  // Nothing of the server's (its sockets, its database) stays open in the
  // child but the report pipe, which closes itself at exec.
  close_range(STDERR_FILENO + 1, ~0u, CLOSE_RANGE_CLOEXEC);
  sigset_t none_blocked;
  sigemptyset(&none_blocked);
  sigprocmask(SIG_SETMASK, &none_blocked, nullptr);
  execv(argv[0], argv.data());
  const int error = errno;
  (void)!write(report, &error, sizeof error);
  _exit(127);
}

void KillGroup(pid_t child) {
  kill(-child, SIGKILL);
  kill(child, SIGKILL);
}

}  // namespace

ChildResult RunLimited(const std::vector<std::string>& argv, const ChildLimits& limits,
                       const std::atomic<bool>* cancel) {
  ChildResult result;
  if (argv.empty()) {
    result.problem = "nothing to run";
    return result;
  }
  std::vector<std::string> args = argv;
  std::vector<char*> pointers;
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  int out[2] = {-1, -1};
  int report[2] = {-1, -1};
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(report, O_CLOEXEC) != 0) {
    CloseBoth(out);
    CloseBoth(report);
    result.problem = std::string("no pipe: ") + std::strerror(errno);
    return result;
  }
  const pid_t child = fork();
  if (child < 0) {
    CloseBoth(out);
    CloseBoth(report);
    result.problem = std::string("cannot fork: ") + std::strerror(errno);
    return result;
  }
  if (child == 0) BecomeChild(pointers, limits, out[1], report[1]);
  close(out[1]);
  close(report[1]);

  // The report pipe closes at exec, or carries the reason the child could
  // not start.
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == static_cast<ssize_t>(sizeof error)) {
    close(out[0]);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    result.problem = "cannot run " + argv[0] + ": " + std::strerror(error);
    return result;
  }

  // The child's end shows on a descriptor of its own, beside its output.
  const int ended = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  const Clock::time_point deadline = Clock::now() + limits.wall;
  std::optional<ChildResult::End> killedFor;
  bool reading = true;
  for (;;) {
    if (cancel && cancel->load()) {
      killedFor = ChildResult::End::kCancelled;
      break;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      killedFor = ChildResult::End::kPastDeadline;
      break;
    }
    pollfd watched[2] = {{reading ? out[0] : -1, POLLIN, 0}, {ended, POLLIN, 0}};
    const long long wait = cancel ? std::min<long long>(left, kCancelCheckMs) : left;
    const int polled = poll(watched, 2, static_cast<int>(wait));
    if (polled < 0 && errno != EINTR) {
      killedFor = ChildResult::End::kCancelled;
      break;
    }
    if (polled <= 0) continue;
    if (reading && (watched[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      char buffer[4096];
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        reading = false;
      } else if (result.output.size() + static_cast<std::size_t>(n) > limits.maxOutput) {
        killedFor = ChildResult::End::kTooMuchOutput;
        break;
      } else {
        result.output.append(buffer, static_cast<std::size_t>(n));
      }
      continue;
    }
    // Without a descriptor for its end, the child is taken as ended when its
    // output closes.
    if ((ended >= 0 && (watched[1].revents & POLLIN)) || (ended < 0 && !reading)) break;
  }
  close(out[0]);
  if (ended >= 0) close(ended);
  if (killedFor) KillGroup(child);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (killedFor) {
    result.end = *killedFor;
  } else if (WIFEXITED(status)) {
    result.end = ChildResult::End::kExited;
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.end = ChildResult::End::kSignalled;
    result.signal = WTERMSIG(status);
  }
  return result;
}

bool AddressSpaceLimited() {
  return kAddressSpaceLimited;
}
