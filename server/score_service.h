// The score server's HTTP side: the game's handshake and submission, the
// world table, the publisher pages and the JSON list, behind the per-address
// flood guard and the request bounds; /healthz and /metrics for the
// operator, and one log line per request.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "flood_guard.h"
#include "http_server.h"
#include "one_time_values.h"
#include "online/score_server.h"
#include "playback_queue.h"
#include "score_store.h"
#include "service_metrics.h"
#include "table_cache.h"

struct ServiceOptions {
  std::string listen = "0.0.0.0";
  int port = 8080;  // 0 takes any free port (Bind says which)
  int threads = 16;
  // Requests per address and minute before it is turned away; 0: no limit.
  int floodPerMinute = 120;
  int floodBanSeconds = 600;
  // Connections one address may hold open at once; 0: no limit.
  int connectionsPerAddress = 16;
  // A connection that sends nothing for this long is closed.
  int idleSeconds = 10;
  // How long a handshake's value stays good.
  int valueLifetimeSeconds = 300;
  // The key that signs the handshake's values (server_secret.h); empty: a
  // fresh one for this run only.
  std::string secret;
  // Reverse proxies we run: a request from one of these names its client in
  // X-Forwarded-For (the last address there that is not a proxy of ours).
  // Nobody else is believed.
  std::vector<std::string> trustedProxies;
  ScoreServerSettings settings = ScoreServerSettings::Defaults();
  // How the recordings players send are played back.
  PlaybackOptions playback;
};

class ScoreService : private HttpHandler {
 public:
  ScoreService(ServiceOptions options, std::unique_ptr<ScoreStore> store);
  ~ScoreService();
  ScoreService(const ScoreService&) = delete;
  ScoreService& operator=(const ScoreService&) = delete;

  // Binds the listening socket; returns the port, or -1 when it cannot.
  int Bind();
  // Serves until Stop; returns false when serving could not start.
  bool Run();
  void Stop();

 private:
  bool Admits(const std::string& peer) override;
  void Opened(const std::string& peer) override;
  void Closed(const std::string& peer, int requests) override;
  bool Starts(const std::string& peer) override;
  void Serve(const HttpRequest& request, HttpResponse& response) override;
  void Served(const HttpRequest& request, int status, const char* ending,
              std::int64_t microseconds) override;

  void Route(const HttpRequest& request, HttpResponse& response);
  bool IsTrustedProxy(const std::string& peer) const;
  std::string ClientAddress(const HttpRequest& request) const;
  void Health(HttpResponse& response);
  void Handshake(HttpResponse& response);
  void Submission(const HttpRequest& request, HttpResponse& response);
  void RecordingUpload(const HttpRequest& request, HttpResponse& response);
  void RecordingDownload(const std::string& id, HttpResponse& response);
  void WorldTable(HttpResponse& response);
  void UnverifiedTable(HttpResponse& response);
  void Json(const HttpRequest& request, HttpResponse& response);

  const ServiceOptions options_;
  std::unique_ptr<ScoreStore> store_;
  PlaybackQueue playback_;
  const OneTimeValues values_;
  TableCache table_;
  std::unique_ptr<HttpServer> server_;
  FloodGuard flood_;
  ServiceMetrics metrics_;
  std::set<std::string> trustedProxies_;
  std::atomic<std::int64_t> nextForget_{0};
};

// The address in its usual written form ("::ffff:1.2.3.4" becomes
// "1.2.3.4"), or "" when it is not an IPv4 or IPv6 address.
std::string CanonicalAddress(const std::string& text);
