// A plain HTTP client for the live server tests, and a record sent the way
// the game sends it.
#pragma once

#include <string>

#include "online/score_server.h"
#include "online/submission_encoding.h"
#include "server_http/http_client.h"

namespace testsupport {

struct LiveAnswer {
  int status = 0;  // stays zero when the server never answered
  std::string body;
};

// A GET to the live server on 127.0.0.1.
inline LiveAnswer LiveGet(int port, const std::string& target) {
  const HttpAnswer answer = HttpGet(port, target);
  return {answer.status, answer.body};
}

// The submission's "inf=" for a record carrying `value`.
inline std::string LiveRecord(const std::string& name, int score, const std::string& value) {
  const ScoreServerSettings settings = ScoreServerSettings::Defaults();
  const std::string record = SubmissionRecord({name, score, "Testland"}, settings.key, value);
  return EncodeFiveBitGroups(EncodeBitString(record), settings.alphabet);
}

}  // namespace testsupport
