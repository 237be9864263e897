/*
 * Checks the way of a submitted record from letters to verdict. Encode turns record text into
 * letters with the alphabet in kSettings. DecodeFiveBitGroups and SplitSubmissionRecord are first
 * tested alone, then CheckSubmission is given whole submissions. Tests of refused submissions
 * spoil one thing in a good record, so that the reason returned can be pinned to it.
 */
#include "submission_checks.h"

#include <gtest/gtest.h>

#include "online/submission_encoding.h"

namespace {

const ScoreServerSettings kSettings = ScoreServerSettings::Defaults();

std::string Encode(const std::string& record) {
  return EncodeFiveBitGroups(EncodeBitString(record), kSettings.alphabet);
}

TEST(SubmissionDecodingTest, DecodingUndoesTheGamesEncoding) {
  // The sizes need different numbers of fill bits: "abc" is 24 bits and takes one to make 5
  // letters, "x" is 8 bits and takes two to make 2 letters. The four raw bytes are given with
  // their length, because a string built from the pointer alone would end at the leading zero
  // byte.
  const std::string texts[] = {"", "abc", "type=0|name=Ann|score=120|key=T|p=xyz|add=Malta|z=",
                               std::string("\0\xff\x80|", 4), "x"};
  for (const std::string& text : texts) {
    const auto decoded = DecodeFiveBitGroups(Encode(text), kSettings.alphabet);
    ASSERT_TRUE(decoded.has_value()) << text;
    EXPECT_EQ(*decoded, text);
  }
}

TEST(SubmissionDecodingTest, LettersThatCannotComeFromTheGameAreRefused) {
  const std::string good = Encode("abc");  // 5 letters, one fill bit
  struct Case {
    std::string letters;
    const char* why;
  };
  // Fill bits make up less than one letter, so at most four can occur. Six letters are 30 bits,
  // three bytes and 6 over; three letters are 15 bits, one byte and 7 over. The rows that swap in
  // a foreign letter keep the length at five, so the length cannot be what refuses them.
  const Case cases[] = {
      {good.substr(0, 4) + "q", "small letter outside the alphabet"},
      {good.substr(0, 4) + "1", "digit outside the alphabet"},
      {good.substr(0, 4) + std::string(1, '\0'), "zero byte"},
      {good + "Q", "six letters: 30 bits are not whole bytes after a fill"},
      {"QQQ", "15 bits: 7 fill bits"},
      // The first letter carries the fill bit: "2" is 24, binary 11000.
      {"2" + good.substr(1), "fill bit set"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(DecodeFiveBitGroups(c.letters, kSettings.alphabet).has_value()) << c.why;
  }
}

TEST(SubmissionDecodingTest, ARecordSplitsIntoItsSevenPiecesOnlyInTheGamesLayout) {
  const auto fields = SplitSubmissionRecord("type=0|name=Ann|score=120|key=T|p=xyz|add=|z=0");
  ASSERT_TRUE(fields.has_value());
  EXPECT_EQ(fields->type, "0");
  EXPECT_EQ(fields->name, "Ann");
  EXPECT_EQ(fields->score, "120");
  EXPECT_EQ(fields->key, "T");
  EXPECT_EQ(fields->p, "xyz");
  EXPECT_EQ(fields->country, "");
  EXPECT_EQ(fields->padding, "0");

  // Apart from the empty text, each row breaks the layout in one way: a bar at the end, no z=, two
  // pieces swapped, a bar inside the name, an extra piece, a space in front. A bar in a value
  // cannot be told from a separator, so A|nn makes eight pieces.
  const char* broken[] = {
      "",
      "type=0|name=Ann|score=120|key=T|p=xyz|add=|z=0|",
      "type=0|name=Ann|score=120|key=T|p=xyz|add=",
      "type=0|score=120|name=Ann|key=T|p=xyz|add=|z=0",
      "type=0|name=A|nn|score=120|key=T|p=xyz|add=|z=0",
      "type=0|name=Ann|score=120|key=T|p=xyz|add=|z=0|extra=1",
      " type=0|name=Ann|score=120|key=T|p=xyz|add=|z=0",
  };
  for (const char* record : broken) EXPECT_FALSE(SplitSubmissionRecord(record)) << record;
}

// A record as the game writes it, with one piece changed.
std::string Record(const std::string& name = "Ann", const std::string& score = "120",
                   const std::string& country = "Malta", const std::string& p = "c0ffee",
                   const std::string& key = "T", const std::string& type = "0") {
  // The zeros bring the whole record, z= included, to a multiple of 5 characters. Five characters
  // are 40 bits, exactly eight letters, so no fill bits are needed. The default record is 53
  // characters up to z=, gets two zeros and encodes to 88 letters.
  std::string record = "type=" + type + "|name=" + name + "|score=" + score + "|key=" + key +
                       "|p=" + p + "|add=" + country + "|z=";
  while (record.size() % 5 != 0) record += '0';
  return record;
}

TEST(SubmissionChecksTest, TheGamesOwnRecordsAreAccepted) {
  struct Case {
    SubmissionInput input;
    const char* p;
  };
  // The second and third rows sit at the edges of what is accepted: names of 1 and 10 letters,
  // scores 0 and 9,999,990, a country that is empty or has 10 letters.
  const Case cases[] = {
      {{"Ann", 120, "Malta"}, "c0ffee"},
      {{"A", 0, ""}, "1"},
      {{"Abcdefghij", 9'999'990, "Klmnopqrst"}, "0123456789abcdef0123456789abcdef"},
  };
  for (const Case& c : cases) {
    // The record comes from SubmissionRecord and not from the helper Record above, so a difference
    // between that writer and CheckSubmission shows up here.
    const std::string inf = Encode(SubmissionRecord(c.input, kSettings.key, c.p));
    const SubmissionCheck check = CheckSubmission(inf, kSettings);
    ASSERT_TRUE(check.ok) << check.reason << " for " << c.input.name;
    EXPECT_EQ(check.name, c.input.name);
    EXPECT_EQ(check.score, c.input.score);
    EXPECT_EQ(check.country, c.input.country);
    EXPECT_EQ(check.oneTimeValue, c.p);
  }
}

TEST(SubmissionChecksTest, EveryBadPieceIsRefusedWithItsReason) {
  struct Case {
    std::string inf;
    const char* reason;
  };
  const std::string good = Record();
  // Sixty characters are still a multiple of 5, so only the number of zeros after z= gives this
  // record away.
  const std::string overPadded = good + "00000";  // five zeros more than the game writes
  // Each row has to get past the checks that would name another reason. 89 letters are 445 bits,
  // five over whole bytes, a length the encoder cannot give. Dropping one letter and adding "a"
  // keeps 88, so the alphabet is at fault. "type=0|name=Anna" decodes well but has 16 characters,
  // not a multiple of 5. "<b>x</b>" is 8 characters, so it fails for its signs and not its length.
  // The 20-digit score does not fit in 64 bits.
  const Case cases[] = {
      {"", "no record"},
      {std::string(kMaxSubmissionLetters + 8, 'Q'), "record too long"},
      {Encode(good) + "Q", "record is cut short"},
      {Encode(good).substr(1) + "a", "record is not in the game's letters"},
      {Encode("type=0|name=Anna"), "record is not padded"},
      {Encode(Record("Ann", "120", "Malta", "c0|ffee")), "record is not in the game's layout"},
      {Encode(Record("Ann", "120", "Malta", "c0ffee", "T", "1")), "unknown record type"},
      {Encode(Record("Ann", "120", "Malta", "c0ffee", "X")), "wrong key"},
      {Encode(overPadded), "bad padding"},
      {Encode(good.substr(0, good.size() - 1) + "1"), "bad padding"},
      {Encode(Record("")), "name must be 1 to 10 letters"},
      {Encode(Record("Abcdefghijk")), "name must be 1 to 10 letters"},
      {Encode(Record("<b>x</b>")), "name must be 1 to 10 letters"},
      {Encode(Record("Ann Lee")), "name must be 1 to 10 letters"},
      {Encode(Record("Ann3")), "name must be 1 to 10 letters"},
      {Encode(Record("J\xc3\xb6rg")), "name must be 1 to 10 letters"},
      {Encode(Record("Ann", "120", "<i>Peru")), "country must be up to 10 letters"},
      {Encode(Record("Ann", "120", "Abcdefghijk")), "country must be up to 10 letters"},
      {Encode(Record("Ann", "120", "Malta", "")), "no usable one-time value"},
      {Encode(Record("Ann", "120", "Malta", "a-b")), "no usable one-time value"},
      {Encode(Record("Ann", "120", "Malta", std::string(kMaxOneTimeValue + 1, 'a'))),
       "no usable one-time value"},
      {Encode(Record("Ann", "-10")), "score is not a number in range"},
      {Encode(Record("Ann", "+10")), "score is not a number in range"},
      {Encode(Record("Ann", "0120")), "score is not a number in range"},
      {Encode(Record("Ann", "12a")), "score is not a number in range"},
      {Encode(Record("Ann", "")), "score is not a number in range"},
      {Encode(Record("Ann", "125")), "score is not a number in range"},
      {Encode(Record("Ann", "10000000")), "score is not a number in range"},
      {Encode(Record("Ann", "2147483647")), "score is not a number in range"},
      {Encode(Record("Ann", "99999999999999999999")), "score is not a number in range"},
  };
  for (const Case& c : cases) {
    const SubmissionCheck check = CheckSubmission(c.inf, kSettings);
    EXPECT_FALSE(check.ok) << c.reason;
    EXPECT_EQ(check.reason, c.reason) << c.inf.substr(0, 40);
  }
}

TEST(SubmissionChecksTest, TheServersAlphabetAndKeyDecide) {
  ScoreServerSettings other = kSettings;
  other.key = 'K';
  // With two letters swapped the same text can decode to other bits, so the check below asks only
  // for a refusal, not for a reason. Putting the alphabet back leaves the key as the one
  // difference, and then the reason is certain.
  std::swap(other.alphabet[0], other.alphabet[1]);
  const std::string inf = Encode(Record());
  EXPECT_TRUE(CheckSubmission(inf, kSettings).ok);
  EXPECT_FALSE(CheckSubmission(inf, other).ok);
  other.alphabet = kSettings.alphabet;
  EXPECT_EQ(CheckSubmission(inf, other).reason, "wrong key");
}

}  // namespace
