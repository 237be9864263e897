#include "postgres_store.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    "  id BIGSERIAL PRIMARY KEY,"
    "  name TEXT NOT NULL CHECK (length(name) BETWEEN 1 AND 10),"
    "  country TEXT NOT NULL CHECK (length(country) <= 10),"
    "  score INTEGER NOT NULL,"
    "  created BIGINT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_best ON scores (score DESC, created, id);"
    "CREATE TABLE IF NOT EXISTS used_values ("
    "  value TEXT PRIMARY KEY,"
    "  expires BIGINT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS used_values_expiry ON used_values (expires);";

// Several processes may start together on a new database: the schema is
// made under an advisory lock so that they do not race each other.
constexpr const char* kSchemaLock = "SELECT pg_advisory_lock(7300417)";
constexpr const char* kSchemaUnlock = "SELECT pg_advisory_unlock(7300417)";

using Clock = std::chrono::steady_clock;

// PostgreSQL's notices ("relation already exists, skipping") are not for
// the server's output.
void IgnoreNotice(void*, const char*) {}

struct ResultFree {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

bool Succeeded(const Result& result) {
  if (!result) return false;
  const ExecStatusType status = PQresultStatus(result.get());
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// Waits until the connection's socket is ready for `events`; false when
// the deadline passes first or the socket fails.
bool WaitFor(PGconn* connection, short events, Clock::time_point deadline) {
  pollfd socket{PQsocket(connection), events, 0};
  if (socket.fd < 0) return false;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    const int ready = poll(&socket, 1, static_cast<int>(left));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// Runs `sql` (several statements when there are no values) and waits for
// its answer until `deadline`. Nothing when the database did not answer in
// time or the connection broke: the connection is then of no further use.
// Otherwise the first failed result, or the last one.
std::optional<Result> RunUntil(PGconn* connection, const char* sql,
                               const std::vector<std::string>& values, Clock::time_point deadline) {
  std::vector<const char*> pointers;
  for (const std::string& v : values) pointers.push_back(v.c_str());
  const int sent = values.empty()
                       ? PQsendQuery(connection, sql)
                       : PQsendQueryParams(connection, sql, static_cast<int>(values.size()),
                                           nullptr, pointers.data(), nullptr, nullptr, 0);
  if (!sent) return std::nullopt;
  for (int flushed; (flushed = PQflush(connection)) != 0;) {
    if (flushed < 0 || !WaitFor(connection, POLLIN | POLLOUT, deadline)) return std::nullopt;
    if (!PQconsumeInput(connection)) return std::nullopt;
  }
  Result kept;
  for (;;) {
    while (PQisBusy(connection)) {
      if (!WaitFor(connection, POLLIN, deadline) || !PQconsumeInput(connection)) {
        return std::nullopt;
      }
    }
    Result next(PQgetResult(connection));
    if (!next) break;
    if (Succeeded(kept) || !kept) kept = std::move(next);
  }
  if (PQstatus(connection) != CONNECTION_OK) return std::nullopt;
  return kept;
}

}  // namespace

// A connection borrowed from the pool for one request, with the request's
// deadline. A missing or broken connection is made anew first.
class PostgresStore::Lease {
 public:
  explicit Lease(PostgresStore& store) : store_(store) {
    if (store.Resting()) return;
    {
      std::unique_lock lock(store.mutex_);
      if (!store.freed_.wait_for(lock, store.limits_.poolWait,
                                 [&store] { return !store.idle_.empty(); })) {
        return;
      }
      connection_ = store.idle_.back();
      store.idle_.pop_back();
      borrowed_ = true;
    }
    deadline_ = Clock::now() + store.limits_.statementTime;
    if (connection_ && PQstatus(connection_) != CONNECTION_OK) Drop();
    if (!connection_) {
      connection_ = store.Connect(deadline_);
      if (!connection_) store.Rest();
    }
  }
  ~Lease() {
    if (!borrowed_) return;
    {
      std::lock_guard lock(store_.mutex_);
      store_.idle_.push_back(connection_);
    }
    store_.freed_.notify_one();
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;

  // The answer, or null when there is none (no connection, no answer in
  // time); a failed statement gives its failed result.
  Result Run(const char* sql, const std::vector<std::string>& values = {}) {
    if (!connection_) return nullptr;
    std::optional<Result> result = RunUntil(connection_, sql, values, deadline_);
    if (!result) {
      Drop();
      store_.Rest();
      return nullptr;
    }
    return std::move(*result);
  }

 private:
  void Drop() {
    PQfinish(connection_);
    connection_ = nullptr;
  }

  PostgresStore& store_;
  bool borrowed_ = false;
  PGconn* connection_ = nullptr;
  Clock::time_point deadline_{};
};

PostgresStore::PostgresStore(const std::string& connectionString, PostgresLimits limits)
    : connectionString_(connectionString), limits_(limits) {
  const Clock::time_point deadline = Clock::now() + limits_.startTime;
  std::string reason;
  PGconn* first = Connect(deadline, &reason);
  if (!first) throw std::runtime_error("cannot connect to PostgreSQL: " + reason);
  const bool made = [&] {
    const auto locked = RunUntil(first, kSchemaLock, {}, deadline);
    if (!locked || !Succeeded(*locked)) return false;
    const auto schema = RunUntil(first, kSchema, {}, deadline);
    const auto unlocked = RunUntil(first, kSchemaUnlock, {}, deadline);
    return schema && Succeeded(*schema) && unlocked;
  }();
  if (!made) {
    const std::string reason = PQerrorMessage(first);
    PQfinish(first);
    throw std::runtime_error("cannot prepare the PostgreSQL tables: " + reason);
  }
  // The other connections are made when first needed.
  idle_.assign(static_cast<std::size_t>(std::max(1, limits_.connections)), nullptr);
  idle_.front() = first;
}

PostgresStore::~PostgresStore() {
  for (PGconn* c : idle_) PQfinish(c);
}

PGconn* PostgresStore::Connect(Clock::time_point deadline, std::string* reason) const {
  PGconn* connection = PQconnectStart(connectionString_.c_str());
  if (!connection) return nullptr;
  const auto fail = [&](const char* fallback) -> PGconn* {
    if (reason)
      *reason = PQstatus(connection) == CONNECTION_BAD ? PQerrorMessage(connection) : fallback;
    PQfinish(connection);
    return nullptr;
  };
  PostgresPollingStatusType state = PGRES_POLLING_WRITING;
  while (PQstatus(connection) != CONNECTION_BAD && state != PGRES_POLLING_OK &&
         state != PGRES_POLLING_FAILED) {
    if (!WaitFor(connection, state == PGRES_POLLING_READING ? POLLIN : POLLOUT, deadline)) break;
    state = PQconnectPoll(connection);
  }
  if (state != PGRES_POLLING_OK || PQsetnonblocking(connection, 1) != 0) {
    return fail("no answer in time");
  }
  PQsetNoticeProcessor(connection, IgnoreNotice, nullptr);
  // The database's own limit ends a slow statement and keeps the connection
  // usable; the deadline above covers a database that does not answer.
  const std::string limit =
      "SET statement_timeout = " + std::to_string(limits_.statementTime.count());
  const auto set = RunUntil(connection, limit.c_str(), {}, deadline);
  if (!set || !Succeeded(*set)) return fail("no answer in time");
  return connection;
}

bool PostgresStore::Resting() const {
  return Clock::now().time_since_epoch().count() < restUntil_.load();
}

void PostgresStore::Rest() {
  restUntil_ = (Clock::now() + limits_.restAfterFailure).time_since_epoch().count();
}

AddOutcome PostgresStore::AddRecord(const std::string& value, std::int64_t expires,
                                    const ScoreRow& row) {
  Lease lease(*this);
  // One statement: the value is marked used and the record stored together,
  // and of two servers given the same value only one marks it.
  const Result result = lease.Run(
      "WITH used AS (INSERT INTO used_values (value, expires) VALUES ($1, $2) "
      "  ON CONFLICT DO NOTHING RETURNING value) "
      "INSERT INTO scores (name, country, score, created) "
      "SELECT $3, $4, $5, $6 FROM used",
      {value, std::to_string(expires), row.name, row.country, std::to_string(row.score),
       std::to_string(row.time)});
  if (!Succeeded(result)) return AddOutcome::kFailed;
  return std::string(PQcmdTuples(result.get())) == "1" ? AddOutcome::kStored
                                                       : AddOutcome::kUnknownValue;
}

std::int64_t PostgresStore::UsedValues() {
  Lease lease(*this);
  const Result result = lease.Run("SELECT count(*) FROM used_values");
  if (!Succeeded(result) || PQntuples(result.get()) != 1) return -1;
  return std::stoll(PQgetvalue(result.get(), 0, 0));
}

std::optional<std::vector<ScoreRow>> PostgresStore::Best(int limit) {
  Lease lease(*this);
  const Result result = lease.Run(
      "SELECT name, country, score, created FROM scores "
      "ORDER BY score DESC, created, id LIMIT $1",
      {std::to_string(limit)});
  if (!Succeeded(result)) return std::nullopt;
  std::vector<ScoreRow> rows;
  for (int i = 0; i < PQntuples(result.get()); ++i) {
    ScoreRow row;
    row.name = PQgetvalue(result.get(), i, 0);
    row.country = PQgetvalue(result.get(), i, 1);
    row.score = std::stoi(PQgetvalue(result.get(), i, 2));
    row.time = std::stoll(PQgetvalue(result.get(), i, 3));
    rows.push_back(std::move(row));
  }
  return rows;
}

void PostgresStore::Forget(std::int64_t now) {
  Lease lease(*this);
  lease.Run("DELETE FROM used_values WHERE expires < $1", {std::to_string(now)});
}

bool PostgresStore::Ping() {
  Lease lease(*this);
  return Succeeded(lease.Run("SELECT 1 FROM scores LIMIT 1"));
}
