/*
 * Runs a one-thread HTTP server on a loopback port for the length of a test. The constructor opens
 * the listener and starts the thread, which takes one connection at a time, records its request
 * head and then replies or holds the connection open. The test's thread reads the recorded heads
 * under the mutex, and the destructor stops the thread before it closes the sockets.
 */
#include "support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

LocalHttpServer::LocalHttpServer(std::string body, Mode mode, int status)
    : body_(std::move(body)), mode_(mode), status_(status) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one, which getsockname reads back below.
  address.sin_port = 0;
  bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listener_, 8);
  socklen_t length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // Started last, because Serve uses the listener and the reply settings at once.
  thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  stop_ = true;
  // Serve sees the flag after its current poll or client. Joining first means heldClients_ needs
  // no lock and no socket is closed while in use.
  thread_.join();
  for (const int client : heldClients_) close(client);
  close(listener_);
}

std::string LocalHttpServer::host() const {
  return "127.0.0.1:" + std::to_string(port_);
}

std::vector<std::string> LocalHttpServer::requestHeads() {
  std::lock_guard lock(mutex_);
  return heads_;
}

std::vector<std::string> LocalHttpServer::targets() {
  std::vector<std::string> targets;
  for (const std::string& head : requestHeads()) {
    const std::size_t first = head.find(' ');
    const std::size_t second = head.find(' ', first + 1);
    // For "GET /a?b HTTP/1.1" the spaces are at 3 and 8, which gives the four characters "/a?b".
    targets.push_back(head.substr(first + 1, second - first - 1));
  }
  return targets;
}

void LocalHttpServer::Serve() {
  while (!stop_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 20 ms timeout lets the loop look at stop_ even when nobody connects.
    if (poll(&waiting, 1, 20) <= 0) continue;
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
      pollfd readable{client, POLLIN, 0};
      // A client that stays quiet for a second ends the reading, and whatever arrived is still
      // recorded.
      if (poll(&readable, 1, 1000) <= 0) break;
      const ssize_t got = read(client, buffer, sizeof buffer);
      if (got <= 0) break;
      head.append(buffer, static_cast<std::size_t>(got));
    }
    bool first = false;
    {
      std::lock_guard lock(mutex_);
      heads_.push_back(head);
      first = heads_.size() == 1;
    }
    if (mode_ == Mode::kSilent) {
      // Kept open so that the client waits for a reply instead of seeing the connection close.
      heldClients_.push_back(client);
      continue;
    }
    const int status = mode_ == Mode::kFirstOnly && !first ? 500 : status_;
    const std::string reply =
        "HTTP/1.1 " + std::to_string(status) +
        " Whatever\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body_.size()) +
        "\r\nConnection: close\r\n\r\n" + body_;
    std::size_t sent = 0;
    while (sent < reply.size()) {
      // A write may take only part of the reply, so the loop goes on from where it stopped.
      const ssize_t n = write(client, reply.data() + sent, reply.size() - sent);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    close(client);
  }
}

}  // namespace testsupport
