// Sends a finished game's recording to the score server, after the record
// it belongs to was accepted: one POST carrying the same one-time value.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>

#include "online/http_get.h"
#include "online/score_server.h"

struct RecordingSent {
  // The server's status; 0 when no answer came (no connection, a time-out,
  // `cancel` set).
  int status = 0;
  // Its one line without the line end: "OK", or "ERR" and the reason.
  std::string answer;
  bool accepted() const { return status == 200; }
};

// "http://host/recording?value=VALUE".
std::string RecordingAddress(const ScoreServerSettings& server, const std::string& value);

RecordingSent SendRecording(const ScoreServerSettings& server, const std::string& value,
                            std::span<const std::uint8_t> bytes, const HttpLimits& limits,
                            const std::atomic<bool>& cancel);
