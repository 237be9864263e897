#include "score_service.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "pages.h"
#include "server_secret.h"
#include "submission_checks.h"

namespace {

constexpr const char* kScriptPath = "/cgi/version.pl";
constexpr const char* kGame = "Tolvenyx";
constexpr int kTableRows = 100;
constexpr std::size_t kMaxRequestBody = 1024;
constexpr int kForgetEverySeconds = 60;

std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A refusal the game's client and a person both read: a status and one line.
void Refuse(httplib::Response& response, int status, const std::string& reason) {
  response.status = status;
  response.set_content("ERR " + reason + "\n", "text/plain; charset=utf-8");
}

void Page(httplib::Response& response, int status, const std::string& html) {
  response.status = status;
  response.set_content(html, "text/html; charset=utf-8");
}

}  // namespace

ScoreService::ScoreService(ServiceOptions options, std::unique_ptr<ScoreStore> store)
    : options_(std::move(options)),
      store_(std::move(store)),
      values_(options_.secret.empty() ? FreshSecret() : options_.secret,
              options_.valueLifetimeSeconds),
      table_(kTableRows),
      server_(std::make_unique<httplib::Server>()),
      flood_(options_.floodPerMinute, options_.floodBanSeconds) {
  const int threads = options_.threads;
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server_->set_payload_max_length(kMaxRequestBody);
  server_->set_read_timeout(5, 0);
  server_->set_write_timeout(5, 0);
  server_->set_keep_alive_timeout(5);
  server_->set_keep_alive_max_count(100);
  Route();
  // A first copy of the table, for the pages if the store goes away early.
  table_.Best(*store_, kTableRows);
}

ScoreService::~ScoreService() {
  Stop();
}

int ScoreService::Bind() {
  if (options_.port == 0) return server_->bind_to_any_port(options_.listen);
  return server_->bind_to_port(options_.listen, options_.port) ? options_.port : -1;
}

bool ScoreService::Run() {
  return server_->listen_after_bind();
}

void ScoreService::Stop() {
  if (server_) server_->stop();
}

std::string ScoreService::ClientAddress(const httplib::Request& request) const {
  if (options_.behindProxy && request.has_header("X-Forwarded-For")) {
    const std::string chain = request.get_header_value("X-Forwarded-For");
    const std::size_t comma = chain.rfind(',');
    std::string last = comma == std::string::npos ? chain : chain.substr(comma + 1);
    const std::size_t start = last.find_first_not_of(' ');
    return start == std::string::npos ? request.remote_addr : last.substr(start);
  }
  return request.remote_addr;
}

void ScoreService::Route() {
  server_->set_pre_routing_handler(
      [this](const httplib::Request& request, httplib::Response& response) {
        if (!flood_.Allow(ClientAddress(request), NowMs())) {
          response.set_header("Retry-After", std::to_string(options_.floodBanSeconds));
          Refuse(response, 429, "too many requests from your address; try again later");
          return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
      });

  server_->Get(kScriptPath, [this](const httplib::Request& request, httplib::Response& response) {
    if (request.get_param_value("prg") != kGame) {
      Refuse(response, 404, "unknown game");
    } else if (request.has_param("version")) {
      Handshake(response);
    } else if (request.has_param("hs")) {
      Submission(request, response);
    } else if (request.has_param("show")) {
      WorldTable(response);
    } else {
      Refuse(response, 400, "unknown request");
    }
  });
  server_->Get("/", [](const httplib::Request&, httplib::Response& response) {
    Page(response, 200, HomePage());
  });
  server_->Get("/subscribe", [](const httplib::Request&, httplib::Response& response) {
    Page(response, 200, SubscribePage());
  });
  server_->Get("/scores.json", [this](const httplib::Request& request,
                                      httplib::Response& response) { Json(request, response); });
  server_->set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        Refuse(response, 500, "the server could not answer this request");
      });
  server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    // Only fill in answers that have no text of their own yet.
    if (!response.body.empty()) return;
    if (response.status == 404) {
      Page(response, 404, MessagePage("not found", "There is no such page here."));
    } else {
      Refuse(response, response.status, "bad request");
    }
  });
}

void ScoreService::Handshake(httplib::Response& response) {
  const std::string value = values_.Issue(NowSeconds());
  // The game takes the fifth "|"-separated field, counting the "OK".
  response.set_content("OK|" + std::string(kGame) + "|1|" +
                           std::to_string(options_.valueLifetimeSeconds) + "|" + value + "|\n",
                       "text/plain; charset=utf-8");
}

void ScoreService::Submission(const httplib::Request& request, httplib::Response& response) {
  const SubmissionCheck check = CheckSubmission(request.get_param_value("inf"), options_.settings);
  if (!check.ok) {
    Refuse(response, 400, check.reason);
    return;
  }
  const std::int64_t now = NowSeconds();
  const std::optional<std::int64_t> expires = values_.Expiry(check.oneTimeValue, now);
  if (!expires) {
    Refuse(response, 403, "one-time value unknown, used or expired");
    return;
  }
  if (now >= nextForget_.load()) {
    nextForget_ = now + kForgetEverySeconds;
    store_->Forget(now);
  }
  ScoreRow row;
  row.name = check.name;
  row.country = check.country;
  row.score = check.score;
  row.time = now;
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

void ScoreService::WorldTable(httplib::Response& response) {
  const auto rows = table_.Best(*store_, kTableRows);
  if (!rows) {
    Page(response, 503, MessagePage("not available", "The world table is not available now."));
    return;
  }
  Page(response, 200, WorldTablePage(*rows));
}

void ScoreService::Json(const httplib::Request& request, httplib::Response& response) {
  int limit = kTableRows;
  if (request.has_param("limit")) {
    const std::string text = request.get_param_value("limit");
    char* end = nullptr;
    const long asked = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || asked < 1 || asked > kTableRows) {
      Refuse(response, 400, "limit must be 1 to 100");
      return;
    }
    limit = static_cast<int>(asked);
  }
  const auto rows = table_.Best(*store_, limit);
  if (!rows) {
    Refuse(response, 503, "the score table is not available");
    return;
  }
  response.set_header("Access-Control-Allow-Origin", "*");
  response.set_content(ScoresJson(*rows), "application/json");
}
