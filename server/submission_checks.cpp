/*
 * Decides whether a submitted record is well formed, and takes its fields out when it is.
 * CheckSubmission goes from cheap tests on the raw text to decoding, splitting and then the single
 * fields; the first test to fail gives the reason. It does not ask the store whether the one-time
 * value was used before, which AddRecord finds out.
 */
#include "submission_checks.h"

#include <algorithm>
#include <charconv>

#include "online/submission_encoding.h"

namespace {

// Compares with ASCII ranges, so the locale plays no part. Empty text passes, which lets the
// country be empty and is why the name is tested for it separately.
bool AllLetters(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

bool HexOrLetters(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

SubmissionCheck Refuse(const char* reason) {
  SubmissionCheck check;
  check.reason = reason;
  return check;
}

}  // namespace

SubmissionCheck CheckSubmission(std::string_view inf, const ScoreServerSettings& settings) {
  if (inf.empty()) return Refuse("no record");
  if (inf.size() > kMaxSubmissionLetters) return Refuse("record too long");
  // Whole bytes need fewer than five fill bits in front.
  if (inf.size() * 5 % 8 >= 5) return Refuse("record is cut short");
  const std::optional<std::string> record = DecodeFiveBitGroups(inf, settings.alphabet);
  if (!record) return Refuse("record is not in the game's letters");
  if (record->size() % 5 != 0) return Refuse("record is not padded");
  const std::optional<SubmissionFields> fields = SplitSubmissionRecord(*record);
  if (!fields) return Refuse("record is not in the game's layout");

  if (fields->type != "0") return Refuse("unknown record type");
  if (fields->key != std::string(1, settings.key)) return Refuse("wrong key");
  // Four zeros are the most it can take to reach a multiple of five bytes: 23 bytes need two, 21
  // need four.
  if (fields->padding.size() > 4 || fields->padding.find_first_not_of('0') != std::string::npos) {
    return Refuse("bad padding");
  }
  if (fields->name.empty() || fields->name.size() > kMaxNameLetters || !AllLetters(fields->name)) {
    return Refuse("name must be 1 to 10 letters");
  }
  if (fields->country.size() > kMaxNameLetters || !AllLetters(fields->country)) {
    return Refuse("country must be up to 10 letters");
  }
  if (fields->p.empty() || fields->p.size() > kMaxOneTimeValue || !HexOrLetters(fields->p)) {
    return Refuse("no usable one-time value");
  }

  // Plain decimal digits only: no sign, no blanks, no leading zeros.
  const std::string& digits = fields->score;
  std::int32_t score = 0;
  // from_chars stops at the first character it cannot use, so "12x" gives 12 with end at the x,
  // and "007" gives 7; the tests of end and plain catch these. A number too big for 32 bits sets
  // error.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), score);
  const bool plain = !digits.empty() && digits.front() != '-' && digits.front() != '+' &&
                     (digits.size() == 1 || digits.front() != '0');
  if (error != std::errc() || end != digits.data() + digits.size() || !plain) {
    return Refuse("score is not a number in range");
  }
  if (score < 0 || score > kMaxScore || score % kScoreStep != 0) {
    return Refuse("score is not a number in range");
  }

  SubmissionCheck check;
  check.ok = true;
  check.name = fields->name;
  check.score = score;
  check.country = fields->country;
  check.oneTimeValue = fields->p;
  return check;
}
