/*
 * Checks which addresses are taken as a score server and where the setting comes from. The first
 * test runs ScoreServerHost over a table of good and bad addresses. The fixture below it drives
 * ScoreServerFromCommandLine with a chosen environment variable and argument list, and collects
 * its complaints in a stream. As the environment belongs to the whole process, the fixture saves
 * the variable before each test and puts it back afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>
#include <vector>

#include "online/publisher.h"
#include "online/score_server.h"

namespace {

TEST(ScoreServerSettingTest, OnlyAHostWithAnOptionalPortIsTaken) {
  struct Case {
    const char* address;
    const char* host;  // nullptr: refused
  };
  // A plain HTTP scheme and a closing slash are stripped, so the third case keeps only its name
  // and port 81. Ports run from 1 to 65535: both 0 and 65536 are refused. An IPv6 address needs
  // both its brackets, with nothing but a port after them.
  const Case cases[] = {
      {"scores.example.org", "scores.example.org"},
      {"127.0.0.1:8080", "127.0.0.1:8080"},
      {"http://scores.example.org:81/", "scores.example.org:81"},
      {"[::1]:8080", "[::1]:8080"},
      {"[2001:db8::2]", "[2001:db8::2]"},
      {"localhost", "localhost"},
      {"", nullptr},
      {"https://scores.example.org", nullptr},  // the game speaks plain HTTP
      {"scores.example.org/path", nullptr},
      {"scores.example.org?x=1", nullptr},
      {"user@scores.example.org", nullptr},
      {"scores example", nullptr},
      {"scores.example.org:0", nullptr},
      {"scores.example.org:65536", nullptr},
      {"scores.example.org:", nullptr},
      {"scores.example.org:80:81", nullptr},
      {"-o/tmp/x", nullptr},
      {"[::1", nullptr},
      {"[::1]x", nullptr},
      {"a\"b", nullptr},
  };
  for (const Case& c : cases) {
    const auto host = ScoreServerHost(c.address);
    if (c.host) {
      ASSERT_TRUE(host.has_value()) << c.address;
      EXPECT_EQ(*host, c.host);
    } else {
      EXPECT_FALSE(host.has_value()) << c.address << " gave " << host.value_or("");
    }
  }
}

class ScoreServerCommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, since the pointer from getenv may not outlast the unsetenv below.
    if (const char* old = getenv(kScoreServerVariable)) saved_ = old;
    unsetenv(kScoreServerVariable);
  }
  void TearDown() override {
    if (saved_.empty()) {
      unsetenv(kScoreServerVariable);
    } else {
      setenv(kScoreServerVariable, saved_.c_str(), 1);
    }
  }
  std::string HostFor(const char* variable, std::vector<const char*> args) {
    // The variable is set or removed for each run because a valid option is itself written to it,
    // and would otherwise reach the next case.
    if (variable) {
      setenv(kScoreServerVariable, variable, 1);
    } else {
      unsetenv(kScoreServerVariable);
    }
    args.insert(args.begin(), "tolvenyx");
    // Emptied so that the caller sees only the complaints of this run.
    complaints_.str("");
    return ScoreServerFromCommandLine(static_cast<int>(args.size()), args.data(), complaints_).host;
  }
  std::ostringstream complaints_;
  std::string saved_;
};

TEST_F(ScoreServerCommandLineTest, TheOptionWinsOverTheVariableWhichWinsOverTheDefault) {
  const std::string fallback = ScoreServerSettings::Defaults().host;
  struct Case {
    const char* variable;
    std::vector<const char*> args;
    std::string host;
    bool complains;
  };
  // A refused value falls to the next source and complains: "bad/path" on the command line gives
  // way to the variable, and a bad variable to the default. An unknown argument such as "--other"
  // is passed over in silence.
  const Case cases[] = {
      {nullptr, {}, fallback, false},
      {"club.example:8080", {}, "club.example:8080", false},
      {"club.example", {"--score-server", "127.0.0.1:9000"}, "127.0.0.1:9000", false},
      {nullptr, {"--score-server=friends.example"}, "friends.example", false},
      {nullptr, {"--other", "--score-server", "a.example", "x"}, "a.example", false},
      {"club.example", {"--score-server", "bad/path"}, "club.example", true},
      {"bad host", {}, fallback, true},
      {nullptr, {"--score-server"}, fallback, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HostFor(c.variable, c.args), c.host) << (c.variable ? c.variable : "-");
    EXPECT_EQ(!complaints_.str().empty(), c.complains) << complaints_.str();
  }
}

TEST_F(ScoreServerCommandLineTest, TheOptionOutlivesARestartAndTheLinksFollowIt) {
  std::vector<const char*> args = {"tolvenyx", "--score-server", "club.example:8080"};
  PublisherSettings publisher =
      ScoreServerFromCommandLine(static_cast<int>(args.size()), args.data(), complaints_);
  // The restarted program gets no arguments, only the environment.
  ASSERT_NE(getenv(kScoreServerVariable), nullptr);
  EXPECT_STREQ(getenv(kScoreServerVariable), "club.example:8080");
  const char* restart[] = {"tolvenyx"};
  // The option was copied to the environment, which is how this call, given only the program's
  // name, finds the same host.
  EXPECT_EQ(ScoreServerFromCommandLine(1, restart, complaints_).host, "club.example:8080");

  EXPECT_EQ(LinkTarget(LinkKind::kPublisherSite, publisher), "http://club.example:8080/");
  EXPECT_EQ(LinkTarget(LinkKind::kSubscribe, publisher), "http://club.example:8080/subscribe");
  EXPECT_EQ(LinkTarget(LinkKind::kWorldTable, publisher),
            "http://club.example:8080/cgi/version.pl?prg=Tolvenyx&show&type=0");
  // Inside the mail link the colon before the port is expected percent-encoded, as %3A.
  EXPECT_NE(LinkTarget(LinkKind::kMailFriend, publisher).find("club.example%3A8080"),
            std::string::npos);
}

}  // namespace
