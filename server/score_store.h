// Where the world table lives: the records and the one-time values handed
// out by the handshake. Two kinds: an SQLite file for one server process,
// PostgreSQL for several processes sharing one table.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ScoreRow {
  std::string name;
  std::string country;
  std::int32_t score = 0;
  std::int64_t time = 0;  // seconds since 1970, UTC
};

enum class AddOutcome {
  kStored,
  kUnknownValue,  // never handed out, already used or expired
  kFailed,        // the store itself failed
};

class ScoreStore {
 public:
  virtual ~ScoreStore() = default;
  // Keeps a handshake's value until `expires`; false when it cannot.
  virtual bool KeepOneTimeValue(const std::string& value, std::int64_t expires) = 0;
  // How many values are kept and not yet expired at `now`.
  virtual std::int64_t PendingValues(std::int64_t now) = 0;
  // Uses up the value and stores the record, both or neither.
  virtual AddOutcome AddRecord(const std::string& value, const ScoreRow& row, std::int64_t now) = 0;
  // The best `limit` records: highest score first, the earlier of equals
  // first. Nothing when the store fails.
  virtual std::optional<std::vector<ScoreRow>> Best(int limit) = 0;
  // Drops values that expired before `now`.
  virtual void Forget(std::int64_t now) = 0;
};

// A PostgreSQL connection string ("postgresql://..." or "key=value ...")
// opens PostgreSQL; anything else is the path of an SQLite file. Throws
// std::runtime_error with the reason when the store cannot be opened.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& where);
bool IsPostgresAddress(const std::string& where);
