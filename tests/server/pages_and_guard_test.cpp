/*
 * Tests what visitors see of the score table and how the flood guard holds back busy addresses.
 * The page tests build rows by hand, render them as HTML or JSON and look for exact pieces of the
 * text, with hostile names and countries among them. The guard tests pass the time in milliseconds
 * with each request, so minutes go by without waiting. A guard remembers earlier requests, so the
 * order of the calls decides the answers.
 */
#include <gtest/gtest.h>

#include "flood_guard.h"
#include "pages.h"

namespace {

TEST(WorldPageTest, EveryPlayerTextIsEscapedAndEveryRowShown) {
  const std::vector<ScoreRow> rows = {
      {"<script>", "a&b\"c'", 5000, 1'700'000'000},
      {"Ann", "Malta", 120, 0},
  };
  const std::string page = WorldTablePage(rows);
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);
  EXPECT_NE(page.find("a&amp;b&quot;c&#39;"), std::string::npos);
  // One unbroken string fixes the order of the cells as well as their content. Time 0 shows as
  // 1970-01-01.
  EXPECT_NE(page.find("<td class=\"rank\">2</td><td class=\"name\">Ann</td><td>Malta</td>"
                      "<td class=\"score\">120</td><td class=\"date\">1970-01-01</td>"),
            std::string::npos);
  EXPECT_NE(page.find("2023-11-14"), std::string::npos);
  EXPECT_NE(page.find("name=\"viewport\""), std::string::npos);

  EXPECT_NE(WorldTablePage({}).find("No scores yet"), std::string::npos);
}

TEST(WorldPageTest, TheJsonListEscapesWhatCouldEndAStringOrAScript) {
  const std::vector<ScoreRow> rows = {{"a\"b\\c", "</x>\n", 10, 86400}};
  EXPECT_EQ(ScoresJson(rows),
            "[{\"rank\":1,\"name\":\"a\\\"b\\\\c\",\"country\":\"\\u003c/x\\u003e\\u000a\","
            "\"score\":10,\"date\":\"1970-01-02\",\"verified\":false,\"state\":\"none\"}]\n");
  EXPECT_EQ(ScoresJson({}), "[]\n");
}

// Builds a row whose record date and check date differ, 1970-01-02 and 1970-01-03, so a page that
// mixes them up fails.
ScoreRow Marked(const char* name, Verification verification, const std::string& refusal = "") {
  ScoreRow row{name, "Peru", 700, 86400};
  row.id = 42;
  row.verification = verification;
  row.refusal = refusal;
  row.checked = 2 * 86400;
  return row;
}

TEST(WorldPageTest, AVerifiedRecordSaysWhenAndLinksItsRecording) {
  const std::vector<ScoreRow> rows = {Marked("Vera", Verification::kVerified)};
  // A verified row carries verifiedOn and a recording link made from its id, 42, where an
  // unverified one carries a state.
  EXPECT_EQ(ScoresJson(rows),
            "[{\"rank\":1,\"name\":\"Vera\",\"country\":\"Peru\",\"score\":700,"
            "\"date\":\"1970-01-02\",\"verified\":true,\"verifiedOn\":\"1970-01-03\","
            "\"recording\":\"/recording/42\"}]\n");
  const std::string page = WorldTablePage(rows);
  EXPECT_NE(page.find("verified 1970-01-03"), std::string::npos);
  EXPECT_NE(page.find("href=\"/recording/42\""), std::string::npos);
  EXPECT_NE(page.find("href=\"/unverified\""), std::string::npos);
}

TEST(WorldPageTest, TheUnverifiedPageSaysWhereEachRecordStands) {
  const std::vector<ScoreRow> rows = {
      Marked("Nora", Verification::kNone),
      Marked("Pia", Verification::kPending),
      Marked("Rex", Verification::kRefused, "the playback reached <b>10</b>"),
  };
  const std::string page = UnverifiedPage(rows);
  struct Case {
    const char* name;
    const char* state;
  };
  const Case cases[] = {{"Nora", "no recording"},
                        {"Pia", "pending"},
                        {"Rex", "refused 1970-01-03: the playback reached &lt;b&gt;10&lt;/b&gt;"}};
  for (const Case& c : cases) {
    // The name between '>' and '<' finds the row, and the state must come before that row's end. A
    // missing state gives npos, the largest value, so the comparison fails then too.
    const auto row = page.find(std::string(">") + c.name + "<");
    ASSERT_NE(row, std::string::npos) << c.name;
    const auto state = page.find(c.state, row);
    EXPECT_LT(state, page.find("</tr>", row)) << c.name;
  }
  EXPECT_EQ(page.find("/recording/"), std::string::npos) << "no download for these";
}

TEST(FloodGuardTest, AnAddressOverItsRateIsTurnedAwayForAWhileAndOthersAreNot) {
  FloodGuard guard(6, 10);  // six a minute (one back every ten seconds), ten seconds away
  struct Step {
    const char* address;
    std::int64_t ms;
    bool allowed;
  };
  // The refusal at 6 ms starts ten seconds away, which end at 10'006, and the try at 10'005 does
  // not lengthen them. By then one request has come back at one per 10'000 ms. It is spent at
  // once, so 10'007 is refused.
  const Step steps[] = {
      {"10.0.0.1", 0, true},       {"10.0.0.1", 1, true}, {"10.0.0.1", 2, true},
      {"10.0.0.1", 3, true},       {"10.0.0.1", 4, true}, {"10.0.0.1", 5, true},
      {"10.0.0.1", 6, false},       // the seventh within the minute
      {"10.0.0.2", 7, true},        // another address is not held up
      {"10.0.0.1", 10'005, false},  // still away
      {"10.0.0.1", 10'006, true},   // away time over, one request came back meanwhile
      {"10.0.0.1", 10'007, false},  // and it is used up again
  };
  for (const Step& s : steps) {
    EXPECT_EQ(guard.Allow(s.address, s.ms), s.allowed) << s.address << " at " << s.ms;
  }
}

TEST(FloodGuardTest, QuietAddressesAreForgottenAndNoLimitLetsAllThrough) {
  FloodGuard guard(60, 10);
  // The guard takes an address as plain text, so these need only differ from one another.
  for (int i = 0; i < 1000; ++i) guard.Allow("10.1." + std::to_string(i), 0);
  EXPECT_EQ(guard.Remembered(), 1000u);
  // At 60 a minute an emptied bucket fills within 60 seconds. A full one says no more than an
  // unknown address does, so dropping it loses nothing, and only the newcomer stays.
  guard.Allow("10.2.0.0", 120'000);  // two minutes later every bucket is full again
  EXPECT_EQ(guard.Remembered(), 1u);

  // A rate of 0 means no limit, and then nothing is stored either.
  FloodGuard open(0, 10);
  for (int i = 0; i < 10'000; ++i) ASSERT_TRUE(open.Allow("10.0.0.1", i));
  EXPECT_EQ(open.Remembered(), 0u);
}

}  // namespace
