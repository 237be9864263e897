// The game's client sends a finished game's recording to the real server
// (and through nginx when it stands in front): taken once for an accepted
// record, refused otherwise, and the record then waits for its playback.
#include "online/recording_upload.h"

#include <gtest/gtest.h>

#include "live_client.h"
#include "live_server.h"
#include "server_http/recordings.h"

namespace {

// Drives SendRecording against a running server and compares the status, answer text and
// accepted() it reports with what each kind of upload should get. Submit must come first: it
// stores a record under a handshake value and returns that value, which Send then uses to name the
// record the bytes belong to. What one upload leaves on the server decides the answer to the next.
class RecordingUploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(testsupport::LiveServerHost().empty()) << "run through scripts/score_server.sh";
    server_.host = testsupport::LiveServerHost();
  }
  testsupport::HttpAnswer Get(const std::string& target) const {
    return testsupport::HttpGet(testsupport::LiveServerHost(), target);
  }
  std::string Submit(const std::string& name, int score) const {
    const std::string value = HandshakeValue(Get(kHandshakePath).body);
    EXPECT_EQ(Get(kSubmissionPath + testsupport::LiveRecord(name, score, value)).status, 200);
    return value;
  }
  RecordingSent Send(const std::string& value, const std::vector<std::uint8_t>& bytes) const {
    return SendRecording(server_, value, bytes, HttpLimits{}, cancel_);
  }

  ScoreServerSettings server_ = ScoreServerSettings::Defaults();
  std::atomic<bool> cancel_{false};
};

TEST_F(RecordingUploadTest, TheGamesClientSendsARecordingOnceForItsRecord) {
  const std::vector<std::uint8_t> game =
      replay::EncodeRecording(testsupport::MadeRecording(3000, {10, 500, 2999}, 4242));
  const std::string value = Submit("Sender", 30);
  const std::string stranger = Submit("Stranger", 30);
  std::vector<std::uint8_t> huge = game;
  // The padding brings the body to 1,048,586 bytes, ten over 1 MiB, while the value stays good, so
  // size alone explains the 413.
  huge.resize((1 << 20) + 10, 0);
  struct Case {
    std::string value;
    const std::vector<std::uint8_t>* bytes;
    int status;
    const char* answer;
  };
  // The order matters. The oversized upload leaves its record free, so the third case can still
  // succeed, and the last two are refused only because that one did.
  const Case cases[] = {
      {std::string(58, 'a'), &game, 403, "ERR no accepted record for this one-time value"},
      {value, &huge, 413, "ERR request body too large"},
      {value, &game, 200, "OK"},
      {value, &game, 409, "ERR this record has its recording already"},
      {stranger, &game, 409, "ERR this recording is on the table already"},
  };
  for (const Case& c : cases) {
    const RecordingSent sent = Send(c.value, *c.bytes);
    EXPECT_EQ(sent.status, c.status) << c.answer;
    EXPECT_EQ(sent.answer, c.answer);
    EXPECT_EQ(sent.accepted(), c.status == 200);
  }
  // No playback program runs beside this server: the record waits.
  const std::string unverified = Get("/unverified").body;
  const auto row = unverified.find(">Sender<");
  ASSERT_NE(row, std::string::npos);
  // The search starts at this record's name and must hit before its row closes, so another row's
  // mark cannot satisfy it. With no mark at all, find gives npos, the largest value, and the check
  // fails.
  EXPECT_LT(unverified.find("pending", row), unverified.find("</tr>", row));
  EXPECT_EQ(Get(kWorldTablePath).body.find(">Sender<"), std::string::npos);
}

TEST_F(RecordingUploadTest, NoAnswerIsNoStatus) {
  ScoreServerSettings nowhere = server_;
  nowhere.host = "127.0.0.1:1";
  const RecordingSent sent =
      SendRecording(nowhere, std::string(58, 'a'), std::vector<std::uint8_t>{1, 2, 3}, {}, cancel_);
  // Zero stands for no HTTP answer at all, which keeps an unreachable server apart from one that
  // refused.
  EXPECT_EQ(sent.status, 0);
  EXPECT_FALSE(sent.accepted());
}

}  // namespace
