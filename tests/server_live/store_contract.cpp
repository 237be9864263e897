// The store's promises, on a real SQLite file or PostgreSQL database.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "live_server.h"
#include "one_time_values.h"
#include "playback_check.h"
#include "score_store.h"
#include "server_http/recordings.h"
#include "server_secret.h"

namespace {

// Exercises a ScoreStore on whichever database LiveStore names, following a record from its
// one-time value through its recording and verification mark to its removal. AddRecord has to
// store a value before AttachRecording can find the record by it, and the id that comes back is
// what the marking, reading and removing calls take. The fixture does not empty the database, so
// tests use names of their own and compare counts with those taken beforehand. One test instead
// builds a table in an older layout with plain SQL and opens it through the same interface.
class StoreContractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    where_ = testsupport::LiveStore();
    ASSERT_FALSE(where_.empty()) << "run through scripts/score_server.sh";
    store_ = OpenScoreStore(where_);
  }
  // The rows of this test only: their names start with `prefix`.
  std::vector<ScoreRow> Rows(const std::string& prefix) {
    std::vector<ScoreRow> rows;
    // Only the best hundred rows of the whole store are looked at, so a row that others push below
    // that place would be missed here.
    const std::vector<ScoreRow> best = store_->Best(100).value();
    for (const ScoreRow& row : best) {
      // Searching backwards from position 0 can match only at the start: "Ord" finds "Orda" but
      // not "Lord".
      if (row.name.rfind(prefix, 0) == 0) rows.push_back(row);
    }
    return rows;
  }
  // A value as the handshake makes them; the store only compares them.
  std::string NewValue() const { return values_.Issue(kNow); }

  std::string where_;
  std::unique_ptr<ScoreStore> store_;
  static constexpr std::int64_t kNow = 1'800'000'000;
  const OneTimeValues values_{FreshSecret(), 300};
};

TEST_F(StoreContractTest, AValueStoresOneRecordAndIsRememberedUntilItExpires) {
  // Expiry times after every other value in the store, so that forgetting
  // at `kLater + 500` leaves exactly this test's second value.
  constexpr std::int64_t kLater = 5'000'000'000;
  const std::int64_t before = store_->UsedValues();
  ASSERT_GE(before, 0);
  const std::string first = NewValue();
  const std::string second = NewValue();
  struct Case {
    std::string value;
    std::int64_t expires;
    AddOutcome outcome;
    const char* why;
  };
  const Case cases[] = {
      {first, kLater + 300, AddOutcome::kStored, "fresh"},
      {first, kLater + 300, AddOutcome::kUnknownValue, "replayed"},
      {second, kLater + 1000, AddOutcome::kStored, "another fresh one"},
      {second, kLater + 1000, AddOutcome::kUnknownValue, "the other replayed"},
  };
  // Two of the four calls store something, so the table gains two rows and two used values; the
  // replays must add neither.
  for (const Case& c : cases) {
    EXPECT_EQ(store_->AddRecord(c.value, c.expires, {"Valuetest", "Peru", 70, kNow}), c.outcome)
        << c.why;
  }
  EXPECT_EQ(Rows("Valuetest").size(), 2u);
  EXPECT_EQ(store_->UsedValues(), before + 2);

  // An expired value is forgotten; one still good is kept and still refused.
  store_->Forget(kLater + 500);
  // This count is absolute, not relative to `before`. Forgetting at 5,000,000,500 drops the first
  // value, which expires at 5,000,000,300, and also those other tests stored until 1,800,000,300.
  // Only the second, good until 5,000,001,000, remains.
  EXPECT_EQ(store_->UsedValues(), 1);
  // The score differs from the first submission, yet the record is refused: the value alone
  // decides.
  EXPECT_EQ(store_->AddRecord(second, kLater + 1000, {"Valuetest", "Peru", 80, kNow}),
            AddOutcome::kUnknownValue);
  EXPECT_TRUE(store_->Ping());
}

TEST_F(StoreContractTest, TheBestComeFirstAndTheEarlierOfEquals) {
  struct Entry {
    const char* name;
    std::int32_t score;
    std::int64_t time;
  };
  // Inserted out of order, so that neither insertion order nor time alone gives the expected list.
  // Orda leads with 900 although it is the latest, Ordc precedes Ordb because both have 500 and it
  // came one second earlier, and Ordd is last although it is the oldest.
  const Entry entries[] = {{"Ordb", 500, kNow + 2},
                           {"Orda", 900, kNow + 5},
                           {"Ordc", 500, kNow + 1},
                           {"Ordd", 10, kNow}};
  for (const Entry& e : entries) {
    ASSERT_EQ(store_->AddRecord(NewValue(), kNow + 300, {e.name, "Chad", e.score, e.time}),
              AddOutcome::kStored);
  }
  std::vector<std::string> order;
  for (const ScoreRow& row : Rows("Ord")) order.push_back(row.name);
  EXPECT_EQ(order, (std::vector<std::string>{"Orda", "Ordc", "Ordb", "Ordd"}));
  EXPECT_EQ(store_->Best(2).value().size(), 2u);
}

TEST_F(StoreContractTest, OfManyServersGivenTheSameValueOnlyOneStoresIt) {
  // Each thread has a store of its own: for PostgreSQL that is what several
  // server processes on one database look like.
  constexpr int kServers = 6;
  std::vector<std::unique_ptr<ScoreStore>> servers;
  for (int i = 0; i < kServers; ++i) servers.push_back(OpenScoreStore(where_));
  for (int round = 0; round < 5; ++round) {
    const std::string value = NewValue();
    std::atomic<int> stored{0};
    std::vector<std::thread> threads;
    for (auto& server : servers) {
      // The pointer is copied into the lambda when it is created. The loop variable will already
      // name the next store, or be gone, by the time the thread runs. The value and the counter
      // are shared by reference and outlive the threads, which are joined within the round.
      threads.emplace_back([&, s = server.get()] {
        if (s->AddRecord(value, kNow + 300, {"Racer", "Fiji", 30, kNow}) == AddOutcome::kStored) {
          ++stored;
        }
      });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(stored.load(), 1);
  }
  // One row for each of the five rounds. This also catches a losing server that wrote a row but
  // reported another outcome.
  EXPECT_EQ(Rows("Racer").size(), 5u);
}

TEST_F(StoreContractTest, TheDatabaseItselfRefusesRowsOutsideTheBounds) {
  // A row that slipped past the checks still cannot bloat the table.
  const std::string value = NewValue();
  EXPECT_EQ(store_->AddRecord(value, kNow + 300, {std::string(11, 'x'), "", 10, kNow}),
            AddOutcome::kFailed);
  // The same value is used again on purpose: marking a value as used and inserting its row must
  // succeed or fail together. If the mark outlived the failed insert, this would give
  // kUnknownValue.
  EXPECT_EQ(store_->AddRecord(value, kNow + 300, {"Fits", "", 10, kNow}), AddOutcome::kStored)
      << "a failed record leaves its value unused";
}

std::vector<std::uint8_t> Encoded(const replay::Recording& recording) {
  return replay::EncodeRecording(recording);
}

TEST_F(StoreContractTest, ARecordTakesOneRecordingThatNoOtherRecordMayCarry) {
  const std::string first = NewValue();
  const std::string second = NewValue();
  ASSERT_EQ(store_->AddRecord(first, kNow + 300, {"Recfirst", "Peru", 30, kNow}),
            AddOutcome::kStored);
  ASSERT_EQ(store_->AddRecord(second, kNow + 300, {"Recsecond", "Peru", 20, kNow}),
            AddOutcome::kStored);
  // Real recordings: their bytes hold zeros and every other byte value.
  const std::vector<std::uint8_t> game = Encoded(testsupport::MadeRecording(90, {1, 2, 3}));
  const std::vector<std::uint8_t> otherGame = Encoded(testsupport::MadeRecording(90, {4, 5}));
  // The store receives the bytes and the fingerprint as separate arguments, so each pair here has
  // to come from the same recording.
  const std::string gamePrint = RecordingFingerprint(game).value();
  const std::string otherPrint = RecordingFingerprint(otherGame).value();
  std::int64_t firstId = 0;
  std::int64_t secondId = 0;
  struct Case {
    std::string value;
    std::int64_t since;
    const std::vector<std::uint8_t>* bytes;
    const std::string* print;
    AttachOutcome outcome;
    std::int64_t* id;
    const char* why;
  };
  // Each case builds on those before it. The record was made at kNow, so a bound of kNow + 1
  // misses it while kNow itself still finds it. The refused second recording must leave no
  // fingerprint behind, or the last case would be a duplicate, and the duplicate must leave the
  // second record free to take its own.
  const Case cases[] = {
      {NewValue(), kNow, &game, &gamePrint, AttachOutcome::kNoRecord, nullptr, "value never used"},
      {first, kNow + 1, &game, &gamePrint, AttachOutcome::kNoRecord, nullptr, "record too old"},
      {first, kNow, &game, &gamePrint, AttachOutcome::kAttached, &firstId, "first recording"},
      {first, kNow, &otherGame, &otherPrint, AttachOutcome::kHasRecording, nullptr, "a second"},
      {second, kNow, &game, &gamePrint, AttachOutcome::kDuplicate, nullptr, "the same game"},
      {second, kNow, &otherGame, &otherPrint, AttachOutcome::kAttached, &secondId, "its own"},
  };
  for (const Case& c : cases) {
    std::int64_t id = 0;
    EXPECT_EQ(store_->AttachRecording(c.value, c.since, *c.bytes, *c.print, &id), c.outcome)
        << c.why;
    // Only the two cases that attach name a place for the id; those ids drive the rest of the
    // test.
    if (c.id) *c.id = id;
  }
  ASSERT_GT(firstId, 0);
  ASSERT_GT(secondId, 0);
  const std::optional<StoredRecording> stored = store_->RecordingOf(firstId);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->bytes, game);
  EXPECT_EQ(stored->score, 30);
  // Nothing has marked these records, so attaching a recording is itself what makes them pending.
  // The ids are searched for, not compared as a whole list, because other tests may have left
  // pending records too.
  const auto pending = store_->WithRecordings(Verification::kPending).value();
  EXPECT_NE(std::find(pending.begin(), pending.end(), firstId), pending.end());
  EXPECT_NE(std::find(pending.begin(), pending.end(), secondId), pending.end());

  // The marks: verified rows in one listing, the others in the other.
  ASSERT_TRUE(store_->SetVerification(firstId, Verification::kVerified, "", kNow + 5));
  ASSERT_TRUE(store_->SetVerification(secondId, Verification::kRefused, "reached 10", kNow + 6));
  const auto has = [](const std::vector<ScoreRow>& rows, std::int64_t id) {
    for (const ScoreRow& row : rows) {
      if (row.id == id) return true;
    }
    return false;
  };
  const std::vector<ScoreRow> verified = store_->Best(100, RowFilter::kVerified).value();
  // A refused record is not hidden: it moves to this listing along with its reason and the time of
  // the check.
  const std::vector<ScoreRow> unverified = store_->Best(100, RowFilter::kUnverified).value();
  EXPECT_TRUE(has(verified, firstId));
  EXPECT_FALSE(has(verified, secondId));
  EXPECT_TRUE(has(unverified, secondId));
  EXPECT_FALSE(has(unverified, firstId));
  for (const ScoreRow& row : Rows("Recsecond")) {
    EXPECT_EQ(row.verification, Verification::kRefused);
    EXPECT_EQ(row.refusal, "reached 10");
    EXPECT_EQ(row.checked, kNow + 6);
  }

  EXPECT_TRUE(store_->Remove(firstId));
  // The second removal finds no row and reports false. The recording goes with the record, and a
  // mark for the vanished id is refused as well.
  EXPECT_FALSE(store_->Remove(firstId));
  EXPECT_FALSE(store_->RecordingOf(firstId));
  EXPECT_TRUE(Rows("Recfirst").empty());
  EXPECT_FALSE(store_->SetVerification(firstId, Verification::kVerified, "", kNow));
}

// Makes a table as servers before recordings made it, with one record.
void MakeOldTable(const std::string& where) {
  constexpr const char* kOldRecord =
      "INSERT INTO scores (name, country, score, created) VALUES ('Elder', 'Oman', 640, 1)";
  const auto address = ParseStoreAddress(where).value();
  if (address.kind == StoreAddress::Kind::kSqlite) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(address.target.c_str(), &db), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE scores (id INTEGER PRIMARY KEY, name TEXT NOT NULL, country TEXT NOT NULL, "
        "score INTEGER NOT NULL, created INTEGER NOT NULL);" +
        std::string(kOldRecord);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    return;
  }
  PGconn* db = PQconnectdb(address.target.c_str());
  ASSERT_EQ(PQstatus(db), CONNECTION_OK) << PQerrorMessage(db);
  // Setting search_path first makes the unqualified `scores` mean the one in schema elder, so the
  // DROP cannot reach the store's own table. The drop is needed because the schema outlives a test
  // run.
  const std::string sql =
      "SET client_min_messages = warning; CREATE SCHEMA IF NOT EXISTS elder; "
      "SET search_path = elder; DROP TABLE IF EXISTS scores; "
      "CREATE TABLE scores (id BIGSERIAL PRIMARY KEY, name TEXT NOT NULL, country TEXT NOT "
      "NULL, score INTEGER NOT NULL, created BIGINT NOT NULL);" +
      std::string(kOldRecord);
  // PQexec runs the whole string and returns the result of the last statement, or of the one that
  // failed, so a single status check covers all of them.
  PGresult* result = PQexec(db, sql.c_str());
  EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(db);
  PQclear(result);
  PQfinish(db);
}

TEST_F(StoreContractTest, ATableFromBeforeRecordingsKeepsItsRecordsWithoutOne) {
  // A table of its own: a file beside the store, or a schema in its database.
  const bool postgres = IsPostgresAddress(where_);
  // For PostgreSQL the option gives each connection the elder search path, so the store's table
  // names resolve to the old table. For SQLite a path such as `a.sqlite` becomes
  // `a.sqlite.elder.sqlite`.
  const std::string old =
      postgres ? where_ + " options='-csearch_path=elder'" : where_ + ".elder.sqlite";
  MakeOldTable(old);
  // Opening the store is the only upgrade step, so from here on the old row must be readable, with
  // no verification state and no recording.
  const std::unique_ptr<ScoreStore> upgraded = OpenScoreStore(old);
  const std::vector<ScoreRow> rows = upgraded->Best(10).value();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "Elder");
  EXPECT_EQ(rows[0].verification, Verification::kNone);
  EXPECT_TRUE(upgraded->Best(10, RowFilter::kVerified).value().empty());
  EXPECT_FALSE(upgraded->RecordingOf(rows[0].id));
  // It takes new records with their recordings as any table does.
  const std::string value = NewValue();
  ASSERT_EQ(upgraded->AddRecord(value, kNow + 300, {"Younger", "Oman", 50, kNow}),
            AddOutcome::kStored);
  const std::vector<std::uint8_t> game = Encoded(testsupport::MadeRecording(20, {1}, 99));
  EXPECT_EQ(upgraded->AttachRecording(value, kNow, game, RecordingFingerprint(game).value()),
            AttachOutcome::kAttached);
  // Opening it again changes nothing.
  EXPECT_EQ(OpenScoreStore(old)->Best(10).value().size(), 2u);
  // The SQLite branch creates its table without dropping an earlier one, so a file left behind
  // would make the next run's CREATE TABLE fail.
  if (!postgres) std::remove(old.c_str());
}

}  // namespace
