// A PostgreSQL that stops answering (its processes paused, as on a hung
// host): the server answers every request anyway, the world page and the
// JSON list from the last good copy, submissions with "not available", and
// it takes records again by itself once the database is back. A cluster
// and a server of their own, since the database is paused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "live_client.h"
#include "score_service.h"
#include "score_store.h"
#include "server_http/running_service.h"

namespace {

class StoreAwayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    chmod(folder_.path().c_str(), 0711);  // the cluster's own user passes through it
    where_ = Cluster("start");
    const std::string& where = where_;
    ASSERT_EQ(where.rfind("postgresql:", 0), 0u) << where;
    started_ = true;

    ServiceOptions options;
    options.threads = 8;
    options.floodPerMinute = 0;
    server_ = std::make_unique<testsupport::RunningService>(options, OpenScoreStore(where));
    port_ = server_->port();
    ASSERT_GT(port_, 0);
  }
  void TearDown() override {
    server_.reset();
    if (started_) Cluster("stop");
  }
  // Runs scripts/postgres_cluster.sh on this test's cluster; its output.
  std::string Cluster(const std::string& action) {
    const std::string command = std::string("bash '") + TOLVENYX_SOURCE_DIR +
                                "/scripts/postgres_cluster.sh' " + action + " '" + folder_.path() +
                                "/pg'";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[512];
      while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
      pclose(pipe);
    }
    while (!output.empty() && output.back() == '\n') output.pop_back();
    return output;
  }
  // Marks the record verified, as a playback of its recording would: only
  // verified records are on the world page.
  void MarkVerified(const std::string& name) const {
    const std::unique_ptr<ScoreStore> store = OpenScoreStore(where_);
    bool found = false;
    for (const ScoreRow& row : store->Best(100).value_or(std::vector<ScoreRow>{})) {
      if (row.name != name) continue;
      found = true;
      EXPECT_TRUE(store->SetVerification(row.id, Verification::kVerified, "", 1'800'000'000));
    }
    EXPECT_TRUE(found) << name;
  }
  testsupport::LiveAnswer Get(const std::string& target) const {
    return testsupport::LiveGet(port_, target);
  }
  // A handshake and a submission, as the game sends them: the submission's
  // status.
  int Send(const std::string& name, int score) const {
    const auto handshake = Get(kHandshakePath);
    if (handshake.status != 200) return handshake.status;
    return Get(kSubmissionPath +
               testsupport::LiveRecord(name, score, HandshakeValue(handshake.body)))
        .status;
  }

  const testsupport::ScratchFolder folder_{"tolvenyx-away"};
  std::string where_;
  bool started_ = false;
  std::unique_ptr<testsupport::RunningService> server_;
  int port_ = 0;
};

TEST_F(StoreAwayTest, PagesAreServedWhileTheDatabaseIsPausedAndRecordsComeBackAfter) {
  ASSERT_EQ(Send("Early", 4000), 200);
  MarkVerified("Early");
  ASSERT_NE(Get(kWorldTablePath).body.find(">Early<"), std::string::npos);

  Cluster("pause");
  struct Case {
    std::string target;
    int status;
    const char* shows;
  };
  const Case cases[] = {
      {kWorldTablePath, 200, ">Early<"},
      {"/scores.json", 200, "\"name\":\"Early\""},
      {"/scores.json?limit=1", 200, "\"name\":\"Early\""},
      {kHandshakePath, 200, "OK|"},
      {"/", 200, "</html>"},
      {kSubmissionPath + testsupport::LiveRecord("Lost", 10, std::string(58, 'a')), 403,
       "ERR one-time value"},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      const auto answer = Get(c.target);
      EXPECT_EQ(answer.status, c.status) << c.target;
      EXPECT_NE(answer.body.find(c.shows), std::string::npos) << c.target << answer.body;
    }
    // A good record cannot be stored now and the game is told so.
    const auto handshake = Get(kHandshakePath);
    const auto refused = Get(kSubmissionPath +
                             testsupport::LiveRecord("Paused", 20, HandshakeValue(handshake.body)));
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(refused.body, "ERR the score table is not available\n");
  }

  Cluster("resume");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  while ((status = Send("Late", 5000)) != 200 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(status, 200) << "the store came back without a restart";
  MarkVerified("Late");
  const std::string page = Get(kWorldTablePath).body;
  EXPECT_NE(page.find(">Late<"), std::string::npos);
  EXPECT_LT(page.find(">Late<"), page.find(">Early<"));
  EXPECT_EQ(page.find(">Paused<"), std::string::npos);
}

}  // namespace
