#include "http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// Header names compare without regard to case, so they are stored in lower case and must be looked
// up that way. Only ASCII letters change, whatever the locale.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

HttpConnection::HttpConnection(int port, const std::string& source) {
  // Close-on-exec keeps the socket out of programs the test process starts. An inherited copy
  // would hold the connection open after the destructor has closed this one.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  if (!source.empty()) {
    // The port stays 0, so the system picks a free one for the given address.
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) {
      close(fd);
      return;
    }
  }
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    close(fd);
    return;
  }
  fd_ = fd;
}

HttpConnection::~HttpConnection() {
  if (fd_ >= 0) close(fd_);
}

bool HttpConnection::Send(const std::string& bytes) {
  std::size_t sent = 0;
  while (fd_ >= 0 && sent < bytes.size()) {
    // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE and
    // end the test process. A call may also take only part of the bytes, hence the loop.
    const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return fd_ >= 0;
}

HttpConnection::Arrival HttpConnection::Receive(std::chrono::steady_clock::time_point deadline) {
  while (fd_ >= 0) {
    // Worked out again in each round, so that a wait broken off by a signal does not start the
    // full time anew.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return Arrival::kNothing;
    pollfd wait{fd_, POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return Arrival::kNothing;
    char chunk[16384];
    const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
    if (n < 0 && errno == EINTR) continue;
    // Zero is an orderly end of stream and a negative value an error such as a reset. Both count
    // as closed.
    if (n <= 0) return Arrival::kClosed;
    buffered_.append(chunk, static_cast<std::size_t>(n));
    return Arrival::kBytes;
  }
  return Arrival::kClosed;
}

bool HttpConnection::Fill(int deadlineSeconds) {
  return Receive(Clock::now() + std::chrono::seconds(deadlineSeconds)) == Arrival::kBytes;
}

std::optional<HttpAnswer> HttpConnection::Read(bool head, int deadlineSeconds) {
  std::size_t end;
  while ((end = buffered_.find("\r\n\r\n")) == std::string::npos) {
    if (!Fill(deadlineSeconds)) return std::nullopt;
  }
  HttpAnswer answer;
  const std::string top = buffered_.substr(0, end);
  buffered_.erase(0, end + 4);
  std::size_t lineEnd = top.find("\r\n");
  const std::string statusLine = top.substr(0, lineEnd);
  const std::size_t space = statusLine.find(' ');
  if (space == std::string::npos) return std::nullopt;
  answer.status = std::atoi(statusLine.c_str() + space + 1);
  while (lineEnd != std::string::npos) {
    const std::size_t start = lineEnd + 2;
    lineEnd = top.find("\r\n", start);
    // The last header line has no line end left, because the head was cut before the blank line.
    // Passing npos as the count then takes the rest of the text.
    const std::string line =
        top.substr(start, lineEnd == std::string::npos ? lineEnd : lineEnd - start);
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::size_t value = line.find_first_not_of(' ', colon + 1);
    answer.headers[Lower(line.substr(0, colon))] =
        value == std::string::npos ? "" : line.substr(value);
  }
  // A HEAD answer may state the length of a body that is not sent, and waiting for it would run
  // into the deadline.
  if (head) return answer;
  const auto length = answer.headers.find("content-length");
  const std::size_t size = length == answer.headers.end() ? 0 : std::stoul(length->second);
  while (buffered_.size() < size) {
    if (!Fill(deadlineSeconds)) return std::nullopt;
  }
  answer.body = buffered_.substr(0, size);
  buffered_.erase(0, size);
  return answer;
}

bool HttpConnection::ClosedByServer(std::chrono::milliseconds wait) {
  // One deadline covers all rounds, so a server that goes on sending cannot stretch the wait.
  const auto deadline = Clock::now() + wait;
  Arrival arrival;
  while ((arrival = Receive(deadline)) == Arrival::kBytes) buffered_.clear();
  return arrival == Arrival::kClosed;
}

HttpAnswer HttpGet(int port, const std::string& target, const std::string& extraHeaders) {
  HttpConnection connection(port);
  if (!connection.Send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders +
                       "Connection: close\r\n\r\n")) {
    return {};
  }
  return connection.Read().value_or(HttpAnswer{});
}

HttpAnswer HttpGet(const std::string& host, const std::string& target,
                   const std::string& extraHeaders) {
  return HttpGet(std::stoi(host.substr(host.find(':') + 1)), target, extraHeaders);
}

}  // namespace testsupport
