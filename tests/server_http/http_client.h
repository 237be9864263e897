// A plain HTTP/1.1 client over a socket for the server tests: it writes
// exactly the bytes a test gives (pipelined requests, bodies on a GET, floods
// of headers) and reads the answers back one by one, each read bounded by a
// deadline.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace testsupport {

struct HttpAnswer {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

class HttpConnection {
 public:
  // Connects to 127.0.0.1:port, from `source` (another 127.x.y.z address,
  // so that one test can be many clients) when it is given.
  explicit HttpConnection(int port, const std::string& source = "");
  ~HttpConnection();
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  bool connected() const { return fd_ >= 0; }
  // Writes all of `bytes`; false when the server closed the connection first.
  bool Send(const std::string& bytes);
  // The next answer; nothing when the connection closed or the deadline
  // passed first. A HEAD's answer has no body whatever its length says.
  std::optional<HttpAnswer> Read(bool head = false, int deadlineSeconds = 20);
  // True when the server closes the connection (end of stream or reset)
  // before the deadline; anything it sends first is skipped.
  bool ClosedByServer(std::chrono::milliseconds deadline = std::chrono::seconds(20));

 private:
  enum class Arrival { kBytes, kClosed, kNothing };
  // Waits for bytes until the deadline and keeps them in buffered_.
  Arrival Receive(std::chrono::steady_clock::time_point deadline);
  bool Fill(int deadlineSeconds);
  int fd_ = -1;
  std::string buffered_;
};

// One GET on a connection of its own, with extra header lines
// ("Name: value\r\n" each). A status of 0: no answer.
HttpAnswer HttpGet(const std::string& host, const std::string& target,
                   const std::string& extraHeaders = "");
HttpAnswer HttpGet(int port, const std::string& target, const std::string& extraHeaders = "");

}  // namespace testsupport
