// Load on the score server: 10,000 submissions (handshake and submission
// each, as the game sends them) from 16 concurrent clients, some of them
// refused on purpose (a negative score, a replayed record). Reports the
// throughput and the latency of a handshake-and-submission pair, then
// reads the store back: every accepted record must be there once and no
// refused one at all.
//
// bench/score_server_load.sh runs it beside a real server with a throw-away
// store, once on SQLite and once on PostgreSQL, with the flood limit and the
// per-address connection limit off (every client here comes from one
// address).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/score_server.h"
#include "online/submission_encoding.h"
#include "score_store.h"
#include "server_http/http_client.h"

namespace {

constexpr int kSubmissions = 10'000;
constexpr int kClients = 16;

using Clock = std::chrono::steady_clock;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Letters only, as the game's names are: "L" and the number in base 26.
std::string NameFor(int index, char first) {
  std::string name(1, first);
  do {
    name += static_cast<char>('a' + index % 26);
    index /= 26;
  } while (index > 0);
  return name;
}

struct ClientResult {
  std::vector<double> pairMs;
  std::vector<std::string> accepted;
  std::vector<std::string> refused;
  std::size_t replaysRefused = 0;
  // Answers other than the expected one, by status (0: no answer at all).
  std::map<int, int> unexpected;
};

// Each request on a connection of its own, as the game sends them.
void RunClient(int port, int first, int count, ClientResult& result) {
  const ScoreServerSettings settings = ScoreServerSettings::Defaults();
  std::string lastAccepted;
  for (int i = first; i < first + count; ++i) {
    const auto start = Clock::now();
    const bool replay = i % 25 == 19 && !lastAccepted.empty();
    const bool negative = i % 25 == 7;
    std::string inf;
    std::string name;
    if (replay) {
      inf = lastAccepted;
    } else {
      const auto handshake = testsupport::HttpGet(port, kHandshakePath);
      if (handshake.status != 200) {
        ++result.unexpected[handshake.status];
        continue;
      }
      name = NameFor(i, negative ? 'N' : 'L');
      const std::string record = SubmissionRecord({name, negative ? -10 : 10 * (i % 5000), "Bench"},
                                                  settings.key, HandshakeValue(handshake.body));
      inf = EncodeFiveBitGroups(EncodeBitString(record), settings.alphabet);
    }
    const auto answer = testsupport::HttpGet(port, std::string(kSubmissionPath) + inf);
    result.pairMs.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    const int expected = replay ? 403 : negative ? 400 : 200;
    if (answer.status != expected) {
      ++result.unexpected[answer.status];
      continue;
    }
    if (expected == 200) {
      result.accepted.push_back(name);
      lastAccepted = inf;
    } else if (negative) {
      result.refused.push_back(name);
    } else {
      ++result.replaysRefused;
    }
  }
}

double Percentile(std::vector<double>& values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(fraction * (values.size() - 1) + 0.5);
  return values[at];
}

}  // namespace

int main() {
  const std::string server = Env("TOLVENYX_TEST_SCORE_SERVER");
  const std::string db = Env("TOLVENYX_TEST_SCORE_DB");
  if (server.empty() || db.empty()) {
    std::fprintf(stderr, "run through scripts/score_server.sh (see the top of this file)\n");
    return 2;
  }
  const int port = std::stoi(server.substr(server.find(':') + 1));

  std::vector<ClientResult> results(kClients);
  std::vector<std::thread> clients;
  const auto start = Clock::now();
  for (int c = 0; c < kClients; ++c) {
    const int first = c * kSubmissions / kClients;
    const int count = (c + 1) * kSubmissions / kClients - first;
    clients.emplace_back(RunClient, port, first, count, std::ref(results[c]));
  }
  for (std::thread& t : clients) t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  std::vector<double> pairMs;
  std::map<std::string, int> accepted;
  std::vector<std::string> refused;
  std::size_t replaysRefused = 0;
  std::map<int, int> unexpectedByStatus;
  int unexpected = 0;
  for (ClientResult& r : results) {
    pairMs.insert(pairMs.end(), r.pairMs.begin(), r.pairMs.end());
    for (const std::string& name : r.accepted) ++accepted[name];
    refused.insert(refused.end(), r.refused.begin(), r.refused.end());
    replaysRefused += r.replaysRefused;
    for (const auto& [status, count] : r.unexpected) {
      unexpectedByStatus[status] += count;
      unexpected += count;
    }
  }
  const std::size_t sent = pairMs.size();

  // Read the whole table back straight from the store.
  const auto rows = OpenScoreStore(db)->Best(1'000'000);
  if (!rows) {
    std::fprintf(stderr, "cannot read the store back\n");
    return 1;
  }
  std::map<std::string, int> stored;
  for (const ScoreRow& row : *rows) ++stored[row.name];
  int missing = 0;
  int twice = 0;
  for (const auto& [name, count] : accepted) {
    if (stored[name] == 0) ++missing;
    if (stored[name] > 1 || count > 1) ++twice;
  }
  int refusedStored = 0;
  for (const std::string& name : refused) refusedStored += stored.count(name) ? 1 : 0;
  const bool good = unexpected == 0 && missing == 0 && twice == 0 && refusedStored == 0 &&
                    rows->size() == accepted.size();

  std::printf("store: %s\n", IsPostgresAddress(db) ? "PostgreSQL" : "SQLite");
  std::printf(
      "submissions: %zu from %d clients in %.2f s (accepted %zu, refused %zu, replays refused "
      "%zu)\n",
      sent, kClients, seconds, accepted.size(), refused.size(), replaysRefused);
  // A replay is one request; every other pair is two.
  std::printf("throughput: %.0f submissions/s (%.0f requests/s)\n", sent / seconds,
              (2 * sent - replaysRefused) / seconds);
  std::printf("handshake+submission latency: p50 %.2f ms, p99 %.2f ms\n", Percentile(pairMs, 0.50),
              Percentile(pairMs, 0.99));
  std::printf(
      "table: %zu rows; accepted missing %d, stored twice %d, refused stored %d, "
      "unexpected answers %d: %s\n",
      rows->size(), missing, twice, refusedStored, unexpected, good ? "OK" : "FAILED");
  for (const auto& [status, count] : unexpectedByStatus) {
    std::printf("  unexpected status %d: %d answers\n", status, count);
  }
  return good ? 0 : 1;
}
