/*
 * Posts a recording's bytes under the given value and reduces the server's answer to its status
 * and first line.
 */
#include "online/recording_upload.h"

std::string RecordingAddress(const ScoreServerSettings& server, const std::string& value) {
  return ServerAddress(server, std::string(kRecordingPath) + "?value=" + value);
}

RecordingSent SendRecording(const ScoreServerSettings& server, const std::string& value,
                            std::span<const std::uint8_t> bytes, const HttpLimits& limits,
                            const std::atomic<bool>& cancel) {
  const HttpPost post{"application/octet-stream", bytes};
  const HttpAnswer answer = HttpExchange(RecordingAddress(server, value), limits, cancel, &post);
  RecordingSent sent;
  sent.status = answer.status;
  // With no line feed, find gives npos and the whole body is kept; "OK\r\nmore" ends up as "OK".
  sent.answer = answer.body.substr(0, answer.body.find('\n'));
  if (!sent.answer.empty() && sent.answer.back() == '\r') sent.answer.pop_back();
  return sent;
}
