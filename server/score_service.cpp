/*
 * Answers the score server's HTTP requests, from admitting a connection to logging the finished
 * request. A game asks for a one-time value, submits a record with it, and may then upload a
 * recording under the same value, which is offered for playback. HttpServer drives all this
 * through the private HttpHandler methods: Serve applies the flood guard and Route picks the
 * handler, which turns the store's outcome into a status. Connections from our own proxies bypass
 * the guard, and their requests are charged to the client they name. The public world table is
 * read through a cache, the other lists straight from the store.
 */
#include "score_service.h"

#include <arpa/inet.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "pages.h"
#include "request_log.h"
#include "server_secret.h"
#include "submission_checks.h"

namespace {

constexpr const char* kScriptPath = "/cgi/version.pl";
constexpr const char* kGame = "Tolvenyx";
constexpr int kTableRows = 100;
constexpr std::size_t kMaxRequestBody = 1024;
constexpr int kForgetEverySeconds = 60;
// A recording is far smaller: three hours of play encode to a few hundred
// kilobytes.
constexpr std::size_t kMaxRecordingBytes = 1 << 20;
// A recording comes right after its record; this long after the value
// stopped being good, it is no longer taken.
constexpr std::int64_t kRecordingLateSeconds = 3600;
constexpr const char* kUnverifiedPath = "/unverified";
constexpr const char* kDownloadPrefix = "/recording/";

// Wall-clock time, for what is stored, signed or logged. Durations and the flood guard use the
// steady clock below, which does not jump when the system time is set.
std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A refusal the game's client and a person both read: a status and one line.
void Refuse(HttpResponse& response, int status, const std::string& reason) {
  // The "ERR " and the newline are taken off again by RefusalReason for the log and the metrics,
  // so the two must change together.
  response.status = status;
  response.set_content("ERR " + reason + "\n", "text/plain; charset=utf-8");
}

void Page(HttpResponse& response, int status, const std::string& html) {
  response.status = status;
  response.set_content(html, "text/html; charset=utf-8");
}

// The game's record submission, whatever became of it.
bool IsSubmission(const HttpRequest& request) {
  // This repeats the choices Route makes and must stay in step with them: "version" is tested
  // there before "hs", so a request with both is a handshake and does not count here.
  return request.method == "GET" && request.path == kScriptPath &&
         request.get_param_value("prg") == kGame && !request.has_param("version") &&
         request.has_param("hs");
}

// "name too long" from "ERR name too long\n".
std::string RefusalReason(const std::string& body) {
  std::string reason = body.rfind("ERR ", 0) == 0 ? body.substr(4) : body;
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
  return reason;
}

}  // namespace

std::string CanonicalAddress(const std::string& text) {
  // Text that parses as neither family leaves `out` empty, and that is the "" callers test for.
  in6_addr six{};
  in_addr four{};
  char out[INET6_ADDRSTRLEN] = "";
  if (inet_pton(AF_INET, text.c_str(), &four) == 1) {
    inet_ntop(AF_INET, &four, out, sizeof out);
  } else if (inet_pton(AF_INET6, text.c_str(), &six) == 1) {
    // A mapped address holds its IPv4 address in the last 4 of its 16 bytes, hence the + 12. Both
    // spellings then compare equal in the set of trusted proxies.
    if (IN6_IS_ADDR_V4MAPPED(&six)) {
      inet_ntop(AF_INET, six.s6_addr + 12, out, sizeof out);
    } else {
      inet_ntop(AF_INET6, &six, out, sizeof out);
    }
  }
  return out;
}

// Members are built in the order the class declares them, so options_ and store_ exist before
// playback_ and values_ use them. The initialisers read options_ and not `options`, which has been
// moved from. The store must not be null, as it is dereferenced here.
ScoreService::ScoreService(ServiceOptions options, std::unique_ptr<ScoreStore> store)
    : options_(std::move(options)),
      store_(std::move(store)),
      playback_(options_.playback, *store_),
      values_(options_.secret.empty() ? FreshSecret() : options_.secret,
              options_.valueLifetimeSeconds),
      table_(kTableRows),
      flood_(options_.floodPerMinute, options_.floodBanSeconds, options_.connectionsPerAddress) {
  HttpLimits limits;
  limits.threads = options_.threads;
  limits.idleSeconds = options_.idleSeconds;
  limits.maxBody = kMaxRequestBody;
  limits.uploadPath = kRecordingPath;
  limits.maxUpload = kMaxRecordingBytes;
  // The base is private, so this conversion is possible only inside the class.
  server_ = std::make_unique<HttpServer>(limits, static_cast<HttpHandler&>(*this));
  for (const std::string& proxy : options_.trustedProxies) {
    trustedProxies_.insert(CanonicalAddress(proxy));
  }
  // A first copy of the table, for the pages if the store goes away early.
  table_.Best(*store_, kTableRows);
  playback_.Start();
}

ScoreService::~ScoreService() {
  // Must run before the members go: flood_ and metrics_ are declared after server_ and so are
  // destroyed before it, while the server calls back into both.
  Stop();
}

int ScoreService::Bind() {
  return server_->Bind(options_.listen, options_.port);
}

bool ScoreService::Run() {
  return server_->Run();
}

void ScoreService::Stop() {
  // After an explicit Stop the destructor comes here a second time, so both calls must bear being
  // repeated. The server goes first because uploads feed the playback queue.
  if (server_) server_->Stop();
  playback_.Stop();
}

bool ScoreService::IsTrustedProxy(const std::string& peer) const {
  return trustedProxies_.count(peer) != 0;
}

std::string ScoreService::ClientAddress(const HttpRequest& request) const {
  // From a peer that is not our proxy the header is ignored, since anyone can write one.
  if (!IsTrustedProxy(request.peer) || !request.has_header("X-Forwarded-For")) return request.peer;
  // Each proxy appends the address it was reached from; what clients wrote in
  // front of that is theirs to make up. Walk back past our own proxies.
  std::vector<std::string> chain;
  std::istringstream parts(request.get_header_value("X-Forwarded-For"));
  for (std::string part; std::getline(parts, part, ',');) chain.push_back(part);
  // With proxies P and Q, peer P and the header "X, C, Q", the walk passes Q, takes C and stops; X
  // is never looked at. If every entry is a proxy of ours, the leftmost one is the result.
  std::string client = request.peer;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const std::size_t first = it->find_first_not_of(' ');
    const std::string address =
        first == std::string::npos
            ? ""
            : CanonicalAddress(it->substr(first, it->find_last_not_of(' ') + 1 - first));
    // An entry that is no address ends the walk, and the client stays the last good address, or
    // the peer if there was none.
    if (address.empty()) break;
    client = address;
    if (!IsTrustedProxy(address)) break;
  }
  return client;
}

bool ScoreService::Admits(const std::string& peer) {
  return IsTrustedProxy(peer) || flood_.MayConnect(peer, NowMs());
}

void ScoreService::Opened(const std::string& peer) {
  // Opened and Closed must use the same test, or the guard's count of open connections would
  // drift. The proxy set is filled in the constructor and not changed later, so both get the same
  // answer for a peer.
  if (!IsTrustedProxy(peer)) flood_.Connected(peer);
}

void ScoreService::Closed(const std::string& peer, int requests) {
  if (!IsTrustedProxy(peer)) flood_.Disconnected(peer, requests, NowMs());
}

bool ScoreService::Starts(const std::string& peer) {
  // A request counts from its first line, finished or not; a proxy's
  // requests count against the client it names, known once the headers are in.
  return IsTrustedProxy(peer) || flood_.Allow(peer, NowMs());
}

void ScoreService::Serve(const HttpRequest& request, HttpResponse& response) {
  // A proxy's request is put to the guard here, because Starts let it through unasked. For other
  // peers Starts has asked already, and a second Allow would charge the request twice.
  const bool admitted = IsTrustedProxy(request.peer) ? flood_.Allow(ClientAddress(request), NowMs())
                                                     : request.admitted;
  if (!admitted) {
    // The whole ban length is given, not what is left of it.
    response.set_header("Retry-After", std::to_string(options_.floodBanSeconds));
    Refuse(response, 429, "too many requests from your address; try again later");
  } else {
    Route(request, response);
  }
  // Done after the answer is made, so a submission turned away with 429 is counted and logged as
  // refused too.
  if (IsSubmission(request)) {
    // Submission sets no status when it succeeds, so this relies on the response starting out as
    // 200.
    if (response.status == 200) {
      metrics_.CountRecordAccepted();
    } else {
      const std::string reason = RefusalReason(response.body);
      metrics_.CountRecordRefused(reason);
      WriteLogLine(RefusedRecordLine(NowSeconds(), ClientAddress(request), reason));
    }
  }
}

void ScoreService::Served(const HttpRequest& request, int status, const char* ending,
                          std::int64_t microseconds) {
  // The line first: once /metrics counts a request, its line is written.
  WriteLogLine(RequestLogLine(NowSeconds(), ClientAddress(request), request.method, request.target,
                              status, microseconds, ending));
  metrics_.CountRequest(status);
}

void ScoreService::Route(const HttpRequest& request, HttpResponse& response) {
  const std::int64_t startedUs = NowUs();
  if (request.path == kScriptPath) {
    if (request.get_param_value("prg") != kGame) {
      Refuse(response, 404, "unknown game");
    } else if (request.method == "HEAD" &&
               (request.has_param("version") || request.has_param("hs"))) {
      // A look at the headers hands out no value and stores nothing.
      response.set_content("", "text/plain; charset=utf-8");
    } else if (request.has_param("version")) {
      Handshake(response);
    } else if (request.has_param("hs")) {
      Submission(request, response);
    } else if (request.has_param("show")) {
      WorldTable(response);
    } else {
      Refuse(response, 400, "unknown request");
      // Leaves before the timing below, so a request no handler took does not enter the store's
      // answer times.
      return;
    }
    metrics_.TimeStoreAnswer(NowUs() - startedUs);
  } else if (request.path == kRecordingPath) {
    RecordingUpload(request, response);
    metrics_.TimeStoreAnswer(NowUs() - startedUs);
  } else if (request.path.rfind(kDownloadPrefix, 0) == 0) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // "/recording/12" passes on "12".
    RecordingDownload(request.path.substr(std::string(kDownloadPrefix).size()), response);
  } else if (request.path == kUnverifiedPath) {
    UnverifiedTable(response);
  } else if (request.path == "/") {
    Page(response, 200, HomePage());
  } else if (request.path == "/subscribe") {
    Page(response, 200, SubscribePage());
  } else if (request.path == "/scores.json") {
    Json(request, response);
    metrics_.TimeStoreAnswer(NowUs() - startedUs);
  } else if (request.path == "/healthz") {
    Health(response);
    metrics_.TimeStoreAnswer(NowUs() - startedUs);
  } else if (request.path == "/metrics") {
    response.set_content(metrics_.Text(), "text/plain; version=0.0.4; charset=utf-8");
  } else {
    Page(response, 404, MessagePage("not found", "There is no such page here."));
  }
}

void ScoreService::Health(HttpResponse& response) {
  // Keeps a cache from answering a health check in place of the store.
  response.set_header("Cache-Control", "no-store");
  if (store_->Ping()) {
    response.set_content("OK\n", "text/plain; charset=utf-8");
  } else {
    Refuse(response, 503, "the score table is not available");
  }
}

void ScoreService::Handshake(HttpResponse& response) {
  // No store call is made here, so a handshake is answered even while the database is away. With
  // the default lifetime the answer is "OK|Tolvenyx|1|300|<value>|".
  const std::string value = values_.Issue(NowSeconds());
  // The game takes the fifth "|"-separated field, counting the "OK".
  response.set_content("OK|" + std::string(kGame) + "|1|" +
                           std::to_string(options_.valueLifetimeSeconds) + "|" + value + "|\n",
                       "text/plain; charset=utf-8");
}

void ScoreService::Submission(const HttpRequest& request, HttpResponse& response) {
  const SubmissionCheck check = CheckSubmission(request.get_param_value("inf"), options_.settings);
  if (!check.ok) {
    Refuse(response, 400, check.reason);
    return;
  }
  const std::int64_t now = NowSeconds();
  // The form of the record and the age of its value are checked before the store is touched, so
  // bad submissions cost no database work.
  const std::optional<std::int64_t> expires = values_.Expiry(check.oneTimeValue, now);
  if (!expires) {
    Refuse(response, 403, "one-time value unknown, used or expired");
    return;
  }
  // nextForget_ starts at 0, so the first submission to get this far runs Forget, and later ones
  // run it again once 60 seconds have passed. The test and the update are separate steps: two
  // submissions arriving together may both call it.
  if (now >= nextForget_.load()) {
    nextForget_ = now + kForgetEverySeconds;
    store_->Forget(now);
  }
  ScoreRow row;
  row.name = check.name;
  row.country = check.country;
  row.score = check.score;
  // The time is the server's own, not one sent by the client.
  row.time = now;
  // Two submissions with the same value can both pass the expiry test above; the store settles
  // which one counts. The loser gets the same 403 as an expired value, while 503 is kept for a
  // store that failed.
  switch (store_->AddRecord(check.oneTimeValue, *expires, row)) {
    case AddOutcome::kStored:
      response.set_content("OK\n", "text/plain; charset=utf-8");
      return;
    case AddOutcome::kUnknownValue:
      Refuse(response, 403, "one-time value unknown, used or expired");
      return;
    case AddOutcome::kFailed:
      Refuse(response, 503, "the score table is not available");
      return;
  }
}

void ScoreService::RecordingUpload(const HttpRequest& request, HttpResponse& response) {
  const std::string value = request.get_param_value("value");
  // Serve logs refusals only for record submissions, so a refused recording has to be logged here.
  const auto refuse = [&](int status, const std::string& reason) {
    Refuse(response, status, reason);
    WriteLogLine(RefusedRecordingLine(NowSeconds(), ClientAddress(request), reason));
  };
  // The checks run from cheap to costly: length, empty body, fingerprint, and only then the store.
  if (value.size() != kOneTimeValueLength) {
    refuse(403, "no accepted record for this one-time value");
    return;
  }
  if (request.body.empty()) {
    refuse(400, "no recording sent");
    return;
  }
  const std::vector<std::uint8_t> bytes(request.body.begin(), request.body.end());
  std::string problem;
  const std::optional<std::string> fingerprint = RecordingFingerprint(bytes, &problem);
  if (!fingerprint) {
    refuse(400, "recording damaged: " + problem);
    return;
  }
  // With the defaults and a present time of 10000 this is 10000 - 300 - 3600 = 6100: a value
  // issued at 6100 ran out at 6400, just 3600 seconds ago.
  const std::int64_t storedSince =
      NowSeconds() - options_.valueLifetimeSeconds - kRecordingLateSeconds;
  std::int64_t id = 0;
  switch (store_->AttachRecording(value, storedSince, bytes, *fingerprint, &id)) {
    case AttachOutcome::kAttached:
      response.set_content("OK\n", "text/plain; charset=utf-8");
      // A full queue leaves the record pending for the sweep.
      playback_.Offer(id);
      return;
    case AttachOutcome::kNoRecord:
      refuse(403, "no accepted record for this one-time value");
      return;
    case AttachOutcome::kHasRecording:
      refuse(409, "this record has its recording already");
      return;
    case AttachOutcome::kDuplicate:
      refuse(409, "this recording is on the table already");
      return;
    case AttachOutcome::kFailed:
      refuse(503, "the score table is not available");
      return;
  }
}

void ScoreService::RecordingDownload(const std::string& id, HttpResponse& response) {
  char* end = nullptr;
  // "12x" stops at the "x" and "0" or "-3" fail the sign test, so all three get the 404. An empty
  // id needs its own test, because there *end is '\0' as well. A number too large becomes the
  // largest long long and is looked up as that.
  const long long number = std::strtoll(id.c_str(), &end, 10);
  const std::optional<StoredRecording> stored =
      !id.empty() && *end == '\0' && number > 0 ? store_->RecordingOf(number) : std::nullopt;
  if (!stored) {
    Page(response, 404, MessagePage("not found", "There is no such recording here."));
    return;
  }
  // The file name uses the parsed number, not the text from the path, so "+7" gives
  // "tolvenyx-7.tvxr".
  response.set_header("Content-Disposition",
                      "attachment; filename=\"tolvenyx-" + std::to_string(number) + ".tvxr\"");
  response.set_content(std::string(stored->bytes.begin(), stored->bytes.end()),
                       "application/octet-stream");
}

void ScoreService::UnverifiedTable(HttpResponse& response) {
  // Read without the cache, so this page answers 503 as soon as the store fails, while the world
  // table can fall back on its kept copy.
  const auto rows = store_->Best(kTableRows, RowFilter::kUnverified);
  if (!rows) {
    Page(response, 503, MessagePage("not available", "The table is not available now."));
    return;
  }
  Page(response, 200, UnverifiedPage(*rows));
}

void ScoreService::WorldTable(HttpResponse& response) {
  const auto rows = table_.Best(*store_, kTableRows);
  if (!rows) {
    Page(response, 503, MessagePage("not available", "The world table is not available now."));
    return;
  }
  Page(response, 200, WorldTablePage(*rows));
}

void ScoreService::Json(const HttpRequest& request, HttpResponse& response) {
  int limit = kTableRows;
  if (request.has_param("limit")) {
    const std::string text = request.get_param_value("limit");
    char* end = nullptr;
    const long asked = std::strtol(text.c_str(), &end, 10);
    // "limit=" and "5x" are refused. The range is tested while the number is still a long, so the
    // cast to int below cannot change it. The message spells out 100 and must follow kTableRows.
    if (text.empty() || *end != '\0' || asked < 1 || asked > kTableRows) {
      Refuse(response, 400, "limit must be 1 to 100");
      return;
    }
    limit = static_cast<int>(asked);
  }
  // Every record, each with its mark, for those who want the unverified too.
  const auto rows =
      request.has_param("all") ? store_->Best(limit, RowFilter::kAll) : table_.Best(*store_, limit);
  if (!rows) {
    Refuse(response, 503, "the score table is not available");
    return;
  }
  // Lets scripts on any web page read the list in a browser; the refusals above go out without it.
  response.set_header("Access-Control-Allow-Origin", "*");
  response.set_content(ScoresJson(*rows), "application/json");
}
