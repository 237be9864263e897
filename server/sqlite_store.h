// The world table in one SQLite file, for one server process.
#pragma once

#include <mutex>

#include "score_store.h"

// Declared only by name, so that sqlite3.h stays out of the files that include this header.
struct sqlite3;

class SqliteStore : public ScoreStore {
 public:
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  AddOutcome AddRecord(const std::string& value, std::int64_t expires,
                       const ScoreRow& row) override;
  std::int64_t UsedValues() override;
  // Has no default for filter, unlike ScoreStore::Best: a call through SqliteStore itself must
  // name one.
  std::optional<std::vector<ScoreRow>> Best(int limit, RowFilter filter) override;
  AttachOutcome AttachRecording(const std::string& value, std::int64_t storedSince,
                                const std::vector<std::uint8_t>& bytes,
                                const std::string& fingerprint, std::int64_t* id) override;
  std::optional<StoredRecording> RecordingOf(std::int64_t id) override;
  std::optional<std::vector<std::int64_t>> WithRecordings(
      std::optional<Verification> only) override;
  bool SetVerification(std::int64_t id, Verification verification, const std::string& refusal,
                       std::int64_t when) override;
  bool Remove(std::int64_t id) override;
  void Forget(std::int64_t now) override;
  bool Ping() override;

 private:
  // Takes no lock itself. Public methods call it with mutex_ already held, which the same thread
  // cannot lock again; the constructor needs none, as nobody else has the object yet.
  bool Execute(const char* sql);
  bool AddRecordingColumns();

  std::mutex mutex_;  // one connection, one request at a time
  // Owned: opened by the constructor, closed by the destructor.
  sqlite3* db_ = nullptr;
};
