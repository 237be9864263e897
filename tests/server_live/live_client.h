// A plain HTTP client for the live server tests, and a record sent the way
// the game sends it.
#pragma once

#include <httplib.h>

#include <string>

#include "online/score_server.h"
#include "online/submission_encoding.h"

namespace testsupport {

struct LiveAnswer {
  int status = 0;  // 0: no answer at all
  std::string body;
};

inline LiveAnswer LiveGet(const std::string& host, int port, const std::string& target) {
  httplib::Client client(host, port);
  client.set_connection_timeout(5);
  client.set_read_timeout(10);
  const auto result = client.Get(target);
  if (!result) return {};
  return {result->status, result->body};
}

// The submission's "inf=" for a record carrying `value`.
inline std::string LiveRecord(const std::string& name, int score, const std::string& value) {
  const ScoreServerSettings settings = ScoreServerSettings::Defaults();
  const std::string record = SubmissionRecord({name, score, "Testland"}, settings.key, value);
  return EncodeFiveBitGroups(EncodeBitString(record), settings.alphabet);
}

}  // namespace testsupport
