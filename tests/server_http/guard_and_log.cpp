// The flood guard's count of connections, and what the operator reads: the
// request log's lines and the metrics page.
#include <gtest/gtest.h>

#include "flood_guard.h"
#include "request_log.h"
#include "service_metrics.h"

namespace {

TEST(ConnectionGuardTest, ConnectionsCountAsWellAsFinishedRequests) {
  FloodGuard guard(3, 10, 2);  // three a minute, ten seconds away, two open at once
  // MayConnect only asks and counts nothing. Connected adds an open connection, and Disconnected
  // takes one off, given the number of requests it made and the time in milliseconds.
  EXPECT_TRUE(guard.MayConnect("10.0.0.1", 0));
  guard.Connected("10.0.0.1");
  guard.Connected("10.0.0.1");
  EXPECT_FALSE(guard.MayConnect("10.0.0.1", 1)) << "two are open";
  EXPECT_TRUE(guard.MayConnect("10.0.0.2", 1));

  // Connections that close without a request still cost one each.
  guard.Disconnected("10.0.0.1", 0, 2);
  EXPECT_TRUE(guard.MayConnect("10.0.0.1", 3));
  guard.Disconnected("10.0.0.1", 0, 4);
  EXPECT_TRUE(guard.Allow("10.0.0.1", 5));
  // The closings at 2 and 4 and the request at 5 use up the three a minute, so this is the fourth.
  EXPECT_FALSE(guard.Allow("10.0.0.1", 6)) << "two empty connections and one request";
  EXPECT_FALSE(guard.MayConnect("10.0.0.1", 7)) << "turned away at the door too";
  // Ten full seconds have gone since the last refusal at 7. The three earlier costs are less than
  // a minute old but no longer keep the address out.
  EXPECT_TRUE(guard.MayConnect("10.0.0.1", 10'007));

  // A connection that made requests costs only its requests.
  guard.Connected("10.0.0.3");
  EXPECT_TRUE(guard.Allow("10.0.0.3", 10));
  guard.Disconnected("10.0.0.3", 1, 11);
  // Had the closing at 11 cost one as well, the request at 13 would be the fourth and be refused.
  EXPECT_TRUE(guard.Allow("10.0.0.3", 12));
  EXPECT_TRUE(guard.Allow("10.0.0.3", 13));
}

TEST(ConnectionGuardTest, AnAddressWithOpenConnectionsIsNotForgotten) {
  FloodGuard guard(60, 10, 1);
  guard.Connected("10.0.0.1");
  guard.Allow("10.0.0.2", 120'000);  // two minutes on, quiet addresses are swept
  EXPECT_FALSE(guard.MayConnect("10.0.0.1", 120'001));
  EXPECT_EQ(guard.Remembered(), 2u);

  // A zero turns off the limit it stands for. With both off, nothing is kept for an address even
  // after a hundred connections.
  FloodGuard open(0, 10, 0);
  for (int i = 0; i < 100; ++i) open.Connected("10.0.0.1");
  EXPECT_TRUE(open.MayConnect("10.0.0.1", 0));
  EXPECT_EQ(open.Remembered(), 0u);
}

TEST(RequestLogTest, TheRecordIsLeftOutAndNothingForgesALine) {
  struct Case {
    const char* target;
    const char* logged;
  };
  // Each inf value becomes "-", wherever it stands and however often it comes. Spaces, line ends,
  // quotes, backslashes and bytes outside printable ASCII are percent-encoded, so a target can
  // neither start a new line nor pass for further fields.
  const Case cases[] = {
      {"/cgi/version.pl?hs&prg=Tolvenyx&inf=ABCDEF123", "/cgi/version.pl?hs&prg=Tolvenyx&inf=-"},
      {"/cgi/version.pl?inf=ABC&hs&inf=DEF&prg=Tolvenyx",
       "/cgi/version.pl?inf=-&hs&inf=-&prg=Tolvenyx"},
      {"/cgi/version.pl?version&prg=Tolvenyx", "/cgi/version.pl?version&prg=Tolvenyx"},
      {"/scores.json", "/scores.json"},
      {"/a b\r\n2026-01-01T00:00:00Z 1.2.3.4 GET / 200",
       "/a%20b%0D%0A2026-01-01T00:00:00Z%201.2.3.4%20GET%20/%20200"},
      {"/\"quoted\"\\\x7f\xff", "/%22quoted%22%5C%7F%FF"},
  };
  for (const Case& c : cases) EXPECT_EQ(TargetForLog(c.target), c.logged) << c.target;
  // The cut comes after 512 characters: "/?" and 510 of the x, then the three dots.
  EXPECT_EQ(TargetForLog("/?" + std::string(20000, 'x')), "/?" + std::string(510, 'x') + "...");

  EXPECT_EQ(RequestLogLine(1'800'000'000, "10.0.0.1", "GET", "/?inf=secret", 200, 1250),
            "2027-01-15T08:00:00Z 10.0.0.1 GET /?inf=- 200 1.25ms");
  // An empty method and a status of 0 are both written as "-", which keeps the number of fields
  // the same. Durations are given in microseconds, so 10'000'000 reads 10000.00ms.
  EXPECT_EQ(RequestLogLine(1'800'000'000, "10.0.0.1", "", "/", 0, 10'000'000, "timed out"),
            "2027-01-15T08:00:00Z 10.0.0.1 - / - 10000.00ms timed out");
  EXPECT_EQ(RefusedRecordLine(1'800'000'000, "10.0.0.1", "name\nforged"),
            "2027-01-15T08:00:00Z 10.0.0.1 record refused: name forged");
}

TEST(ServiceMetricsTest, CountsReadAsPrometheusText) {
  ServiceMetrics metrics;
  metrics.CountRequest(200);
  metrics.CountRequest(200);
  metrics.CountRequest(429);
  metrics.CountRecordAccepted();
  metrics.CountRecordRefused("score out of range");
  metrics.CountRecordRefused("a \"quoted\" reason");
  metrics.TimeStoreAnswer(3'000);      // 3 ms
  metrics.TimeStoreAnswer(1'500'000);  // 1.5 s
  const std::string text = metrics.Text();
  // The buckets are cumulative: 3 ms counts from 0.005 upwards, 1.5 s only from 2, and +Inf equals
  // the count. The line end belongs to each expected text, since without it "} 1" would also match
  // "} 12".
  for (const char* line : {
           "tolvenyx_requests_total{status=\"200\"} 2\n",
           "tolvenyx_requests_total{status=\"429\"} 1\n",
           "tolvenyx_records_accepted_total 1\n",
           "tolvenyx_records_refused_total{reason=\"score out of range\"} 1\n",
           "tolvenyx_records_refused_total{reason=\"a \\\"quoted\\\" reason\"} 1\n",
           "tolvenyx_store_answer_seconds_bucket{le=\"0.001\"} 0\n",
           "tolvenyx_store_answer_seconds_bucket{le=\"0.005\"} 1\n",
           "tolvenyx_store_answer_seconds_bucket{le=\"1\"} 1\n",
           "tolvenyx_store_answer_seconds_bucket{le=\"2\"} 2\n",
           "tolvenyx_store_answer_seconds_bucket{le=\"+Inf\"} 2\n",
           "tolvenyx_store_answer_seconds_sum 1.503\n",
           "tolvenyx_store_answer_seconds_count 2\n",
           "# TYPE tolvenyx_store_answer_seconds histogram\n",
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "in\n" << text;
  }
}

}  // namespace
