// The handshake's values on a server of their own over a real store (the
// flood limit off, since all requests come from one address): handing
// them out keeps nothing in the store, and a submission is taken only with
// a value the server signed, once, before it expired.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "live_client.h"
#include "live_server.h"
#include "one_time_values.h"
#include "score_service.h"
#include "score_store.h"
#include "server_http/running_service.h"
#include "server_secret.h"

namespace {

class SignedValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string where = testsupport::LiveStore();
    ASSERT_FALSE(where.empty()) << "run through scripts/score_server.sh";
    ServiceOptions options;
    options.threads = 4;
    options.floodPerMinute = 0;
    options.secret = secret_;
    server_ = std::make_unique<testsupport::RunningService>(options, OpenScoreStore(where));
    port_ = server_->port();
    ASSERT_GT(port_, 0);
    store_ = OpenScoreStore(where);
  }
  testsupport::LiveAnswer Get(const std::string& target) const {
    return testsupport::LiveGet(port_, target);
  }
  int Submit(const std::string& name, const std::string& value) const {
    return Get(kSubmissionPath + testsupport::LiveRecord(name, 1230, value)).status;
  }
  const std::string secret_ = FreshSecret();
  std::unique_ptr<testsupport::RunningService> server_;
  int port_ = 0;
  std::unique_ptr<ScoreStore> store_;
};

TEST_F(SignedValuesTest, HandshakesKeepNothingInTheStoreAndTheirValuesStillWork) {
  const std::int64_t before = store_->UsedValues();
  ASSERT_GE(before, 0);
  testsupport::HttpConnection client(port_);
  constexpr int kHandshakes = 1000;
  std::set<std::string> values;
  for (int i = 0; i < kHandshakes; ++i) {
    ASSERT_TRUE(
        client.Send(std::string("GET ") + kHandshakePath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    const auto answer = client.Read();
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200) << answer->body;
    values.insert(HandshakeValue(answer->body));
  }
  EXPECT_EQ(values.size(), static_cast<std::size_t>(kHandshakes));
  EXPECT_EQ(store_->UsedValues(), before) << "a handshake stores nothing";

  // The first value handed out is still good; used once, it is kept.
  const std::string first = *values.begin();
  EXPECT_EQ(Submit("Signed", first), 200);
  EXPECT_EQ(Submit("Signed", first), 403) << "replayed";
  EXPECT_EQ(store_->UsedValues(), before + 1);
}

TEST_F(SignedValuesTest, ValuesTheServerDidNotSignOrThatExpiredAreRefused) {
  const auto handshake = Get(kHandshakePath);
  ASSERT_EQ(handshake.status, 200);
  const std::string good = HandshakeValue(handshake.body);
  const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  std::string tampered = good;
  tampered[9] = tampered[9] == '0' ? '1' : '0';  // in the random part

  struct Case {
    std::string value;
    int status;
    const char* why;
  };
  std::vector<Case> cases = {
      {OneTimeValues(FreshSecret(), 300).Issue(now), 403, "signed with another secret"},
      {tampered, 403, "altered"},
      {std::string(kOneTimeValueLength, 'a'), 403, "made up"},
      {"0123456789abcdef0123456789abcdef", 403, "a value of the old random kind"},
  };
  // With the server's own secret the test signs values of any age.
  const OneTimeValues server(secret_, 300);
  cases.push_back({server.Issue(now - 301), 403, "expired"});
  cases.push_back({server.Issue(now + 3600), 403, "made an hour in the future"});
  cases.push_back({server.Issue(now - 100), 200, "made with the server's secret, still good"});
  const std::int64_t before = store_->UsedValues();
  for (const Case& c : cases) EXPECT_EQ(Submit("Refused", c.value), c.status) << c.why;
  EXPECT_EQ(Submit("Signed", good), 200) << "the real value is untouched by the others";
  EXPECT_EQ(store_->UsedValues(), before + 2);
}

}  // namespace
