// A small HTTP server on 127.0.0.1 for tests: it answers every request with
// a fixed reply (or never answers) and remembers the request targets.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LocalHttpServer {
 public:
  // kFirstOnly answers the first request and refuses every later one with
  // status 500, as a server that falls over after the handshake.
  enum class Mode { kAnswer, kSilent, kFirstOnly };
  explicit LocalHttpServer(std::string body, Mode mode = Mode::kAnswer, int status = 200);
  ~LocalHttpServer();

  // "127.0.0.1:port"
  std::string host() const;
  // The targets ("/cgi/...?...") of the requests received so far.
  std::vector<std::string> targets();
  std::vector<std::string> requestHeads();

 private:
  void Serve();
  std::string body_;
  Mode mode_;
  int status_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> heads_;
  std::vector<int> heldClients_;
  std::thread thread_;
};

}  // namespace testsupport
