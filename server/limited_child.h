// A program run in a child process under limits the server sets: CPU time,
// address space, a deadline on the clock and a cap on what it may print.
// The child gets its arguments as they are (no shell), nothing on standard
// input and no way to write beside its output.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct ChildLimits {
  int cpuSeconds = 10;
  std::uint64_t addressSpaceBytes = 1ull << 30;
  std::chrono::milliseconds wall{30'000};
  std::size_t maxOutput = 4096;
};

struct ChildResult {
  enum class End {
    kExited,         // exitCode holds its status
    kSignalled,      // signal holds the signal that ended it
    kPastDeadline,   // killed at the wall-clock deadline
    kTooMuchOutput,  // killed when its output passed the cap
    kNotStarted,     // problem says why
    kCancelled,      // killed because `cancel` was set
  };
  End end = End::kNotStarted;
  int exitCode = 0;
  int signal = 0;
  std::string output;   // standard output, at most the cap
  std::string problem;  // for kNotStarted
};

// Runs argv[0] (a path) with argv. Waits for the child, whatever happens,
// so that none is left behind; `cancel` ends it early from another thread.
ChildResult RunLimited(const std::vector<std::string>& argv, const ChildLimits& limits,
                       const std::atomic<bool>* cancel = nullptr);

// Whether children get the address space limit: not in a build with
// AddressSanitizer, whose children could not start under one.
bool AddressSpaceLimited();
