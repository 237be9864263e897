// Where the world table lives: the records and the one-time values already
// used, kept until they expire so that a record is not stored twice. Two
// kinds: an SQLite file for one server process, PostgreSQL for several
// processes sharing one table.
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
  kUnknownValue,  // the value was used before
  kFailed,        // the store itself failed
};

class ScoreStore {
 public:
  virtual ~ScoreStore() = default;
  // Marks the value used until `expires` and stores the record, both or
  // neither. The value's signature and age are checked before this.
  virtual AddOutcome AddRecord(const std::string& value, std::int64_t expires,
                               const ScoreRow& row) = 0;
  // How many used values are kept; -1 when the store fails.
  virtual std::int64_t UsedValues() = 0;
  // The best `limit` records: highest score first, the earlier of equals
  // first. Nothing when the store fails.
  virtual std::optional<std::vector<ScoreRow>> Best(int limit) = 0;
  // Drops used values that expired before `now`.
  virtual void Forget(std::int64_t now) = 0;
  // Whether the store answers now, its table included.
  virtual bool Ping() = 0;
};

// Which store a name given to the server means:
//   sqlite:PATH                  the SQLite file PATH
//   postgresql:KEY=VALUE ...     PostgreSQL, by a key=value connection string
//   postgresql://... postgres://...  PostgreSQL, by a connection URI
//   PATH                         the SQLite file PATH, when it holds no "="
// A bare name with "=" is neither: it once meant a PostgreSQL connection,
// and taking it for a file would quietly start an empty table.
struct StoreAddress {
  enum class Kind { kSqlite, kPostgres };
  Kind kind = Kind::kSqlite;
  std::string target;  // the file's path, or what libpq is given
};
// Nothing when the name is none of the above.
std::optional<StoreAddress> ParseStoreAddress(const std::string& where);

// Opens the store a name means. Throws std::runtime_error with the reason
// when the name means none or the store cannot be opened.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& where);
bool IsPostgresAddress(const std::string& where);
