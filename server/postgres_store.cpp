#include "postgres_store.h"

#include <libpq-fe.h>

#include <memory>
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
    "CREATE TABLE IF NOT EXISTS one_time_values ("
    "  value TEXT PRIMARY KEY,"
    "  expires BIGINT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS one_time_values_expiry ON one_time_values (expires);";

// Several processes may start together on a new database: the schema is
// made under an advisory lock so that they do not race each other.
constexpr const char* kSchemaLock = "SELECT pg_advisory_lock(7300417)";
constexpr const char* kSchemaUnlock = "SELECT pg_advisory_unlock(7300417)";

// PostgreSQL's notices ("relation already exists, skipping") are not for
// the server's output.
void IgnoreNotice(void*, const char*) {}

struct ResultFree {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

Result Run(PGconn* connection, const char* sql, const std::vector<std::string>& values = {}) {
  std::vector<const char*> pointers;
  for (const std::string& v : values) pointers.push_back(v.c_str());
  return Result(PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr,
                             pointers.data(), nullptr, nullptr, 0));
}

bool Succeeded(const Result& result) {
  if (!result) return false;
  const ExecStatusType status = PQresultStatus(result.get());
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

}  // namespace

// A connection borrowed from the pool for one request. A connection that
// broke is reset before the next request uses it.
class PostgresStore::Lease {
 public:
  explicit Lease(PostgresStore& store) : store_(store), connection_(store.Acquire()) {
    if (PQstatus(connection_) != CONNECTION_OK) PQreset(connection_);
  }
  ~Lease() { store_.Release(connection_); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  PGconn* get() const { return connection_; }

 private:
  PostgresStore& store_;
  PGconn* connection_;
};

PostgresStore::PostgresStore(const std::string& connectionString, int connections)
    : connectionString_(connectionString) {
  for (int i = 0; i < connections; ++i) {
    PGconn* connection = PQconnectdb(connectionString_.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
      const std::string reason = PQerrorMessage(connection);
      PQfinish(connection);
      for (PGconn* c : all_) PQfinish(c);
      throw std::runtime_error("cannot connect to PostgreSQL: " + reason);
    }
    PQsetNoticeProcessor(connection, IgnoreNotice, nullptr);
    all_.push_back(connection);
  }
  idle_ = all_;
  PGconn* first = all_.front();
  const bool made = Succeeded(Run(first, kSchemaLock)) && Succeeded(Result(PQexec(first, kSchema)));
  Run(first, kSchemaUnlock);
  if (!made) {
    const std::string reason = PQerrorMessage(first);
    for (PGconn* c : all_) PQfinish(c);
    throw std::runtime_error("cannot prepare the PostgreSQL tables: " + reason);
  }
}

PostgresStore::~PostgresStore() {
  for (PGconn* c : all_) PQfinish(c);
}

PGconn* PostgresStore::Acquire() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [this] { return !idle_.empty(); });
  PGconn* connection = idle_.back();
  idle_.pop_back();
  return connection;
}

void PostgresStore::Release(PGconn* connection) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(connection);
  }
  freed_.notify_one();
}

bool PostgresStore::KeepOneTimeValue(const std::string& value, std::int64_t expires) {
  Lease lease(*this);
  return Succeeded(Run(lease.get(), "INSERT INTO one_time_values (value, expires) VALUES ($1, $2)",
                       {value, std::to_string(expires)}));
}

std::int64_t PostgresStore::PendingValues(std::int64_t now) {
  Lease lease(*this);
  const Result result = Run(lease.get(), "SELECT count(*) FROM one_time_values WHERE expires >= $1",
                            {std::to_string(now)});
  if (!Succeeded(result) || PQntuples(result.get()) != 1) return 0;
  return std::stoll(PQgetvalue(result.get(), 0, 0));
}

AddOutcome PostgresStore::AddRecord(const std::string& value, const ScoreRow& row,
                                    std::int64_t now) {
  Lease lease(*this);
  // One statement: the value is taken and the record stored together, and
  // of two servers given the same value only one deletes it.
  const Result result = Run(lease.get(),
                            "WITH taken AS (DELETE FROM one_time_values "
                            "  WHERE value = $1 AND expires >= $2 RETURNING value) "
                            "INSERT INTO scores (name, country, score, created) "
                            "SELECT $3, $4, $5, $6 FROM taken",
                            {value, std::to_string(now), row.name, row.country,
                             std::to_string(row.score), std::to_string(row.time)});
  if (!Succeeded(result)) return AddOutcome::kFailed;
  return std::string(PQcmdTuples(result.get())) == "1" ? AddOutcome::kStored
                                                       : AddOutcome::kUnknownValue;
}

std::optional<std::vector<ScoreRow>> PostgresStore::Best(int limit) {
  Lease lease(*this);
  const Result result = Run(lease.get(),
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
  Run(lease.get(), "DELETE FROM one_time_values WHERE expires < $1", {std::to_string(now)});
}
