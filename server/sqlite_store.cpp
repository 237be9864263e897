#include "sqlite_store.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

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

// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() { return stmt_; }
  void Bind(int at, const std::string& text) {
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
    const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open " + path + ": " + reason);
  }
  sqlite3_busy_timeout(db_, 5000);
  // The write-ahead log lets a reader (a backup, a look with the sqlite3
  // shell) in beside the server; NORMAL keeps every committed record
  // across a crash of the process, which is what the table needs.
  if (!Execute("PRAGMA journal_mode=WAL;") || !Execute("PRAGMA synchronous=NORMAL;") ||
      !Execute(kSchema)) {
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

AddOutcome SqliteStore::AddRecord(const std::string& value, std::int64_t expires,
                                  const ScoreRow& row) {
  std::lock_guard lock(mutex_);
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
  if (sqlite3_changes(db_) != 1) {
    Execute("ROLLBACK");
    return AddOutcome::kUnknownValue;
  }
  Statement insert(db_, "INSERT INTO scores (name, country, score, created) VALUES (?, ?, ?, ?)");
  if (!insert.ok()) {
    Execute("ROLLBACK");
    return AddOutcome::kFailed;
  }
  insert.Bind(1, row.name);
  insert.Bind(2, row.country);
  insert.Bind(3, static_cast<std::int64_t>(row.score));
  insert.Bind(4, row.time);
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

std::optional<std::vector<ScoreRow>> SqliteStore::Best(int limit) {
  std::lock_guard lock(mutex_);
  std::vector<ScoreRow> rows;
  Statement select(db_,
                   "SELECT name, country, score, created FROM scores "
                   "ORDER BY score DESC, created, id LIMIT ?");
  if (!select.ok()) return std::nullopt;
  select.Bind(1, static_cast<std::int64_t>(limit));
  int step;
  while ((step = select.Step()) == SQLITE_ROW) {
    ScoreRow row;
    row.name = Column(select.get(), 0);
    row.country = Column(select.get(), 1);
    row.score = sqlite3_column_int(select.get(), 2);
    row.time = sqlite3_column_int64(select.get(), 3);
    rows.push_back(std::move(row));
  }
  if (step != SQLITE_DONE) return std::nullopt;
  return rows;
}

void SqliteStore::Forget(std::int64_t now) {
  std::lock_guard lock(mutex_);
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
  return step == SQLITE_ROW || step == SQLITE_DONE;
}
