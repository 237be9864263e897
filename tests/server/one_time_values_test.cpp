/*
 * Tests the one-time values a score server issues and later takes back. Values are made and
 * checked at times passed in as numbers, so expiry is tested without waiting. The first two tests
 * ask Expiry about good, late, foreign and altered values. The last one checks the form of many
 * values, then sends one through the encoding of a score record and the server's own check of it.
 */
#include "one_time_values.h"

#include <gtest/gtest.h>

#include <set>

#include "online/submission_encoding.h"
#include "server_secret.h"
#include "submission_checks.h"

namespace {

constexpr std::int64_t kNow = 1'800'000'000;
constexpr int kLifetime = 300;

TEST(OneTimeValueTest, AValueIsGoodUntilItsLifetimeEndsAndOnlyForItsOwnSecret) {
  const std::string secret = FreshSecret();
  const OneTimeValues values(secret, kLifetime);
  const OneTimeValues sameSecret(secret, kLifetime);
  const OneTimeValues otherSecret(FreshSecret(), kLifetime);
  const std::string value = values.Issue(kNow);

  struct Case {
    // A reference, so the servers above must outlive the table.
    const OneTimeValues& server;
    std::int64_t now;
    bool good;
    const char* why;
  };
  const Case cases[] = {
      {values, kNow, true, "fresh"},
      {sameSecret, kNow + 10, true, "another server with the same secret"},
      {values, kNow + kLifetime, true, "the last second of its life"},
      {values, kNow + kLifetime + 1, false, "expired"},
      {values, kNow - 20, true, "a server whose clock is a little behind"},
      {values, kNow - 3600, false, "made an hour in this server's future"},
      {otherSecret, kNow, false, "made with another secret"},
  };
  for (const Case& c : cases) {
    // The answer is the end of life set at issue, not one counted from the asking clock:
    // 1'800'000'300 for every good row. That second itself is still good, and 1'800'000'301 is
    // not.
    const std::optional<std::int64_t> expires = c.server.Expiry(value, c.now);
    EXPECT_EQ(expires.has_value(), c.good) << c.why;
    if (expires) {
      EXPECT_EQ(*expires, kNow + kLifetime) << c.why;
    }
  }
}

TEST(OneTimeValueTest, ForgedOrAlteredValuesAreRefused) {
  const OneTimeValues values(FreshSecret(), kLifetime);
  const std::string value = values.Issue(kNow);
  // Stops here if the unaltered value fails, since every refusal below would then pass for the
  // wrong reason.
  ASSERT_TRUE(values.Expiry(value, kNow));

  std::vector<std::pair<std::string, std::string>> cases = {
      {"", "empty"},
      {value.substr(1), "one digit short"},
      {value + "0", "one digit long"},
      {std::string(kOneTimeValueLength, '0'), "all zero"},
      {std::string(32, 'a'), "a value of the old random kind"},
  };
  // Every digit changed in turn: the time, the random part, the signature.
  for (std::size_t at = 0; at < value.size(); ++at) {
    std::string altered = value;
    // Each digit moves to the next one, with '9' going to 'a' and 'f' back to '0'. The text stays
    // lowercase hex of the right length, so a refusal can't come from its form alone.
    altered[at] =
        altered[at] == 'f' ? '0' : static_cast<char>(altered[at] == '9' ? 'a' : altered[at] + 1);
    cases.emplace_back(altered, "digit " + std::to_string(at) + " changed");
  }
  // The same bytes in capitals would be a second value to the store.
  std::string capitals = value;
  for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A value that happens to hold no letters is the same in capitals and still good, so it must not
  // join the refused cases.
  if (capitals != value) cases.emplace_back(capitals, "in capitals");

  for (const auto& [text, why] : cases) {
    EXPECT_FALSE(values.Expiry(text, kNow)) << why;
  }
}

TEST(OneTimeValueTest, ValuesDifferAndFitWhatTheGameCarriesBack) {
  const OneTimeValues values(FreshSecret(), kLifetime);
  std::set<std::string> seen;
  // The clock stands still at kNow for all 1000, so values made from the time and the secret alone
  // would repeat and leave the set smaller.
  for (int i = 0; i < 1000; ++i) {
    const std::string value = values.Issue(kNow);
    EXPECT_EQ(value.size(), kOneTimeValueLength);
    EXPECT_LE(value.size(), kMaxOneTimeValue);
    EXPECT_EQ(value.find_first_not_of("0123456789abcdef"), std::string::npos) << value;
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 1000u) << "two handshakes in one second get different values";

  // The longest record the game writes, with a value, passes the checks and
  // gives the value back unchanged.
  const ScoreServerSettings settings = ScoreServerSettings::Defaults();
  const std::string value = values.Issue(kNow);
  const std::string record =
      SubmissionRecord({"Abcdefghij", kMaxScore, "Klmnopqrst"}, settings.key, value);
  // The record goes to bits and then to five-bit groups in the alphabet of the same settings the
  // check reads with, so both sides must share one settings object.
  const SubmissionCheck check =
      CheckSubmission(EncodeFiveBitGroups(EncodeBitString(record), settings.alphabet), settings);
  ASSERT_TRUE(check.ok) << check.reason;
  EXPECT_EQ(check.oneTimeValue, value);
}

}  // namespace
