// The server's own limits, on a server of their own with tight settings:
// a flooding address is turned away while others go on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <thread>

#include "score_service.h"
#include "score_store.h"
#include "server_http/http_client.h"
#include "server_http/running_service.h"

namespace {

class RequestLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    ServiceOptions options;
    options.threads = 2;
    options.floodPerMinute = 6;
    options.floodBanSeconds = 600;
    options.trustedProxies = {"127.0.0.1"};
    server_ = std::make_unique<testsupport::RunningService>(
        options, OpenScoreStore(folder_.path() + "/scores.sqlite"));
    port_ = server_->port();
    ASSERT_GT(port_, 0);
  }
  const testsupport::ScratchFolder folder_{"tolvenyx-limits"};
  std::unique_ptr<testsupport::RunningService> server_;
  int port_ = 0;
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
