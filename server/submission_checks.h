// What the score server accepts as a record: the "inf=" letters decoded
// and every piece checked, before any one-time value or storage is looked
// at. A pure function of the bytes it is given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "online/score_server.h"

// Longest "inf=" the server reads: the longest record the game can send is
// well under 100 bytes, 160 letters.
constexpr std::size_t kMaxSubmissionLetters = 256;
// Longest one-time value a record may carry.
constexpr std::size_t kMaxOneTimeValue = 64;
// Scores come in steps of 10 (balloons 10, fruit 20, diamonds 50).
constexpr std::int32_t kScoreStep = 10;
constexpr std::int32_t kMaxScore = 9'999'990;
constexpr std::size_t kMaxNameLetters = 10;

struct SubmissionCheck {
  bool ok = false;
  std::string reason;  // one line, for the answer, when not ok
  std::string name;
  std::int32_t score = 0;
  std::string country;
  std::string oneTimeValue;
};

SubmissionCheck CheckSubmission(std::string_view inf, const ScoreServerSettings& settings);
