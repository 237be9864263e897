/*
 * Keeps the records, their recordings and the used one-time values in an SQLite file over a single
 * connection. The constructor opens the file and brings its tables up to the current layout, and
 * throws if either fails; after that the public methods each take the mutex, prepare a Statement,
 * step it and turn the result code into their answer. A record begins in AddRecord, may get a
 * recording through AttachRecording, and is then found by WithRecordings, read by RecordingOf and
 * judged by SetVerification.
 */
#include "sqlite_store.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

// Run at each opening, so every statement must be repeatable on a file that already has its
// tables. scores has only its first columns here; AddRecordingColumns adds the rest, to new files
// as well. The scores_best index has the same order as the listing in Best.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    "  id INTEGER PRIMARY KEY,"
    "  name TEXT NOT NULL CHECK (length(name) BETWEEN 1 AND 10),"
    "  country TEXT NOT NULL CHECK (length(country) <= 10),"
    "  score INTEGER NOT NULL,"
    "  created INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_best ON scores (score DESC, created, id);"
    "CREATE TABLE IF NOT EXISTS used_values ("
    "  value TEXT PRIMARY KEY,"
    "  expires INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS used_values_expiry ON used_values (expires);"
    // Values handed out by earlier servers, which kept every handshake's
    // value until it was used; signed values need no such list.
    "DROP TABLE IF EXISTS one_time_values;";

// Tables made before recordings were kept gain their columns; their records
// have no recording.
constexpr const char* kRecordingColumns =
    "ALTER TABLE scores ADD COLUMN value TEXT;"
    "ALTER TABLE scores ADD COLUMN recording BLOB;"
    "ALTER TABLE scores ADD COLUMN fingerprint TEXT;"
    "ALTER TABLE scores ADD COLUMN verification TEXT NOT NULL DEFAULT 'none' "
    "  CHECK (verification IN ('none', 'pending', 'verified', 'refused'));"
    "ALTER TABLE scores ADD COLUMN refusal TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE scores ADD COLUMN checked INTEGER NOT NULL DEFAULT 0;";
// Kept apart from kSchema because the columns must exist first. SQLite lets any number of NULLs
// into a unique index, so records without a value or fingerprint do not clash.
constexpr const char* kRecordingIndexes =
    "CREATE UNIQUE INDEX IF NOT EXISTS scores_value ON scores (value);"
    "CREATE UNIQUE INDEX IF NOT EXISTS scores_fingerprint ON scores (fingerprint);"
    "CREATE INDEX IF NOT EXISTS scores_verification ON scores (verification);";

constexpr const char* kRowColumns =
    "SELECT id, name, country, score, created, verification, refusal, checked FROM scores ";

// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    // A failed prepare leaves a null statement, so ok() must be asked before binding or stepping;
    // finalising null does nothing.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() { return stmt_; }
  void Bind(int at, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be passed. Parameters
    // count from 1, result columns from 0.
    sqlite3_bind_text(stmt_, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Bind(int at, std::int64_t value) { sqlite3_bind_int64(stmt_, at, value); }
  int Step() { return sqlite3_step(stmt_); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

std::string Column(sqlite3_stmt* stmt, int at) {
  const auto* text = sqlite3_column_text(stmt, at);
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // SQLite usually gives a handle even when opening fails. The message is copied out before the
    // handle is closed, and it must be closed here because the destructor does not run after a
    // constructor throws.
    const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open " + path + ": " + reason);
  }
  // Waits up to five seconds for a lock held by another connection before giving up as busy.
  sqlite3_busy_timeout(db_, 5000);
  // The write-ahead log lets a reader (a backup, a look with the sqlite3
  // shell) in beside the server; NORMAL keeps every committed record
  // across a crash of the process, which is what the table needs.
  if (!Execute("PRAGMA journal_mode=WAL;") || !Execute("PRAGMA synchronous=NORMAL;") ||
      !Execute(kSchema) || !AddRecordingColumns() || !Execute(kRecordingIndexes)) {
    const std::string reason = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    throw std::runtime_error("cannot prepare " + path + ": " + reason);
  }
}

SqliteStore::~SqliteStore() {
  sqlite3_close(db_);
}

bool SqliteStore::Execute(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteStore::AddRecordingColumns() {
  Statement has(db_, "SELECT count(*) FROM pragma_table_info('scores') WHERE name = 'value'");
  if (!has.ok() || has.Step() != SQLITE_ROW) return false;
  // One column stands for all six, since they are added in a single transaction: either value is
  // there with the rest, or none is.
  if (sqlite3_column_int(has.get(), 0) == 1) return true;
  if (!Execute("BEGIN IMMEDIATE")) return false;
  if (!Execute(kRecordingColumns) || !Execute("COMMIT")) {
    Execute("ROLLBACK");
    return false;
  }
  return true;
}

AddOutcome SqliteStore::AddRecord(const std::string& value, std::int64_t expires,
                                  const ScoreRow& row) {
  std::lock_guard lock(mutex_);
  // IMMEDIATE takes the write lock at once, so a busy file shows here and not halfway through.
  if (!Execute("BEGIN IMMEDIATE")) return AddOutcome::kFailed;
  Statement use(db_,
                "INSERT INTO used_values (value, expires) VALUES (?, ?) ON CONFLICT DO NOTHING");
  if (!use.ok()) {
    Execute("ROLLBACK");
    return AddOutcome::kFailed;
  }
  use.Bind(1, value);
  use.Bind(2, expires);
  if (use.Step() != SQLITE_DONE) {
    Execute("ROLLBACK");
    return AddOutcome::kFailed;
  }
  // ON CONFLICT DO NOTHING turns a repeated value into a normal finish with 0 changed rows. The
  // count belongs to the connection, so it must be read under the lock and before the next write.
  if (sqlite3_changes(db_) != 1) {
    Execute("ROLLBACK");
    return AddOutcome::kUnknownValue;
  }
  Statement insert(
      db_, "INSERT INTO scores (name, country, score, created, value) VALUES (?, ?, ?, ?, ?)");
  if (!insert.ok()) {
    Execute("ROLLBACK");
    return AddOutcome::kFailed;
  }
  insert.Bind(1, row.name);
  insert.Bind(2, row.country);
  insert.Bind(3, static_cast<std::int64_t>(row.score));
  insert.Bind(4, row.time);
  insert.Bind(5, value);
  // A value still on an old record but already dropped by Forget breaks the unique index
  // scores_value here and comes back as kFailed, with its used_values row rolled back.
  if (insert.Step() != SQLITE_DONE || !Execute("COMMIT")) {
    Execute("ROLLBACK");
    return AddOutcome::kFailed;
  }
  return AddOutcome::kStored;
}

std::int64_t SqliteStore::UsedValues() {
  std::lock_guard lock(mutex_);
  Statement count(db_, "SELECT count(*) FROM used_values");
  if (!count.ok() || count.Step() != SQLITE_ROW) return -1;
  return sqlite3_column_int64(count.get(), 0);
}

std::optional<std::vector<ScoreRow>> SqliteStore::Best(int limit, RowFilter filter) {
  std::lock_guard lock(mutex_);
  std::vector<ScoreRow> rows;
  const std::string sql = std::string(kRowColumns) + RowFilterClause(filter) +
                          "ORDER BY score DESC, created, id LIMIT ?";
  Statement select(db_, sql.c_str());
  if (!select.ok()) return std::nullopt;
  select.Bind(1, static_cast<std::int64_t>(limit));
  int step;
  while ((step = select.Step()) == SQLITE_ROW) {
    ScoreRow row;
    row.id = sqlite3_column_int64(select.get(), 0);
    row.name = Column(select.get(), 1);
    row.country = Column(select.get(), 2);
    row.score = sqlite3_column_int(select.get(), 3);
    row.time = sqlite3_column_int64(select.get(), 4);
    // A word that names no state reads as kNone instead of failing the listing.
    row.verification = VerificationNamed(Column(select.get(), 5)).value_or(Verification::kNone);
    row.refusal = Column(select.get(), 6);
    row.checked = sqlite3_column_int64(select.get(), 7);
    rows.push_back(std::move(row));
  }
  // The loop also ends on an error; the rows read so far are then dropped, so that a partial
  // listing is not taken for the whole.
  if (step != SQLITE_DONE) return std::nullopt;
  return rows;
}

AttachOutcome SqliteStore::AttachRecording(const std::string& value, std::int64_t storedSince,
                                           const std::vector<std::uint8_t>& bytes,
                                           const std::string& fingerprint, std::int64_t* id) {
  std::lock_guard lock(mutex_);
  Statement attach(db_,
                   "UPDATE scores SET recording = ?, fingerprint = ?, verification = 'pending', "
                   "refusal = '', checked = 0 "
                   "WHERE value = ? AND created >= ? AND recording IS NULL RETURNING id");
  if (!attach.ok()) return AttachOutcome::kFailed;
  sqlite3_bind_blob(attach.get(), 1, bytes.data(), static_cast<int>(bytes.size()),
                    SQLITE_TRANSIENT);
  attach.Bind(2, fingerprint);
  attach.Bind(3, value);
  attach.Bind(4, storedSince);
  const int step = attach.Step();
  if (step == SQLITE_ROW) {
    if (id) *id = sqlite3_column_int64(attach.get(), 0);
    // RETURNING gives its row before the statement has finished; the second step completes it, and
    // only then is the change reported as stored.
    return attach.Step() == SQLITE_DONE ? AttachOutcome::kAttached : AttachOutcome::kFailed;
  }
  // The update leaves value alone and sets a permitted state, so the constraint left to break is
  // the unique fingerprint: another record carries this game.
  if (step == SQLITE_CONSTRAINT || sqlite3_extended_errcode(db_) == SQLITE_CONSTRAINT_UNIQUE) {
    return AttachOutcome::kDuplicate;
  }
  if (step != SQLITE_DONE) return AttachOutcome::kFailed;
  // Nothing changed: tell a record that has its recording from none at all.
  Statement has(db_, "SELECT recording IS NOT NULL FROM scores WHERE value = ? AND created >= ?");
  if (!has.ok()) return AttachOutcome::kFailed;
  has.Bind(1, value);
  has.Bind(2, storedSince);
  const int found = has.Step();
  if (found == SQLITE_DONE) return AttachOutcome::kNoRecord;
  if (found != SQLITE_ROW) return AttachOutcome::kFailed;
  return sqlite3_column_int(has.get(), 0) ? AttachOutcome::kHasRecording : AttachOutcome::kNoRecord;
}

std::optional<StoredRecording> SqliteStore::RecordingOf(std::int64_t id) {
  std::lock_guard lock(mutex_);
  Statement select(db_,
                   "SELECT score, recording FROM scores WHERE id = ? AND recording IS NOT NULL");
  if (!select.ok()) return std::nullopt;
  select.Bind(1, id);
  if (select.Step() != SQLITE_ROW) return std::nullopt;
  StoredRecording stored;
  stored.id = id;
  stored.score = sqlite3_column_int(select.get(), 0);
  // The pointer belongs to the statement, so the bytes are copied before it is finalised. SQLite
  // gives null for an empty blob, which leaves bytes empty.
  const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(select.get(), 1));
  const int size = sqlite3_column_bytes(select.get(), 1);
  if (data != nullptr && size > 0) stored.bytes.assign(data, data + size);
  return stored;
}

std::optional<std::vector<std::int64_t>> SqliteStore::WithRecordings(
    std::optional<Verification> only) {
  std::lock_guard lock(mutex_);
  Statement select(db_,
                   only ? "SELECT id FROM scores WHERE recording IS NOT NULL AND verification = ? "
                          "ORDER BY id"
                        : "SELECT id FROM scores WHERE recording IS NOT NULL ORDER BY id");
  if (!select.ok()) return std::nullopt;
  if (only) select.Bind(1, std::string(VerificationName(*only)));
  std::vector<std::int64_t> ids;
  int step;
  while ((step = select.Step()) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(select.get(), 0));
  if (step != SQLITE_DONE) return std::nullopt;
  return ids;
}

bool SqliteStore::SetVerification(std::int64_t id, Verification verification,
                                  const std::string& refusal, std::int64_t when) {
  std::lock_guard lock(mutex_);
  Statement update(db_,
                   "UPDATE scores SET verification = ?, refusal = ?, checked = ? WHERE id = ?");
  if (!update.ok()) return false;
  update.Bind(1, std::string(VerificationName(verification)));
  update.Bind(2, refusal);
  update.Bind(3, when);
  update.Bind(4, id);
  // SQLite counts a matched row as changed even when the new values equal the old, so repeating a
  // verdict still gives true; 0 means no such id.
  return update.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

bool SqliteStore::Remove(std::int64_t id) {
  std::lock_guard lock(mutex_);
  // The used value stays in used_values, so removing a record does not let its value store another
  // until Forget drops it.
  Statement drop(db_, "DELETE FROM scores WHERE id = ?");
  if (!drop.ok()) return false;
  drop.Bind(1, id);
  return drop.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

void SqliteStore::Forget(std::int64_t now) {
  std::lock_guard lock(mutex_);
  // Strictly less: with now at 1000, a value expiring at 1000 stays and one at 999 goes. A failure
  // is not reported; the rows stay for a later call.
  Statement drop(db_, "DELETE FROM used_values WHERE expires < ?");
  if (!drop.ok()) return;
  drop.Bind(1, now);
  drop.Step();
}

bool SqliteStore::Ping() {
  std::lock_guard lock(mutex_);
  // The table itself, not the connection alone: a store whose table is gone
  // answers no player.
  Statement one(db_, "SELECT 1 FROM scores LIMIT 1");
  if (!one.ok()) return false;
  const int step = one.Step();
  // An empty table finishes without a row, and that is an answer too.
  return step == SQLITE_ROW || step == SQLITE_DONE;
}
