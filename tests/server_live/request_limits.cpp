// The server's own limits, on a server of their own with tight settings:
// a flooding address is turned away while others go on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <thread>

#include "score_service.h"
#include "score_store.h"
#include "server_http/http_client.h"

namespace {

class RequestLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/tolvenyx-limits.XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    ServiceOptions options;
    options.listen = "127.0.0.1";
    options.port = 0;
    options.threads = 2;
    options.floodPerMinute = 6;
    options.floodBanSeconds = 600;
    options.trustedProxies = {"127.0.0.1"};
    service_ = std::make_unique<ScoreService>(options, OpenScoreStore(folder_ + "/scores.sqlite"));
    port_ = service_->Bind();
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { service_->Run(); });
  }
  void TearDown() override {
    if (service_) service_->Stop();
    if (thread_.joinable()) thread_.join();
    std::filesystem::remove_all(folder_);
  }
  std::string folder_;
  std::unique_ptr<ScoreService> service_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(RequestLimitsTest, AFloodIsTurnedAwayWhileOthersGoOn) {
  struct Step {
    const char* target;
    const char* client;  // as the proxy names it
    int status;
  };
  const Step steps[] = {
      {"/cgi/version.pl?version&prg=Tolvenyx", "10.0.0.1", 200},
      {"/cgi/version.pl?version&prg=Tolvenyx", "10.0.0.1", 200},
      {"/cgi/version.pl?version&prg=Tolvenyx", "10.0.0.1", 200},
      {"/", "10.0.0.1", 200},
      {"/", "10.0.0.1", 200},
      {"/subscribe", "10.0.0.1", 200},
      // The seventh request within the minute.
      {"/", "10.0.0.1", 429},
      {"/scores.json", "10.0.0.1", 429},
      {"/", "10.0.0.2", 200},
      // A client may write anything in front; the proxy adds the last address.
      {"/scores.json", "10.0.0.1, 10.0.0.3", 200},
  };
  for (const Step& s : steps) {
    testsupport::HttpAnswer answer =
        testsupport::HttpGet(port_, s.target, std::string("X-Forwarded-For: ") + s.client + "\r\n");
    EXPECT_EQ(answer.status, s.status) << s.target << " from " << s.client;
    if (answer.status == 429) {
      EXPECT_EQ(answer.headers["retry-after"], "600");
      EXPECT_EQ(answer.body, "ERR too many requests from your address; try again later\n");
    }
  }
}

}  // namespace
