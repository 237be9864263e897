// A plain HTTP GET for the score exchange: bounded in time and in size, and
// cancellable from another thread.
#pragma once

#include <atomic>
#include <optional>
#include <string>

struct HttpLimits {
  long connectTimeoutMs = 3000;
  long totalTimeoutMs = 8000;
  std::size_t maxAnswerBytes = 64 * 1024;
};

// The answer's body, or nullopt when the request could not be completed:
// no connection, a time-out, an answer larger than the limit, an HTTP error
// status, or `cancel` set meanwhile.
std::optional<std::string> HttpGet(const std::string& address, const HttpLimits& limits,
                                   const std::atomic<bool>& cancel);
