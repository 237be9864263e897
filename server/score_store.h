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

// Where a record stands with the playback of its recording: none sent,
// sent and waiting to be played, played to exactly its score, or played to
// something else (or not played at all: a crash, a limit).
enum class Verification { kNone, kPending, kVerified, kRefused };

struct ScoreRow {
  std::string name;
  std::string country;
  std::int32_t score = 0;
  std::int64_t time = 0;  // seconds since 1970, UTC
  // Filled in by the store when it reads a row back.
  std::int64_t id = 0;
  Verification verification = Verification::kNone;
  std::string refusal = "";  // why, when refused
  std::int64_t checked = 0;  // when it was last played, seconds since 1970
};

// The words a store keeps for a state ("none", "pending"...), and back.
const char* VerificationName(Verification verification);
std::optional<Verification> VerificationNamed(const std::string& name);

// Which rows a listing holds.
enum class RowFilter { kAll, kVerified, kUnverified };
// The SQL that picks the rows of `filter` from the scores table, both
// stores alike: "" or a WHERE clause ending in a space.
const char* RowFilterClause(RowFilter filter);

enum class AttachOutcome {
  kAttached,
  kNoRecord,      // no record was stored with this value (lately)
  kHasRecording,  // the record already carries one
  kDuplicate,     // the same game is on the table already
  kFailed,
};

// A record's recording as stored, for playing it back.
struct StoredRecording {
  std::int64_t id = 0;
  std::int32_t score = 0;
  std::vector<std::uint8_t> bytes;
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
  // The best `limit` records of those `filter` keeps: highest score first,
  // the earlier of equals first. Nothing when the store fails.
  virtual std::optional<std::vector<ScoreRow>> Best(int limit,
                                                    RowFilter filter = RowFilter::kAll) = 0;
  // Gives the record stored with `value`, no earlier than `storedSince`, its
  // recording; the record is then pending. `fingerprint` names the game: no
  // two records carry the same one, the first to send it keeps it.
  virtual AttachOutcome AttachRecording(const std::string& value, std::int64_t storedSince,
                                        const std::vector<std::uint8_t>& bytes,
                                        const std::string& fingerprint,
                                        std::int64_t* id = nullptr) = 0;
  // The record's recording; nothing when it has none, is gone or the store
  // fails.
  virtual std::optional<StoredRecording> RecordingOf(std::int64_t id) = 0;
  // The records carrying a recording, all of them or those in `only`, by
  // id; nothing when the store fails.
  virtual std::optional<std::vector<std::int64_t>> WithRecordings(
      std::optional<Verification> only = std::nullopt) = 0;
  // What the playback made of a record, at `when`; `refusal` says why when
  // it is refused. False when the record is gone or the store fails.
  virtual bool SetVerification(std::int64_t id, Verification verification,
                               const std::string& refusal, std::int64_t when) = 0;
  // Takes a record off the table; false when there was none or the store
  // failed.
  virtual bool Remove(std::int64_t id) = 0;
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
