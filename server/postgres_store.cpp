/*
 * Keeps scores, recordings and used values in PostgreSQL through a small pool of non-blocking
 * connections. Each public operation takes a Lease, which borrows a pool slot, connects if the
 * slot is empty or broken, and gives the slot back at scope end. Statements run through RunUntil,
 * which waits with poll up to the lease's deadline. When the database cannot be reached or does
 * not answer, the store rests for a while and operations fail at once instead of queueing up. The
 * constructor must have prepared the tables before any operation runs.
 */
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

// Runs at every start, so each statement must do no harm when its work is already done. The unique
// indexes on value and fingerprint let many rows hold NULL, which is why records without a
// recording can stand side by side.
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
    "CREATE INDEX IF NOT EXISTS used_values_expiry ON used_values (expires);"
    // Tables made before recordings were kept gain their columns; their
    // records have no recording.
    "ALTER TABLE scores ADD COLUMN IF NOT EXISTS value TEXT;"
    "ALTER TABLE scores ADD COLUMN IF NOT EXISTS recording BYTEA;"
    "ALTER TABLE scores ADD COLUMN IF NOT EXISTS fingerprint TEXT;"
    "ALTER TABLE scores ADD COLUMN IF NOT EXISTS verification TEXT NOT NULL DEFAULT 'none' "
    "  CHECK (verification IN ('none', 'pending', 'verified', 'refused'));"
    "ALTER TABLE scores ADD COLUMN IF NOT EXISTS refusal TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE scores ADD COLUMN IF NOT EXISTS checked BIGINT NOT NULL DEFAULT 0;"
    "CREATE UNIQUE INDEX IF NOT EXISTS scores_value ON scores (value);"
    "CREATE UNIQUE INDEX IF NOT EXISTS scores_fingerprint ON scores (fingerprint);"
    "CREATE INDEX IF NOT EXISTS scores_verification ON scores (verification);";

// The SQLSTATE of a broken unique index. AttachRecording uses it to tell a recording already
// stored elsewhere from other failures.
constexpr const char* kUniqueViolation = "23505";

// Several processes may start together on a new database: the schema is
// made under an advisory lock so that they do not race each other.
constexpr const char* kSchemaLock = "SELECT pg_advisory_lock(7300417)";
// The lock belongs to the session, so a process that dies while holding it frees it when its
// connection ends.
constexpr const char* kSchemaUnlock = "SELECT pg_advisory_unlock(7300417)";

using Clock = std::chrono::steady_clock;

// PostgreSQL's notices ("relation already exists, skipping") are not for
// the server's output.
void IgnoreNotice(void*, const char*) {}

struct ResultFree {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

// A null result counts as failure. A query that finds no rows still succeeds with PGRES_TUPLES_OK,
// so callers must check the row count themselves.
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
    // Worked out anew in each round, so signals that interrupt poll cannot stretch the wait. Less
    // than a whole millisecond left counts as passed.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    const int ready = poll(&socket, 1, static_cast<int>(left));
    // Also true when poll reports an error or hangup on the socket; the libpq call that follows
    // then finds the failure.
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// Runs `sql` (several statements when there are no values) and waits for
// its answer until `deadline`. Nothing when the database did not answer in
// time or the connection broke: the connection is then of no further use.
// Otherwise the first failed result, or the last one.
std::optional<Result> RunUntil(PGconn* connection, const char* sql,
                               const std::vector<std::string>& values, Clock::time_point deadline,
                               const std::vector<bool>& binary = {}) {
  std::vector<const char*> pointers;
  std::vector<int> lengths;
  std::vector<int> formats;
  for (std::size_t i = 0; i < values.size(); ++i) {
    pointers.push_back(values[i].c_str());
    // Only binary values need their length, as they may hold zero bytes; libpq ignores it for text
    // and reads up to the terminator.
    lengths.push_back(static_cast<int>(values[i].size()));
    formats.push_back(i < binary.size() && binary[i] ? 1 : 0);
  }
  // Only PQsendQuery accepts several statements in one string, so the schema must go without
  // values. The final 0 asks for results as text, which is why the callers parse numbers and
  // unescape bytes.
  const int sent =
      values.empty() ? PQsendQuery(connection, sql)
                     : PQsendQueryParams(connection, sql, static_cast<int>(values.size()), nullptr,
                                         pointers.data(), lengths.data(), formats.data(), 0);
  if (!sent) return std::nullopt;
  // PQflush gives 1 while data is left to send. Input is read meanwhile, because a server blocked
  // on sending to us would stop reading and neither side would move on.
  for (int flushed; (flushed = PQflush(connection)) != 0;) {
    if (flushed < 0 || !WaitFor(connection, POLLIN | POLLOUT, deadline)) return std::nullopt;
    if (!PQconsumeInput(connection)) return std::nullopt;
  }
  Result kept;
  for (;;) {
    // PQgetResult would block past the deadline while an answer is incomplete, so it is called
    // only once libpq is no longer busy.
    while (PQisBusy(connection)) {
      if (!WaitFor(connection, POLLIN, deadline) || !PQconsumeInput(connection)) {
        return std::nullopt;
      }
    }
    // Results must be taken until null comes, or the connection refuses the next statement.
    Result next(PQgetResult(connection));
    if (!next) break;
    // Replaces the kept result only while that one is good, so a failure is not hidden by a later
    // success.
    if (Succeeded(kept) || !kept) kept = std::move(next);
  }
  // A lost connection also produces a failed result. The status check tells it from a statement
  // the database turned down.
  if (PQstatus(connection) != CONNECTION_OK) return std::nullopt;
  return kept;
}

}  // namespace

// A connection borrowed from the pool for one request, with the request's
// deadline. A missing or broken connection is made anew first.
class PostgresStore::Lease {
 public:
  // Leaves the lease without a connection when the store rests, no slot comes free in time or
  // connecting fails. Run then gives null, so operations need no check of their own.
  explicit Lease(PostgresStore& store) : store_(store) {
    if (store.Resting()) return;
    {
      std::unique_lock lock(store.mutex_);
      if (!store.freed_.wait_for(lock, store.limits_.poolWait,
                                 [&store] { return !store.idle_.empty(); })) {
        return;
      }
      // Slots are taken from the end they are returned to, so the connection used last goes out
      // first. The slot may hold null, meaning not connected yet.
      connection_ = store.idle_.back();
      store.idle_.pop_back();
      borrowed_ = true;
    }
    // Starts after the wait for a slot and covers connecting and all statements of the lease
    // together. Connecting happens outside the lock, so a slow attempt does not keep others from
    // the pool.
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
      // Returned even when null: the slot is what counts, and keeping it would shrink the pool by
      // one for good.
      store_.idle_.push_back(connection_);
    }
    store_.freed_.notify_one();
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;

  // The answer, or null when there is none (no connection, no answer in
  // time); a failed statement gives its failed result. Values marked in
  // `binary` go as bytes, the others as text.
  Result Run(const char* sql, const std::vector<std::string>& values = {},
             const std::vector<bool>& binary = {}) {
    if (!connection_) return nullptr;
    std::optional<Result> result = RunUntil(connection_, sql, values, deadline_, binary);
    if (!result) {
      // An answer arriving late would be taken for that of the next statement, so the connection
      // is closed rather than reused.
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

// Throws when the database cannot be reached or the tables cannot be made, with one deadline for
// all of it. A constructed store therefore has its schema in place.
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
    // Runs even after a failed schema, so that the lock is given back before the outcome is
    // judged.
    const auto unlocked = RunUntil(first, kSchemaUnlock, {}, deadline);
    return schema && Succeeded(*schema) && unlocked;
  }();
  if (!made) {
    // The message belongs to the connection and must be copied before PQfinish frees it.
    const std::string reason = PQerrorMessage(first);
    PQfinish(first);
    throw std::runtime_error("cannot prepare the PostgreSQL tables: " + reason);
  }
  // The other connections are made when first needed.
  idle_.assign(static_cast<std::size_t>(std::max(1, limits_.connections)), nullptr);
  idle_.front() = first;
}

PostgresStore::~PostgresStore() {
  // PQfinish accepts null, so slots never connected need no check. Borrowed connections are not in
  // this list, so every lease must have ended by now.
  for (PGconn* c : idle_) PQfinish(c);
}

// Returns a connection ready for RunUntil, or null with everything freed. The caller owns it and
// must call PQfinish or put it in the pool.
PGconn* PostgresStore::Connect(Clock::time_point deadline, std::string* reason) const {
  PGconn* connection = PQconnectStart(connectionString_.c_str());
  if (!connection) return nullptr;
  const auto fail = [&](const char* fallback) -> PGconn* {
    if (reason)
      *reason = PQstatus(connection) == CONNECTION_BAD ? PQerrorMessage(connection) : fallback;
    PQfinish(connection);
    return nullptr;
  };
  // libpq asks that a new attempt be treated as if the last poll had said writing, so the first
  // wait is for a writable socket.
  PostgresPollingStatusType state = PGRES_POLLING_WRITING;
  while (PQstatus(connection) != CONNECTION_BAD && state != PGRES_POLLING_OK &&
         state != PGRES_POLLING_FAILED) {
    // Leaving on the deadline keeps the state short of PGRES_POLLING_OK, so the check below
    // handles a timeout and a failed attempt alike.
    if (!WaitFor(connection, state == PGRES_POLLING_READING ? POLLIN : POLLOUT, deadline)) break;
    state = PQconnectPoll(connection);
  }
  // Without non-blocking mode, sending a large recording could block inside libpq, where no
  // deadline applies.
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

// Compares raw ticks of the steady clock, so a change of the system time neither shortens nor
// stretches the rest. The value is atomic and read without the pool's mutex.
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
      "INSERT INTO scores (name, country, score, created, value) "
      "SELECT $3, $4, $5, $6, $1 FROM used",
      {value, std::to_string(expires), row.name, row.country, std::to_string(row.score),
       std::to_string(row.time)});
  if (!Succeeded(result)) return AddOutcome::kFailed;
  // The count is that of the outer INSERT. A value already used makes the inner one return no row,
  // so nothing is selected and the count is "0". An error such as a value still held by a row in
  // scores undoes both inserts and gives kFailed above.
  return std::string(PQcmdTuples(result.get())) == "1" ? AddOutcome::kStored
                                                       : AddOutcome::kUnknownValue;
}

std::int64_t PostgresStore::UsedValues() {
  Lease lease(*this);
  const Result result = lease.Run("SELECT count(*) FROM used_values");
  // The caller gets -1 for a failed query, which no real count can be.
  if (!Succeeded(result) || PQntuples(result.get()) != 1) return -1;
  return std::stoll(PQgetvalue(result.get(), 0, 0));
}

std::optional<std::vector<ScoreRow>> PostgresStore::Best(int limit, RowFilter filter) {
  Lease lease(*this);
  // The filter's clause is joined directly to ORDER BY, so it must bring its own trailing space.
  // The order matches the scores_best index, and equal scores go to the earlier record.
  const std::string sql =
      "SELECT id, name, country, score, created, verification, refusal, checked FROM scores " +
      std::string(RowFilterClause(filter)) + "ORDER BY score DESC, created, id LIMIT $1";
  const Result result = lease.Run(sql.c_str(), {std::to_string(limit)});
  if (!Succeeded(result)) return std::nullopt;
  std::vector<ScoreRow> rows;
  for (int i = 0; i < PQntuples(result.get()); ++i) {
    ScoreRow row;
    row.id = std::stoll(PQgetvalue(result.get(), i, 0));
    row.name = PQgetvalue(result.get(), i, 1);
    row.country = PQgetvalue(result.get(), i, 2);
    row.score = std::stoi(PQgetvalue(result.get(), i, 3));
    row.time = std::stoll(PQgetvalue(result.get(), i, 4));
    // A state name that VerificationNamed does not know is shown as kNone and does not fail the
    // whole list.
    row.verification =
        VerificationNamed(PQgetvalue(result.get(), i, 5)).value_or(Verification::kNone);
    row.refusal = PQgetvalue(result.get(), i, 6);
    row.checked = std::stoll(PQgetvalue(result.get(), i, 7));
    rows.push_back(std::move(row));
  }
  return rows;
}

AttachOutcome PostgresStore::AttachRecording(const std::string& value, std::int64_t storedSince,
                                             const std::vector<std::uint8_t>& bytes,
                                             const std::string& fingerprint, std::int64_t* id) {
  Lease lease(*this);
  // The test for a NULL recording sits inside the UPDATE, so of two uploads for one record only
  // the first changes it; the second finds no row. The new fingerprint must be unique over all
  // records. Only the first value goes as bytes, the others as text.
  const Result result = lease.Run(
      "UPDATE scores SET recording = $1, fingerprint = $2, verification = 'pending', "
      "refusal = '', checked = 0 "
      "WHERE value = $3 AND created >= $4 AND recording IS NULL RETURNING id",
      {std::string(bytes.begin(), bytes.end()), fingerprint, value, std::to_string(storedSince)},
      {true});
  if (!result) return AttachOutcome::kFailed;
  if (!Succeeded(result)) {
    // The fingerprint is the only uniquely indexed column set here, so this code means that
    // another record already has the same game.
    const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    return state && std::string(state) == kUniqueViolation ? AttachOutcome::kDuplicate
                                                           : AttachOutcome::kFailed;
  }
  if (PQntuples(result.get()) == 1) {
    if (id) *id = std::stoll(PQgetvalue(result.get(), 0, 0));
    return AttachOutcome::kAttached;
  }
  // Nothing changed: tell a record that has its recording from none at all.
  const Result has =
      lease.Run("SELECT recording IS NOT NULL FROM scores WHERE value = $1 AND created >= $2",
                {value, std::to_string(storedSince)});
  if (!Succeeded(has)) return AttachOutcome::kFailed;
  if (PQntuples(has.get()) == 0) return AttachOutcome::kNoRecord;
  // PostgreSQL writes a true boolean as "t" in text results.
  return std::string(PQgetvalue(has.get(), 0, 0)) == "t" ? AttachOutcome::kHasRecording
                                                         : AttachOutcome::kNoRecord;
}

std::optional<StoredRecording> PostgresStore::RecordingOf(std::int64_t id) {
  Lease lease(*this);
  const Result result =
      lease.Run("SELECT score, recording FROM scores WHERE id = $1 AND recording IS NOT NULL",
                {std::to_string(id)});
  // A failed query, an unknown id and a record without a recording all end here, and the caller
  // cannot tell them apart.
  if (!Succeeded(result) || PQntuples(result.get()) != 1) return std::nullopt;
  StoredRecording stored;
  stored.id = id;
  stored.score = std::stoi(PQgetvalue(result.get(), 0, 0));
  std::size_t size = 0;
  // The column arrives in its escaped text form. PQunescapeBytea allocates the decoded copy, which
  // must be released with PQfreemem, and gives null when memory runs out.
  unsigned char* bytes = PQunescapeBytea(
      reinterpret_cast<const unsigned char*>(PQgetvalue(result.get(), 0, 1)), &size);
  if (bytes == nullptr) return std::nullopt;
  stored.bytes.assign(bytes, bytes + size);
  PQfreemem(bytes);
  return stored;
}

std::optional<std::vector<std::int64_t>> PostgresStore::WithRecordings(
    std::optional<Verification> only) {
  Lease lease(*this);
  const Result result =
      only ? lease.Run(
                 "SELECT id FROM scores WHERE recording IS NOT NULL AND verification = $1 "
                 "ORDER BY id",
                 {VerificationName(*only)})
           : lease.Run("SELECT id FROM scores WHERE recording IS NOT NULL ORDER BY id");
  // Nothing means that the query failed; no matching records give an empty list instead.
  if (!Succeeded(result)) return std::nullopt;
  std::vector<std::int64_t> ids;
  for (int i = 0; i < PQntuples(result.get()); ++i) {
    ids.push_back(std::stoll(PQgetvalue(result.get(), i, 0)));
  }
  return ids;
}

bool PostgresStore::SetVerification(std::int64_t id, Verification verification,
                                    const std::string& refusal, std::int64_t when) {
  Lease lease(*this);
  const Result result = lease.Run(
      "UPDATE scores SET verification = $1, refusal = $2, checked = $3 WHERE id = $4",
      {VerificationName(verification), refusal, std::to_string(when), std::to_string(id)});
  // An UPDATE that matches no row still succeeds, so the count is needed to report a record
  // deleted in the meantime.
  return Succeeded(result) && std::string(PQcmdTuples(result.get())) == "1";
}

bool PostgresStore::Remove(std::int64_t id) {
  Lease lease(*this);
  // Leaves the record's entry in used_values, so its value cannot store another score before
  // Forget drops it.
  const Result result = lease.Run("DELETE FROM scores WHERE id = $1", {std::to_string(id)});
  return Succeeded(result) && std::string(PQcmdTuples(result.get())) == "1";
}

void PostgresStore::Forget(std::int64_t now) {
  Lease lease(*this);
  // An entry goes only once its time has passed: at 1000, one that expires at 999 is deleted and
  // one at 1000 stays. A failure is ignored, as a later call deletes the same rows.
  lease.Run("DELETE FROM used_values WHERE expires < $1", {std::to_string(now)});
}

bool PostgresStore::Ping() {
  Lease lease(*this);
  // Reads from scores, so it also proves that the table is there. An empty table still counts as
  // success.
  return Succeeded(lease.Run("SELECT 1 FROM scores LIMIT 1"));
}
