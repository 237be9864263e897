// The world table in PostgreSQL, so that several server processes share
// one table (and PostgreSQL's own tools replicate and back it up).
#pragma once

#include <condition_variable>
#include <mutex>
#include <vector>

#include "score_store.h"

struct pg_conn;

class PostgresStore : public ScoreStore {
 public:
  // Opens `connections` connections up front; requests wait for a free one.
  explicit PostgresStore(const std::string& connectionString, int connections = 8);
  ~PostgresStore() override;
  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  bool KeepOneTimeValue(const std::string& value, std::int64_t expires) override;
  std::int64_t PendingValues(std::int64_t now) override;
  AddOutcome AddRecord(const std::string& value, const ScoreRow& row, std::int64_t now) override;
  std::optional<std::vector<ScoreRow>> Best(int limit) override;
  void Forget(std::int64_t now) override;

 private:
  class Lease;
  pg_conn* Acquire();
  void Release(pg_conn* connection);

  const std::string connectionString_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<pg_conn*> all_;
  std::vector<pg_conn*> idle_;
};
