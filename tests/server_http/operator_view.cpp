// What the operator of a running server sees: /healthz follows the store,
// /metrics and the log tell of each request and each refused record.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "http_client.h"
#include "running_service.h"
#include "score_service.h"
#include "score_store.h"

namespace {

class OperatorViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    ServiceOptions options;
    options.threads = 2;
    server_ = std::make_unique<testsupport::RunningService>(options, OpenScoreStore(Db()));
    port_ = server_->port();
    ASSERT_GT(port_, 0);
  }
  std::string Db() const { return folder_.path() + "/scores.sqlite"; }
  // The metrics page once it holds `line`, or as it is at the deadline: a
  // request is counted just after its answer has gone out.
  std::string MetricsOnceThey(const std::string& line) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string text;
    do {
      text = testsupport::HttpGet(port_, "/metrics").body;
    } while (text.find(line) == std::string::npos && std::chrono::steady_clock::now() < deadline);
    return text;
  }

  const testsupport::ScratchFolder folder_{"tolvenyx-operator"};
  std::unique_ptr<testsupport::RunningService> server_;
  int port_ = 0;
};

TEST_F(OperatorViewTest, HealthFollowsTheStore) {
  const auto up = testsupport::HttpGet(port_, "/healthz");
  EXPECT_EQ(up.status, 200);
  EXPECT_EQ(up.body, "OK\n");

  // The table gone from under the server: it can answer no player now.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(Db().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "DROP TABLE scores", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  const auto down = testsupport::HttpGet(port_, "/healthz");
  EXPECT_EQ(down.status, 503);
  EXPECT_EQ(down.body.rfind("ERR ", 0), 0u) << down.body;
}

TEST_F(OperatorViewTest, EachRequestAndRefusedRecordIsCountedAndLogged) {
  testing::internal::CaptureStdout();
  const auto refused = testsupport::HttpGet(port_, "/cgi/version.pl?hs&prg=Tolvenyx&inf=QQSECRET");
  const auto missing = testsupport::HttpGet(port_, "/no/such/page");
  MetricsOnceThey("tolvenyx_requests_total{status=\"400\"} 1\n");
  const std::string metrics = MetricsOnceThey("tolvenyx_requests_total{status=\"404\"} 1\n");
  const std::string log = testing::internal::GetCapturedStdout();
  ASSERT_EQ(refused.status, 400);
  ASSERT_EQ(missing.status, 404);
  const std::string reason = refused.body.substr(4, refused.body.size() - 5);

  EXPECT_NE(metrics.find("tolvenyx_requests_total{status=\"400\"} 1\n"), std::string::npos)
      << metrics;
  EXPECT_NE(metrics.find("tolvenyx_records_refused_total{reason=\"" + reason + "\"} 1\n"),
            std::string::npos)
      << metrics;
  EXPECT_NE(metrics.find("tolvenyx_records_accepted_total 0\n"), std::string::npos);

  EXPECT_NE(log.find(" 127.0.0.1 GET /cgi/version.pl?hs&prg=Tolvenyx&inf=- 400 "),
            std::string::npos)
      << log;
  EXPECT_NE(log.find(" 127.0.0.1 record refused: " + reason + "\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" 127.0.0.1 GET /no/such/page 404 "), std::string::npos) << log;
  EXPECT_EQ(log.find("SECRET"), std::string::npos) << "the record stays out of the log";
}

}  // namespace
