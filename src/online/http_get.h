// A plain HTTP GET for the score exchange: bounded in time and in size, and
// cancellable from another thread.
#pragma once

#include <atomic>
#include <optional>
#include <string>

// A slow but healthy exchange (a busy machine, a loaded server) must not be
// cut short: a request fails when it cannot connect, when nothing arrives
// for a while, or, however it trickles, at the overall limit.
struct HttpLimits {
  long connectTimeoutMs = 10000;
  long stallTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  std::size_t maxAnswerBytes = 64 * 1024;
};

// The answer's body, or nullopt when the request could not be completed:
// no connection, a time-out, an answer larger than the limit, an HTTP error
// status, or `cancel` set meanwhile.
std::optional<std::string> HttpGet(const std::string& address, const HttpLimits& limits,
                                   const std::atomic<bool>& cancel);
