/*
 * Serves HTTP through libmicrohttpd, turning its callbacks into calls on an HttpHandler. A
 * connection passes AcceptPolicy and gets its state in NotifyConnection; a request gets its own in
 * RequestBegins, is read and answered over several calls of Access, and is reported and freed in
 * RequestEnds. The library's threads share the set of open connections with the thread inside Run,
 * which sweeps it for slow ones. Bind has to succeed before Run, and Run blocks until Stop is
 * called.
 */
#include "http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <unordered_set>

namespace {

constexpr const char* kAllowedMethods = "GET, HEAD";
constexpr const char* kUploadMethods = "POST";
constexpr auto kSweepEvery = std::chrono::milliseconds(500);

// Read from the steady clock, so a change of the system time cannot stretch or shrink a time
// limit; the values mean something only as differences.
std::int64_t NowMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// "1.2.3.4" or "2001:db8::1"; an IPv4 client of a dual-stack socket is
// named the IPv4 way, so that one client has one name.
std::string AddressText(const sockaddr* address) {
  char text[INET6_ADDRSTRLEN] = "";
  if (address == nullptr) return "";
  if (address->sa_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
  } else if (address->sa_family == AF_INET6) {
    const in6_addr& six = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    if (IN6_IS_ADDR_V4MAPPED(&six)) {
      inet_ntop(AF_INET, six.s6_addr + 12, text, sizeof text);
    } else {
      inet_ntop(AF_INET6, &six, text, sizeof text);
    }
  }
  return text;
}

// What one connection carries along, from its start to its close.
struct ConnectionState {
  std::string peer;
  int requests = 0;
  // Stays -1 when the library gives no socket; such a connection is not put in the open set, so
  // the sweep does not cover it.
  int fd = -1;
  // When it last made progress: opened, or had a request answered.
  std::int64_t progressUs = 0;
  // A request of its is being answered now.
  bool answering = false;
};

// What one request carries along, from its first line to its end.
struct RequestState {
  HttpRequest request;
  // Borrowed, not owned: NotifyConnection frees it when the connection closes. Null when the
  // connection has no state.
  ConnectionState* connection = nullptr;
  std::int64_t startedUs = 0;
  // Counts dropped bytes as well as kept ones, so it can exceed the size of request.body.
  std::size_t bodyBytes = 0;
  bool headersSeen = false;
  bool upload = false;  // a POST to the upload path: its body is kept
  // Stays 0 until an answer has been queued, which is how Served can tell a request that ended
  // without one.
  int status = 0;
};

}  // namespace

// Every open connection, so that one that trickles its head in too slowly
// can be cut off: the event loop's own time-out only counts silence.
struct HttpServer::Connections {
  // Guards the set and also the progressUs and answering fields of the connections in it, which
  // the sweep reads from another thread. The pointers are not owned.
  std::mutex mutex;
  std::unordered_set<ConnectionState*> open;

  void Add(ConnectionState* connection) {
    std::lock_guard lock(mutex);
    open.insert(connection);
  }
  // Called before the event loop closes the socket, so a socket shut down
  // below is always still this connection's.
  void Remove(ConnectionState* connection) {
    std::lock_guard lock(mutex);
    open.erase(connection);
  }
  void Answering(ConnectionState* connection, bool now) {
    std::lock_guard lock(mutex);
    connection->answering = now;
    if (!now) connection->progressUs = NowMicroseconds();
  }
  // Shuts down the sockets of connections without progress since `limitUs`
  // ago; the event loop then sees them end and closes them as usual.
  void CutSlow(std::int64_t limitUs) {
    const std::int64_t now = NowMicroseconds();
    std::lock_guard lock(mutex);
    for (ConnectionState* connection : open) {
      // With a limit of 10 seconds, a connection opened at 0 s that has not completed a request is
      // cut by the first sweep after 10 s, about half a second late at most. Arriving body bytes
      // do not count as progress, so an upload has to be in within the limit too. A connection
      // being answered is spared, however long the handler takes.
      if (!connection->answering && now - connection->progressUs > limitUs) {
        // Shutting down rather than closing keeps the descriptor number taken, so it cannot pass
        // to a new connection while the event loop still uses it.
        shutdown(connection->fd, SHUT_RDWR);
      }
    }
  }
};

namespace {

HttpServer& ServerOf(void* cls) {
  return *static_cast<HttpServer*>(cls);
}

// Finds the state that NotifyConnection stored as the socket context.
ConnectionState* ConnectionOf(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  return info ? static_cast<ConnectionState*>(info->socket_context) : nullptr;
}

// Asked before NotifyConnection, so a connection turned away here gets no state and no Opened or
// Closed call.
MHD_Result AcceptPolicy(void* cls, const sockaddr* address, socklen_t) {
  return ServerOf(cls).handler().Admits(AddressText(address)) ? MHD_YES : MHD_NO;
}

void NotifyConnection(void* cls, MHD_Connection* connection, void** socketContext,
                      MHD_ConnectionNotificationCode code) {
  HttpServer& server = ServerOf(cls);
  if (code == MHD_CONNECTION_NOTIFY_STARTED) {
    auto state = std::make_unique<ConnectionState>();
    const MHD_ConnectionInfo* address =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    state->peer = AddressText(address ? address->client_addr : nullptr);
    // Small answers go out at once rather than waiting for more to send.
    const MHD_ConnectionInfo* fd =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    if (fd != nullptr) {
      const int on = 1;
      setsockopt(fd->connect_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      state->fd = fd->connect_fd;
    }
    state->progressUs = NowMicroseconds();
    server.handler().Opened(state->peer);
    // Added once fd and progressUs are set, because the sweep may look at the entry immediately.
    if (state->fd >= 0) server.connections().Add(state.get());
    *socketContext = state.release();
  } else {
    std::unique_ptr<ConnectionState> state(static_cast<ConnectionState*>(*socketContext));
    *socketContext = nullptr;
    if (!state) return;
    // Has to happen before the state is freed at the end of this block, or the sweep would follow
    // a dangling pointer.
    server.connections().Remove(state.get());
    server.handler().Closed(state->peer, state->requests);
  }
}

// Runs when the request line has arrived, before the headers, so a request whose head never
// completes is still counted. The returned pointer comes back as the request context in Access and
// RequestEnds.
void* RequestBegins(void* cls, const char* uri, MHD_Connection* connection) {
  HttpServer& server = ServerOf(cls);
  auto state = std::make_unique<RequestState>();
  state->startedUs = NowMicroseconds();
  state->request.target = uri ? uri : "";
  if (ConnectionState* owner = ConnectionOf(connection)) {
    state->request.peer = owner->peer;
    state->connection = owner;
    ++owner->requests;
  }
  // Access does not act on this result; it travels with the request, and Serve has to look at it.
  state->request.admitted = server.handler().Starts(state->request.peer);
  return state.release();
}

const char* EndingText(MHD_RequestTerminationCode code) {
  switch (code) {
    case MHD_REQUEST_TERMINATED_COMPLETED_OK:
      return "answered";
    case MHD_REQUEST_TERMINATED_WITH_ERROR:
      return "refused by the transport";
    case MHD_REQUEST_TERMINATED_TIMEOUT_REACHED:
      return "timed out";
    case MHD_REQUEST_TERMINATED_DAEMON_SHUTDOWN:
      return "server stopping";
    case MHD_REQUEST_TERMINATED_READ_ERROR:
      return "client went away";
    case MHD_REQUEST_TERMINATED_CLIENT_ABORT:
      return "client went away";
  }
  return "ended";
}

void RequestEnds(void* cls, MHD_Connection*, void** requestContext,
                 MHD_RequestTerminationCode code) {
  // Takes back the ownership that RequestBegins released, so the request state is freed however
  // the request ended.
  std::unique_ptr<RequestState> state(static_cast<RequestState*>(*requestContext));
  *requestContext = nullptr;
  if (!state) return;
  if (state->connection != nullptr) {
    // Ends the exemption from the sweep and restarts the progress clock, giving the next request
    // on this connection the full limit.
    ServerOf(cls).connections().Answering(state->connection, false);
  }
  ServerOf(cls).handler().Served(state->request, state->status, EndingText(code),
                                 NowMicroseconds() - state->startedUs);
}

MHD_Result CollectParam(void* cls, MHD_ValueKind, const char* key, std::size_t keySize,
                        const char* value, std::size_t valueSize) {
  auto& params = *static_cast<decltype(HttpRequest::params)*>(cls);
  std::optional<std::string> text;
  // A name without an equals sign has no value, which differs from an empty one: in "?a&b=" a is
  // kept as nullopt and b as "".
  if (value != nullptr) text.emplace(value, valueSize);
  params.emplace_back(std::string(key, keySize), std::move(text));
  return MHD_YES;
}

MHD_Result CollectHeader(void* cls, MHD_ValueKind, const char* key, std::size_t keySize,
                         const char* value, std::size_t valueSize) {
  auto& headers = *static_cast<decltype(HttpRequest::headers)*>(cls);
  headers.emplace_back(std::string(key, keySize),
                       value ? std::string(value, valueSize) : std::string());
  return MHD_YES;
}

MHD_Result Send(MHD_Connection* connection, RequestState& state, const HttpResponse& answer) {
  // The body is copied because the caller's answer is gone before the library has finished
  // sending. Destroying the response below just gives up this function's reference; a queued
  // response keeps its own.
  MHD_Response* response = MHD_create_response_from_buffer(
      answer.body.size(), const_cast<char*>(answer.body.data()), MHD_RESPMEM_MUST_COPY);
  if (response == nullptr) return MHD_NO;
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.contentType.c_str());
  for (const auto& [name, value] : answer.headers) {
    MHD_add_response_header(response, name.c_str(), value.c_str());
  }
  const MHD_Result queued =
      MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
  MHD_destroy_response(response);
  if (queued == MHD_YES) state.status = answer.status;
  return queued;
}

MHD_Result Refusal(MHD_Connection* connection, RequestState& state, int status, const char* reason,
                   const char* allowed = kAllowedMethods) {
  HttpResponse answer;
  answer.status = status;
  answer.set_content(std::string("ERR ") + reason + "\n", "text/plain; charset=utf-8");
  if (status == 405) answer.set_header("Allow", allowed);
  return Send(connection, state, answer);
}

// Called repeatedly for one request: first with the head, then with pieces of the body if there is
// one, and last with an upload size of 0, when the answer is made. Returning MHD_YES without
// queuing a response asks for the next call; MHD_NO drops the connection.
MHD_Result Access(void* cls, MHD_Connection* connection, const char* url, const char* method,
                  const char*, const char* uploadData, std::size_t* uploadSize,
                  void** requestContext) {
  HttpServer& server = ServerOf(cls);
  const HttpLimits& limits = server.limits();
  auto* state = static_cast<RequestState*>(*requestContext);
  if (state == nullptr) return MHD_NO;
  HttpRequest& request = state->request;

  if (!state->headersSeen) {
    // The head is in; the body, if any, comes in the calls that follow.
    state->headersSeen = true;
    request.method = method;
    request.path = url;
    // The target is measured as it arrived, query included, whereas path has the query removed.
    if (request.target.size() > limits.maxTarget) {
      return Refusal(connection, *state, 414, "request target too long");
    }
    // Without a callback the library just returns the number of header fields.
    if (MHD_get_connection_values(connection, MHD_HEADER_KIND, nullptr, nullptr) >
        limits.maxHeaders) {
      return Refusal(connection, *state, 431, "too many header fields");
    }
    // An empty uploadPath turns uploads off, leaving GET and HEAD as the accepted methods.
    const bool uploadPath = !limits.uploadPath.empty() && request.path == limits.uploadPath;
    if (uploadPath) {
      if (request.method != MHD_HTTP_METHOD_POST) {
        return Refusal(connection, *state, 405, "only POST is served here", kUploadMethods);
      }
      state->upload = true;
    } else if (request.method != MHD_HTTP_METHOD_GET && request.method != MHD_HTTP_METHOD_HEAD) {
      return Refusal(connection, *state, 405, "only GET and HEAD are served here");
    }
    // Refuses early on the announced size. A chunked body announces none and text that is not a
    // number reads as 0, so the bytes are also counted as they arrive; a number too big for the
    // type is clamped to its maximum.
    const char* length =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    if (length != nullptr &&
        std::strtoull(length, nullptr, 10) > (state->upload ? limits.maxUpload : limits.maxBody)) {
      return Refusal(connection, *state, 413, "request body too large");
    }
    return MHD_YES;
  }
  const std::size_t bodyLimit = state->upload ? limits.maxUpload : limits.maxBody;
  if (*uploadSize != 0) {
    // An upload's body is kept up to its limit; past it, and any body of a
    // GET, is read and dropped, so that the next request on the connection
    // starts where the client meant it to.
    state->bodyBytes += *uploadSize;
    // With a limit of 100 and two pieces of 60 bytes, the first is kept, the second raises the
    // count to 120 and is dropped, and the last call clears the body and answers 413.
    if (state->upload && state->bodyBytes <= bodyLimit) {
      request.body.append(uploadData, *uploadSize);
    }
    *uploadSize = 0;
    return MHD_YES;
  }
  if (state->bodyBytes > bodyLimit) {
    request.body.clear();
    return Refusal(connection, *state, 413, "request body too large");
  }

  MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, CollectParam, &request.params);
  MHD_get_connection_values_n(connection, MHD_HEADER_KIND, CollectHeader, &request.headers);
  HttpResponse answer;
  // Marked before the handler starts and cleared in RequestEnds, so the sweep leaves the
  // connection alone while the answer is sent as well.
  if (state->connection != nullptr) server.connections().Answering(state->connection, true);
  try {
    server.handler().Serve(request, answer);
  } catch (const std::exception&) {
    // An exception must not unwind into the C library that called this. Starting from a fresh
    // response discards whatever the handler had filled in before it threw.
    answer = HttpResponse();
    answer.status = 500;
    answer.set_content("ERR the server could not answer this request\n",
                       "text/plain; charset=utf-8");
  }
  return Send(connection, *state, answer);
}

}  // namespace

// Also true for a name given without a value, which get_param_value cannot tell from an empty or
// absent one.
bool HttpRequest::has_param(const std::string& name) const {
  for (const auto& [key, value] : params) {
    if (key == name) return true;
  }
  return false;
}

std::string HttpRequest::get_param_value(const std::string& name) const {
  for (const auto& [key, value] : params) {
    // The first of several equal names wins: "a=1&a=2" gives "1".
    if (key == name) return value.value_or("");
  }
  return "";
}

bool HttpRequest::has_header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    // Header names compare without regard to case, as HTTP has it, unlike the parameter names
    // above.
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return true;
  }
  return false;
}

std::string HttpRequest::get_header_value(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  }
  return "";
}

void HttpResponse::set_content(std::string text, std::string type) {
  body = std::move(text);
  contentType = std::move(type);
}

void HttpResponse::set_header(std::string name, std::string value) {
  // Appends without replacing, so setting a name twice leaves both entries in the list.
  headers.emplace_back(std::move(name), std::move(value));
}

HttpServer::HttpServer(HttpLimits limits, HttpHandler& handler)
    : limits_(limits), handler_(handler), connections_(std::make_unique<Connections>()) {}

HttpServer::~HttpServer() {
  // Stop signals Run but does not wait for it, so Run must have returned before the server is
  // destroyed.
  Stop();
  if (listener_ >= 0) close(listener_);
}

// Returns the port actually bound, or -1 on failure. Port 0 lets the system choose a free one,
// which getsockname then reveals. The address has to be numeric; host names are not looked up.
int HttpServer::Bind(const std::string& address, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, freeaddrinfo);
  const int fd = socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  const int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  sockaddr_storage bound{};
  socklen_t boundSize = sizeof bound;
  if (bind(fd, found->ai_addr, found->ai_addrlen) != 0 || listen(fd, limits_.backlog) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &boundSize) != 0) {
    close(fd);
    return -1;
  }
  // The previous listener is given up only now, so a failed Bind leaves it in place.
  if (listener_ >= 0) close(listener_);
  listener_ = fd;
  if (bound.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port);
  return ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

// Returns false at once when nothing is bound or the daemon does not start; otherwise true, after
// Stop. The port argument of 0 is unused, as the daemon is handed a socket already listening.
bool HttpServer::Run() {
  if (listener_ < 0) return false;
  MHD_Daemon* daemon =
      MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL, 0, AcceptPolicy, this,
                       Access, this, MHD_OPTION_LISTEN_SOCKET, listener_,  //
                       MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(limits_.threads),
                       MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(limits_.idleSeconds),
                       MHD_OPTION_CONNECTION_MEMORY_LIMIT, limits_.connectionMemory,
                       MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(limits_.maxConnections),
                       MHD_OPTION_NOTIFY_CONNECTION, NotifyConnection, this,  //
                       MHD_OPTION_URI_LOG_CALLBACK, RequestBegins, this,      //
                       MHD_OPTION_NOTIFY_COMPLETED, RequestEnds, this,        //
                       MHD_OPTION_END);
  if (daemon == nullptr) return false;
  // The daemon owns the listening socket from here on and closes it.
  listener_ = -1;
  // Widened before multiplying: 3000 seconds make 3,000,000,000 microseconds, more than a 32-bit
  // int holds.
  const std::int64_t slowUs = static_cast<std::int64_t>(limits_.idleSeconds) * 1'000'000;
  std::unique_lock lock(mutex_);
  // Sleeps until Stop or the next sweep is due. The flag is checked before the first wait, so a
  // Stop that came before Run is not lost.
  while (!stopped_.wait_for(lock, kSweepEvery, [this] { return stopping_; })) {
    connections_->CutSlow(slowUs);
  }
  // Stopping the daemon waits for its threads; a handler calling Stop during that time would block
  // forever if the lock were still held.
  lock.unlock();
  MHD_stop_daemon(daemon);
  return true;
}

void HttpServer::Stop() {
  std::lock_guard lock(mutex_);
  // Set under the lock, so it cannot fall between Run's check of the flag and its going to sleep,
  // where the wake-up would be missed.
  stopping_ = true;
  stopped_.notify_all();
}
