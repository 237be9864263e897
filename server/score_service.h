// The score server's HTTP side: the game's handshake and submission, the
// world table, the publisher pages and the JSON list, behind the per-address
// flood guard and the request bounds.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "flood_guard.h"
#include "one_time_values.h"
#include "online/score_server.h"
#include "score_store.h"
#include "table_cache.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

struct ServiceOptions {
  std::string listen = "0.0.0.0";
  int port = 8080;  // 0 takes any free port (Bind says which)
  int threads = 16;
  // Requests per address and minute before it is turned away; 0: no limit.
  int floodPerMinute = 120;
  int floodBanSeconds = 600;
  // How long a handshake's value stays good.
  int valueLifetimeSeconds = 300;
  // The key that signs the handshake's values (server_secret.h); empty: a
  // fresh one for this run only.
  std::string secret;
  // Behind a reverse proxy every request comes from the proxy: then the
  // client is the last address the proxy put in X-Forwarded-For.
  bool behindProxy = false;
  ScoreServerSettings settings = ScoreServerSettings::Defaults();
};

class ScoreService {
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
  void Route();
  std::string ClientAddress(const httplib::Request& request) const;
  void Handshake(httplib::Response& response);
  void Submission(const httplib::Request& request, httplib::Response& response);
  void WorldTable(httplib::Response& response);
  void Json(const httplib::Request& request, httplib::Response& response);

  const ServiceOptions options_;
  std::unique_ptr<ScoreStore> store_;
  const OneTimeValues values_;
  TableCache table_;
  std::unique_ptr<httplib::Server> server_;
  FloodGuard flood_;
  std::atomic<std::int64_t> nextForget_{0};
};
