// The game's own score client against the real score server.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/game.h"
#include "live_server.h"
#include "menus/exit_menu.h"
#include "menus/record_input_menu.h"
#include "online/publisher.h"
#include "online/submission_encoding.h"
#include "server_http/http_client.h"
#include "support/program.h"

namespace {

// Drives the game's own form through sending a record, then asks the running score server over
// HTTP what became of it. The fixture plays frames until the game has left its sending state, and
// the tests then look for exact table cells, JSON fields and error lines in the answers. Refused
// requests and the publisher pages are fetched directly, without starting the game. The tests
// share one server, named by the environment, so what one stores is still there for the next; each
// therefore looks for player names of its own.
struct Answer {
  int status = 0;
  std::string body;
};

Answer Get(const std::string& target) {
  const testsupport::HttpAnswer answer =
      testsupport::HttpGet(testsupport::LiveServerHost(), target);
  return {answer.status, answer.body};
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Name, country and score are joined in adjacent cells, so a match proves they stand in the same
// row. The text must equal the server's markup to the letter.
std::string TableRow(const std::string& name, const std::string& country, int score) {
  return "<td class=\"name\">" + name + "</td><td>" + country + "</td><td class=\"score\">" +
         std::to_string(score) + "</td>";
}

class GameToServerTest : public testsupport::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with an empty
    // host.
    ASSERT_FALSE(testsupport::LiveServerHost().empty()) << "run through scripts/score_server.sh";
  }
  // A game that ended with a new record, the name typed, the player saying
  // YES to sending it; frames go on until the game is back in the menu.
  void SendFromTheGame(const std::string& name, const std::string& country, int score) {
    // A test may send several records, but the game starts and skips its intro just once;
    // googletest builds a new fixture, with this flag false, for each test.
    if (!started_) {
      Start();
      SkipIntro();
      form().RunningGame().LoadResources();
      started_ = true;
    }
    UseScoreServerAt(testsupport::LiveServerHost());
    form().RunningGame().SetScore(score);
    form().NameEntry().PlayerName = name;
    form().Settings.SetCountry(country);
    form().StateFlow().PutMenuMode(0);
    form().StateFlow().Put(gsAskSendResult);
    form().AskQuestionOfState();
    form().Questions().Yes();
    // The pause gives the real server time to answer between frames. 3000 frames of 5 ms allow at
    // least 15 seconds before the state check below fails.
    for (int frame = 0; frame < 3000 && form().GameState() == gsSending; ++frame) {
      Play(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(form().GameState(), gsMainMenu) << "the handshake failed";
  }
  bool started_ = false;
};

// Records sent here have no recording that plays back to their score: they
// wait on the page of unverified records, off the world table.
constexpr const char* kUnverifiedPath = "/unverified";

TEST_F(GameToServerTest, ARecordSentByTheGameAppearsAmongTheUnverifiedUntilItsGameIsPlayedBack) {
  SendFromTheGame("Ada", "Chile", 2500);
  SendFromTheGame("Bo", "", 3120);

  const Answer page = Get(kUnverifiedPath);
  ASSERT_EQ(page.status, 200);
  const auto ada = page.body.find(TableRow("Ada", "Chile", 2500));
  const auto bo = page.body.find(TableRow("Bo", "", 3120));
  ASSERT_NE(ada, std::string::npos) << page.body;
  ASSERT_NE(bo, std::string::npos);
  // Bo was sent last yet must come first, so order of arrival cannot pass for order of score.
  EXPECT_LT(bo, ada) << "the better score stands higher";
  const Answer world = Get(kWorldTablePath);
  ASSERT_EQ(world.status, 200);
  EXPECT_EQ(world.body.find(TableRow("Ada", "Chile", 2500)), std::string::npos);
  EXPECT_NE(world.body.find(std::string("href=\"") + kUnverifiedPath + "\""), std::string::npos);

  const Answer json = Get("/scores.json?all");
  ASSERT_EQ(json.status, 200);
  // The match stops at the opening quote of the date, whose value changes from run to run.
  EXPECT_NE(json.body.find("\"name\":\"Ada\",\"country\":\"Chile\",\"score\":2500,\"date\":\""),
            std::string::npos);
  EXPECT_EQ(Get("/scores.json").body.find("\"name\":\"Ada\""), std::string::npos);
}

TEST_F(GameToServerTest, AReplayedSubmissionIsRefusedAndStoresNothing) {
  SendFromTheGame("Replay", "Oman", 1230);
  // Takes the very record the game sent, with its one-time value already spent, and encodes it
  // again with the game's own alphabet.
  const std::string record = form().Ending().SubmissionWorker->sentRecord();
  const std::string inf = EncodeFiveBitGroups(EncodeBitString(record), form().Publisher().alphabet);

  const Answer again = Get(std::string(kSubmissionPath) + inf);
  EXPECT_EQ(again.status, 403);
  EXPECT_EQ(again.body, "ERR one-time value unknown, used or expired\n");
  // Exactly one row shows both that the first sending was stored and that the repeat added
  // nothing.
  EXPECT_EQ(Count(Get(kUnverifiedPath).body, TableRow("Replay", "Oman", 1230)), 1);
}

TEST_F(GameToServerTest, BadRequestsGetAStatusAndAReasonAndTheServerGoesOn) {
  // A fresh value for records that are good but for one piece.
  auto fresh = [] {
    // Each call makes a handshake of its own, so no case is refused merely because an earlier one
    // used its value.
    const Answer handshake = Get(kHandshakePath);
    EXPECT_EQ(handshake.status, 200);
    return HandshakeValue(handshake.body);
  };
  auto encode = [](const std::string& name, int score, const std::string& value) {
    return EncodeFiveBitGroups(
        EncodeBitString(SubmissionRecord({name, score, "Nowhere"}, 'T', value)),
        ScoreServerSettings::Defaults().alphabet);
  };
  struct Case {
    std::string target;
    int status;
    const char* firstWords;
  };
  const std::string path = kSubmissionPath;
  const Case cases[] = {
      {path + encode("Ann", 50, fresh()).substr(1), 400, "ERR record"},
      {path + std::string(5000, 'Q'), 400, "ERR record too long"},
      {path + "abc%00def", 400, "ERR record"},
      {path + encode("<b>Bad</b>", 50, fresh()), 400, "ERR name"},
      {path + encode("Neg", -50, fresh()), 400, "ERR score"},
      {path + encode("Huge", 2'000'000'000, fresh()), 400, "ERR score"},
      {path + encode("Guess", 50, "00000000000000000000000000000000"), 403, "ERR one-time"},
      {"/cgi/version.pl?hs&prg=Other&inf=QQ", 404, "ERR unknown game"},
      {"/cgi/version.pl?prg=Tolvenyx", 400, "ERR unknown request"},
      {"/cgi/version.pl?version&prg=Tolvenyx&" + std::string(20000, 'x'), 414, ""},
  };
  for (const Case& c : cases) {
    const Answer answer = Get(c.target);
    EXPECT_EQ(answer.status, c.status) << c.target.substr(0, 80);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The empty text of the 414 case matches whatever the body says.
    EXPECT_EQ(answer.body.rfind(c.firstWords, 0), 0u) << answer.body;
    EXPECT_LE(Count(answer.body, "\n"), 1) << "one line";
  }
  // A refusal must also leave no trace, so both pages are searched for the refused names as whole
  // cell contents.
  for (const char* where : {kWorldTablePath, kUnverifiedPath}) {
    const Answer page = Get(where);
    ASSERT_EQ(page.status, 200);
    for (const char* name : {"Bad", "Neg", "Huge", "Guess", "Ann"}) {
      EXPECT_EQ(page.body.find(std::string(">") + name + "<"), std::string::npos) << name;
    }
  }
}

TEST_F(GameToServerTest, ThePublisherPagesTheMenusOpenAreThere) {
  for (const LinkKind kind :
       {LinkKind::kPublisherSite, LinkKind::kSubscribe, LinkKind::kWorldTable}) {
    PublisherSettings publisher;
    publisher.host = testsupport::LiveServerHost();
    const std::string target = LinkTarget(kind, publisher);
    const std::string prefix = "http://" + publisher.host;
    // Must hold before the prefix is cut off below: substr throws when the target is shorter than
    // the prefix.
    ASSERT_EQ(target.rfind(prefix, 0), 0u);
    const Answer page = Get(target.substr(prefix.size()));
    EXPECT_EQ(page.status, 200) << target;
    EXPECT_NE(page.body.find("<title>"), std::string::npos) << target;
  }
  // Shows that the server does not answer 200 to just any path, which would make the checks above
  // empty.
  EXPECT_EQ(Get("/no/such/page").status, 404);
}

}  // namespace
