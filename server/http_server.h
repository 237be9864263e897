// The score server's HTTP transport: an event-driven server (GNU
// libmicrohttpd, a pool of threads each with its own event loop) that bounds
// what one client may hold -- connections, header bytes, time -- and hands
// each whole request to an HttpHandler. Idle connections cost a socket, not
// a thread, so slow or silent clients cannot take the workers away.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct HttpRequest {
  std::string method;
  std::string path;    // without the query, percent-decoding undone
  std::string target;  // path and query exactly as the client sent them
  std::string peer;    // the address the connection comes from
  // What the handler said when the request's first line came (Starts).
  bool admitted = true;
  // Query parameters in order; "?version" has no value.
  std::vector<std::pair<std::string, std::optional<std::string>>> params;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // a POST's body; other requests have none

  bool has_param(const std::string& name) const;
  // The first value of the parameter, "" when it is missing.
  std::string get_param_value(const std::string& name) const;
  // Header names compare without case.
  bool has_header(const std::string& name) const;
  std::string get_header_value(const std::string& name) const;
};

struct HttpResponse {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
  std::vector<std::pair<std::string, std::string>> headers;

  void set_content(std::string text, std::string type);
  void set_header(std::string name, std::string value);
};

// Everything the transport asks of the program behind it. All calls may come
// from any of the server's threads at once.
class HttpHandler {
 public:
  virtual ~HttpHandler() = default;
  // A client connects; false closes the connection before anything is read.
  virtual bool Admits(const std::string& peer) = 0;
  // The connection is open, and later closed after `requests` requests.
  virtual void Opened(const std::string& peer) = 0;
  virtual void Closed(const std::string& peer, int requests) = 0;
  // A request's first line has come; its answer is not yet known. The result
  // comes back as HttpRequest::admitted.
  virtual bool Starts(const std::string& peer) = 0;
  virtual void Serve(const HttpRequest& request, HttpResponse& response) = 0;
  // The exchange is over. `status` is 0 when no answer of ours was sent
  // (the transport refused the request itself, or the client went away);
  // `ending` says how it ended then.
  virtual void Served(const HttpRequest& request, int status, const char* ending,
                      std::int64_t microseconds) = 0;
};

struct HttpLimits {
  int threads = 16;
  // A connection must bring a whole request head within this long of
  // opening or of its last answer, however slowly it trickles bytes in.
  int idleSeconds = 10;
  // The memory of one connection: its request line and headers must fit.
  std::size_t connectionMemory = 16 * 1024;
  std::size_t maxTarget = 8 * 1024;
  int maxHeaders = 64;
  std::size_t maxBody = 1024;
  // The one path a POST may go to, with a body of up to maxUpload bytes;
  // empty: GET and HEAD only.
  std::string uploadPath;
  std::size_t maxUpload = 0;
  int maxConnections = 4000;
  int backlog = 1024;
};

class HttpServer {
 public:
  HttpServer(HttpLimits limits, HttpHandler& handler);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Opens the listening socket; returns its port, or -1.
  int Bind(const std::string& address, int port);
  // Serves until Stop; false when serving could not start.
  bool Run();
  // Ends Run: open connections are closed, whatever their clients hold.
  void Stop();

  const HttpLimits& limits() const { return limits_; }
  HttpHandler& handler() { return handler_; }
  // The open connections, for closing those that take too long.
  struct Connections;
  Connections& connections() { return *connections_; }

 private:
  const HttpLimits limits_;
  HttpHandler& handler_;
  std::unique_ptr<Connections> connections_;
  int listener_ = -1;
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
};
