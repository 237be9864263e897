/*
 * Checks how a record is turned into a request and how ConnThrd carries it to the server. The
 * encoding tests work on plain strings: SubmissionRecord builds and pads the record,
 * EncodeBitString writes it as bits, and EncodeFiveBitGroups turns those into letters. The
 * exchange tests run a real worker against a local server: a handshake request first, then the
 * record, which carries a value from the handshake's answer. DecodeRecord undoes the encoding so
 * that the request can be compared with the record.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "online/conn_thrd.h"
#include "online/submission_encoding.h"
#include "support/local_http_server.h"

namespace {

using testsupport::LocalHttpServer;

const std::string kAlphabet = ScoreServerSettings{}.alphabet;

// Reverses the encoding: what the score script does with "inf=".
std::string DecodeRecord(const std::string& encoded, std::size_t recordLength) {
  std::string bits;
  for (const char c : encoded) {
    // The letter's place in the alphabet is its value, written below as five bits with the highest
    // first.
    const auto value = kAlphabet.find(c);
    for (int bit = 4; bit >= 0; --bit) bits += (value >> bit) & 1 ? '1' : '0';
  }
  // The encoder fills up with zero bits in front, so the surplus is cut from the front. Three
  // characters are 24 bits but travel as 25, and the first is dropped here.
  bits = bits.substr(bits.size() - recordLength * 8);
  std::string text;
  for (std::size_t at = 0; at < bits.size(); at += 8) {
    text += static_cast<char>(std::stoi(bits.substr(at, 8), nullptr, 2));
  }
  return text;
}

TEST(SubmissionEncodingTest, ThreeLettersBecomeFiveLettersOfTheAlphabet) {
  const std::string bits = EncodeBitString("abc");
  EXPECT_EQ(bits, "011000010110001001100011");
  // With one zero put in front, the 24 bits split into 00110 00010 11000 10011 00011, which are 6,
  // 2, 24, 19 and 3.
  const std::string expected = {kAlphabet[6], kAlphabet[2], kAlphabet[24], kAlphabet[19],
                                kAlphabet[3]};
  EXPECT_EQ(EncodeFiveBitGroups(bits, kAlphabet), expected);
}

TEST(SubmissionEncodingTest, RecordsArePaddedToAMultipleOfFiveAndGrowByEightFifths) {
  struct Case {
    const char* name;
    std::int32_t score;
    const char* p;
    const char* country;
    const char* record;
  };
  // Five characters are 40 bits and so exactly eight letters, which is why a padded record leaves
  // no bits over. The third case has 41 characters, takes four zeros to reach 45 and encodes to 72
  // letters.
  const Case cases[] = {
      // 50 characters before the padding: a multiple of 5 already.
      {"Ann", 120, "xyz", "Malta", "type=0|name=Ann|score=120|key=T|p=xyz|add=Malta|z="},
      // One short of a multiple of 5: one "0".
      {"Ann", 120, "xy", "Malta", "type=0|name=Ann|score=120|key=T|p=xy|add=Malta|z=0"},
      {"Bob", -5, "", "", "type=0|name=Bob|score=-5|key=T|p=|add=|z=0000"},
  };
  for (const Case& c : cases) {
    const std::string record = SubmissionRecord({c.name, c.score, c.country}, 'T', c.p);
    EXPECT_EQ(record, c.record);
    EXPECT_EQ(record.size() % 5, 0u);
    EXPECT_EQ(EncodeFiveBitGroups(EncodeBitString(record), kAlphabet).size(),
              record.size() * 8 / 5);
  }
  const std::string sixty = SubmissionRecord({"Abcdefghij", 1, "Klmnopqrst"}, 'T', "1");
  ASSERT_EQ(sixty.size(), 60u);
  EXPECT_EQ(EncodeFiveBitGroups(EncodeBitString(sixty), kAlphabet).size(), 96u);
}

TEST(SubmissionEncodingTest, TheHandshakeValueIsTheFifthField) {
  struct Case {
    const char* answer;
    const char* value;
  };
  // The fifth field counts only if a bar follows it: "OK|a|b|c|d" gives nothing while
  // "OK|a|b|c|d|" gives "d".
  const Case cases[] = {
      {"OK|a|b|c|d|e", "d"}, {"OK", ""},           {"OK|a|b|c", ""},
      {"OK|a|b|c|d", ""},    {"OK|a|b|c|d|", "d"}, {"OK|||||", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HandshakeValue(c.answer), c.value) << c.answer;
}

class ExchangeTest : public ::testing::Test {
 protected:
  // Waits for the worker like the frame loop does: looking once per frame.
  ConnThrd::Outcome Await(ConnThrd& worker) {
    // After 20 seconds the wait ends with the outcome still kRunning, so a stuck worker fails the
    // caller's check.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (worker.outcome() == ConnThrd::Outcome::kRunning &&
           std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(13));
    }
    return worker.outcome();
  }
  ScoreServerSettings Server(const std::string& host) {
    ScoreServerSettings server;
    server.host = host;
    return server;
  }
  const SubmissionInput input_{"Zoe", 4321, "Peru"};
};

TEST_F(ExchangeTest, AGoodServerReceivesTheHandshakeAndTheEncodedRecord) {
  LocalHttpServer server("OK|one|two|three|P7|rest");
  ConnThrd worker(Server(server.host()));
  worker.Start(input_);
  ASSERT_EQ(Await(worker), ConnThrd::Outcome::kDone);

  const auto targets = server.targets();
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0], "/cgi/version.pl?version&prg=Tolvenyx");
  const std::string prefix = "/cgi/version.pl?hs&prg=Tolvenyx&inf=";
  // Searching backwards from position 0 can match only at the start, so this tests for the prefix.
  ASSERT_EQ(targets[1].rfind(prefix, 0), 0u);
  const std::string expected = "type=0|name=Zoe|score=4321|key=T|p=P7|add=Peru|z=0";
  EXPECT_EQ(worker.sentRecord(), expected);
  ASSERT_EQ(targets[1].size(), prefix.size() + expected.size() * 8 / 5);
  EXPECT_EQ(DecodeRecord(targets[1].substr(prefix.size()), expected.size()), expected);
  const std::string head = server.requestHeads()[0];
  EXPECT_NE(head.find("Accept: text/html, */*"), std::string::npos);
  EXPECT_NE(head.find("User-Agent: Mozilla/3.0 (compatible; Indy Library)"), std::string::npos);
}

TEST_F(ExchangeTest, AnswersThatAreNotAnAcceptanceFail) {
  struct Case {
    std::string body;
    int status;
  };
  // The body alone is not enough, as a good one with status 500 fails, and "ok" in small letters
  // is no acceptance. The last body is given its length because it starts with a zero byte, where
  // a plain C string would end.
  const Case cases[] = {{"ERR", 200},
                        {"", 200},
                        {"OK|a|b|c|d", 500},
                        {"ok|a", 200},
                        {std::string(200000, 'O'), 200},
                        {std::string("\0\xff|OK", 5), 200}};
  for (const Case& c : cases) {
    LocalHttpServer server(c.body, LocalHttpServer::Mode::kAnswer, c.status);
    ConnThrd worker(Server(server.host()));
    worker.Start(input_);
    EXPECT_EQ(Await(worker), ConnThrd::Outcome::kFailed) << c.body.substr(0, 10);
    // Without an accepted handshake the record is not sent, hence the one request.
    EXPECT_EQ(server.targets().size(), 1u);
  }
}

// A server that is gone fails at once; one that takes the connection and
// never answers fails at the time-out.
TEST_F(ExchangeTest, NoServerAtAllOrOneThatNeverAnswersFails) {
  std::string gone;
  {
    LocalHttpServer closed("OK");
    gone = closed.host();
  }
  LocalHttpServer silent("", LocalHttpServer::Mode::kSilent);
  HttpLimits shortWait;
  shortWait.totalTimeoutMs = 500;
  struct Case {
    const char* name;
    std::string host;
    HttpLimits limits;
  };
  const Case cases[] = {{"no server", gone, HttpLimits{}},
                        {"never answers", silent.host(), shortWait}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConnThrd worker(Server(c.host), c.limits);
    worker.Start(input_);
    EXPECT_EQ(Await(worker), ConnThrd::Outcome::kFailed);
  }
}

TEST_F(ExchangeTest, ClosingTheGameWhileAnExchangeWaitsDoesNotHang) {
  LocalHttpServer server("", LocalHttpServer::Mode::kSilent);
  const auto before = std::chrono::steady_clock::now();
  {
    HttpLimits patient;
    patient.totalTimeoutMs = 120000;
    ConnThrd worker(Server(server.host()), patient);
    worker.Start(input_);
    // Gives the worker time to connect and be waiting for the answer before the block's end
    // destroys it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Cancelled rather than left to its two-minute time-out.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(60));
}

}  // namespace
