// What the server does with what clients actually send: several requests in
// one write, bodies on a GET, methods it does not serve, header floods, many
// connections from one address, and addresses named by proxies.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "http_client.h"
#include "running_service.h"
#include "score_service.h"
#include "score_store.h"
#include "server_live/live_client.h"

namespace {

using testsupport::HttpAnswer;
using testsupport::HttpConnection;

std::string Request(const std::string& method, const std::string& target,
                    const std::string& extra = "") {
  return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}

class TransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    options_.threads = 2;
  }
  void Start() {
    server_ = std::make_unique<testsupport::RunningService>(options_, OpenScoreStore(Db()));
    port_ = server_->port();
    ASSERT_GT(port_, 0);
  }
  std::string Db() const { return folder_.path() + "/scores.sqlite"; }

  const testsupport::ScratchFolder folder_{"tolvenyx-transport"};
  ServiceOptions options_;
  std::unique_ptr<testsupport::RunningService> server_;
  int port_ = 0;
};

TEST_F(TransportTest, RequestsSentInOneWriteAreEachAnsweredInOrder) {
  Start();
  HttpConnection client(port_);
  ASSERT_TRUE(client.Send(Request("GET", "/") + Request("GET", "/no/such/page") +
                          Request("GET", "/scores.json", "Connection: close\r\n")));
  const int statuses[] = {200, 404, 200};
  for (const int status : statuses) {
    const auto answer = client.Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, status);
  }
  EXPECT_TRUE(client.ClosedByServer());
}

TEST_F(TransportTest, TheBodyOfAGetIsReadAndNeverRunAsARequest) {
  Start();
  const std::string hidden = Request("GET", "/no/such/page");
  HttpConnection client(port_);
  ASSERT_TRUE(
      client.Send(Request("GET", "/", "Content-Length: " + std::to_string(hidden.size()) + "\r\n") +
                  hidden + Request("GET", "/subscribe", "Connection: close\r\n")));
  const auto home = client.Read();
  const auto subscribe = client.Read();
  ASSERT_TRUE(home && subscribe);
  EXPECT_EQ(home->status, 200);
  EXPECT_EQ(subscribe->status, 200) << "the body was answered as a request of its own";
  EXPECT_NE(subscribe->body.find("<title>"), std::string::npos);
  EXPECT_TRUE(client.ClosedByServer());

  // A body larger than any request here needs is not read at all.
  HttpConnection big(port_);
  ASSERT_TRUE(big.Send(Request("GET", "/", "Content-Length: 100000\r\n")));
  const auto refused = big.Read();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 413);
}

TEST_F(TransportTest, AHeadOfASubmissionStoresNothingAndLeavesItsValueUnused) {
  Start();
  HttpConnection client(port_);
  ASSERT_TRUE(client.Send(Request("GET", kHandshakePath)));
  const auto handshake = client.Read();
  ASSERT_TRUE(handshake);
  // "OK|game|1|lifetime|value|": the value is the fifth field.
  std::string value = handshake->body;
  for (int field = 0; field < 4; ++field) value.erase(0, value.find('|') + 1);
  value.erase(value.find('|'));
  ASSERT_FALSE(value.empty()) << handshake->body;

  const auto store = OpenScoreStore(Db());
  const std::int64_t usedBefore = store->UsedValues();
  const std::string submission =
      std::string(kSubmissionPath) + testsupport::LiveRecord("Looker", 1230, value);
  ASSERT_TRUE(client.Send(Request("HEAD", submission)));
  const auto looked = client.Read(/*head=*/true);
  ASSERT_TRUE(looked);
  EXPECT_EQ(looked->status, 200);
  EXPECT_EQ(store->UsedValues(), usedBefore);
  EXPECT_EQ(store->Best(100)->size(), 0u);

  ASSERT_TRUE(client.Send(Request("GET", submission)));
  const auto sent = client.Read();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->status, 200) << sent->body;
  EXPECT_EQ(store->UsedValues(), usedBefore + 1);
}

TEST_F(TransportTest, MethodsOtherThanGetAndHeadAreRefusedWithTheAllowedOnes) {
  Start();
  for (const char* method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS"}) {
    HttpConnection client(port_);
    ASSERT_TRUE(client.Send(Request(method, kHandshakePath, "Content-Length: 3\r\n") + "a=b"));
    auto answer = client.Read();
    ASSERT_TRUE(answer) << method;
    EXPECT_EQ(answer->status, 405) << method;
    EXPECT_EQ(answer->headers["allow"], "GET, HEAD") << method;
  }
  EXPECT_EQ(testsupport::HttpGet(port_, "/").status, 200);
}

TEST_F(TransportTest, OversizedHeadsAreRefusedAndTheServerGoesOn) {
  Start();
  std::string manyFields;
  for (int i = 0; i < 100; ++i) manyFields += "X-Field-" + std::to_string(i) + ": 1\r\n";
  std::string flood;
  for (int i = 0; i < 2000; ++i) flood += "X-Pad: " + std::string(1000, 'a') + "\r\n";
  struct Case {
    const char* what;
    std::string head;
    int status;
  };
  const Case cases[] = {
      {"a hundred header fields", Request("GET", "/", manyFields), 431},
      {"one long header field", Request("GET", "/", "X-Long: " + std::string(40000, 'b') + "\r\n"),
       431},
      {"2 MB of header lines", Request("GET", "/", flood), 431},
      {"a long target", Request("GET", "/?" + std::string(12000, 'c')), 414},
  };
  for (const Case& c : cases) {
    HttpConnection client(port_);
    // The server may close before the client has written everything; then
    // its answer can be lost with the connection, but never be a 200.
    client.Send(c.head);
    const auto answer = client.Read();
    if (answer) {
      EXPECT_EQ(answer->status, c.status) << c.what;
    }
    EXPECT_EQ(testsupport::HttpGet(port_, "/").status, 200) << "after " << c.what;
  }
}

TEST_F(TransportTest, OneAddressHoldsOnlyItsShareOfConnections) {
  options_.connectionsPerAddress = 3;
  Start();
  std::vector<std::unique_ptr<HttpConnection>> held;
  for (int i = 0; i < 3; ++i) {
    held.push_back(std::make_unique<HttpConnection>(port_, "127.0.0.2"));
    ASSERT_TRUE(held.back()->connected());
    // Half a request line, never finished.
    ASSERT_TRUE(held.back()->Send("GET /sc"));
  }
  // The server counts a connection once it has taken it; a fourth one is
  // turned away as soon as the three are counted.
  bool turnedAway = false;
  for (int tries = 0; tries < 200 && !turnedAway; ++tries) {
    HttpConnection extra(port_, "127.0.0.2");
    if (!extra.Send(Request("GET", "/", "Connection: close\r\n"))) {
      turnedAway = true;
      break;
    }
    const auto answer = extra.Read();
    turnedAway = !answer;
  }
  EXPECT_TRUE(turnedAway);

  HttpConnection other(port_, "127.0.0.3");
  ASSERT_TRUE(other.Send(Request("GET", "/", "Connection: close\r\n")));
  const auto answer = other.Read();
  ASSERT_TRUE(answer) << "another address is not held up";
  EXPECT_EQ(answer->status, 200);
}

TEST_F(TransportTest, AHeadTrickledInByteByByteIsCutOff) {
  options_.idleSeconds = 2;
  Start();
  HttpConnection slow(port_);
  ASSERT_TRUE(slow.connected());
  // A byte every 300 ms is never silent for long, but the head would take
  // far longer than the server allows.
  const std::string head = Request("GET", "/", "X-Pad: " + std::string(200, 'a') + "\r\n");
  bool cut = false;
  for (std::size_t i = 0; i < head.size() && !cut; ++i) {
    cut = !slow.Send(head.substr(i, 1)) || slow.ClosedByServer(std::chrono::milliseconds(300));
  }
  EXPECT_TRUE(cut);
  EXPECT_EQ(testsupport::HttpGet(port_, "/").status, 200);
}

TEST_F(TransportTest, OnlyTrustedProxiesNameTheClient) {
  options_.floodPerMinute = 3;
  options_.trustedProxies = {"127.0.0.2"};
  Start();
  struct Step {
    const char* from;
    const char* forwardedFor;
    int status;
  };
  const Step steps[] = {
      // A client that is no proxy of ours names whatever it likes: it is
      // still counted as itself.
      {"127.0.0.3", "10.0.0.1", 200},
      {"127.0.0.3", "10.0.0.2", 200},
      {"127.0.0.3", "10.0.0.3", 200},
      {"127.0.0.3", "10.0.0.4", 429},
      // Through the proxy, each client counts for itself ...
      {"127.0.0.2", "10.0.0.9", 200},
      {"127.0.0.2", "10.0.0.9", 200},
      {"127.0.0.2", "10.0.0.9", 200},
      {"127.0.0.2", "10.0.0.9", 429},
      {"127.0.0.2", "10.0.0.8", 200},
      // ... and what a client wrote in front of the proxy's entry is ignored.
      {"127.0.0.2", "10.0.0.8, 10.0.0.7", 200},
      {"127.0.0.2", "10.0.0.9, 10.0.0.7", 200},
  };
  for (const Step& s : steps) {
    HttpConnection client(port_, s.from);
    ASSERT_TRUE(client.Send(
        Request("GET", "/", std::string("X-Forwarded-For: ") + s.forwardedFor + "\r\n")));
    const auto answer = client.Read();
    ASSERT_TRUE(answer) << s.from << " for " << s.forwardedFor;
    EXPECT_EQ(answer->status, s.status) << s.from << " for " << s.forwardedFor;
  }
}

}  // namespace
