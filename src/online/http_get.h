// Plain HTTP for the score exchange: bounded in time and in size, and
// cancellable from another thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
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

// A request's body, for a POST.
struct HttpPost {
  std::string contentType;
  std::span<const std::uint8_t> body;
};

// What came back: the status (0 when no whole answer came: no connection, a
// time-out, an answer larger than the limit, `cancel` set) and the body.
struct HttpAnswer {
  int status = 0;
  std::string body;
};

// One request within the limits: a GET, or a POST of `post`.
HttpAnswer HttpExchange(const std::string& address, const HttpLimits& limits,
                        const std::atomic<bool>& cancel, const HttpPost* post);
