// The world table in PostgreSQL, so that several server processes share
// one table (and PostgreSQL's own tools replicate and back it up).
//
// A database that stops answering (a hung host, a paused process, a lost
// network) must not hang the server: every request gives up within a
// bounded time, and after such a failure the store rests a moment, failing
// at once, before it tries the database again. A broken connection is made
// anew by the next request that borrows it, so the store comes back by
// itself when the database does.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "score_store.h"

struct pg_conn;

struct PostgresLimits {
  int connections = 8;
  // How long a request waits for a connection that others are using.
  std::chrono::milliseconds poolWait{500};
  // How long a request may take to connect and run its statement.
  std::chrono::milliseconds statementTime{1200};
  // How long the store fails at once after the database did not answer.
  std::chrono::milliseconds restAfterFailure{1000};
  // How long the first connection and the schema may take at start.
  std::chrono::milliseconds startTime{10'000};
};

class PostgresStore : public ScoreStore {
 public:
  explicit PostgresStore(const std::string& connectionString, PostgresLimits limits = {});
  ~PostgresStore() override;
  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  AddOutcome AddRecord(const std::string& value, std::int64_t expires,
                       const ScoreRow& row) override;
  std::int64_t UsedValues() override;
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
  class Lease;
  using Clock = std::chrono::steady_clock;
  // A new connection, or null with the reason.
  pg_conn* Connect(Clock::time_point deadline, std::string* reason = nullptr) const;
  bool Resting() const;
  void Rest();

  const std::string connectionString_;
  const PostgresLimits limits_;
  std::mutex mutex_;
  std::condition_variable freed_;
  // Connections not in use; a null one is a place for a connection that
  // broke or was never made.
  std::vector<pg_conn*> idle_;
  std::atomic<Clock::rep> restUntil_{0};
};
