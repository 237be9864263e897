// The score server's request decoder: whatever "inf=" letters arrive, the
// check answers with a reason or with pieces a stored row can hold, and an
// accepted record sent again the game's way is accepted alike.
#include "online/submission_encoding.h"
#include "scratch.h"
#include "submission_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view inf(reinterpret_cast<const char*>(data), size);
  const ScoreServerSettings settings;
  const SubmissionCheck check = CheckSubmission(inf, settings);
  if (!check.ok) {
    fuzzing::Require(!check.reason.empty(), "a refusal gives its reason");
    fuzzing::Require(check.reason.find('\n') == std::string::npos, "reason of one line");
    return 0;
  }
  fuzzing::Require(!check.name.empty() && check.name.size() <= kMaxNameLetters, "name length");
  fuzzing::Require(check.country.size() <= kMaxNameLetters, "country length");
  fuzzing::Require(!check.oneTimeValue.empty() && check.oneTimeValue.size() <= kMaxOneTimeValue,
                   "one-time value length");
  fuzzing::Require(check.score >= 0 && check.score <= kMaxScore && check.score % kScoreStep == 0,
                   "score in range");

  const SubmissionInput player{check.name, check.score, check.country};
  const std::string record = SubmissionRecord(player, settings.key, check.oneTimeValue);
  const std::string again = EncodeFiveBitGroups(EncodeBitString(record), settings.alphabet);
  const SubmissionCheck second = CheckSubmission(again, settings);
  fuzzing::Require(second.ok && second.name == check.name && second.score == check.score &&
                       second.country == check.country && second.oneTimeValue == check.oneTimeValue,
                   "accepted record sent again is accepted alike");
  return 0;
}
