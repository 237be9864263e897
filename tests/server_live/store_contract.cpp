// The store's promises, on a real SQLite file or PostgreSQL database.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "live_server.h"
#include "one_time_values.h"
#include "score_store.h"
#include "server_secret.h"

namespace {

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
    const std::vector<ScoreRow> best = store_->Best(100).value();
    for (const ScoreRow& row : best) {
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
  for (const Case& c : cases) {
    EXPECT_EQ(store_->AddRecord(c.value, c.expires, {"Valuetest", "Peru", 70, kNow}), c.outcome)
        << c.why;
  }
  EXPECT_EQ(Rows("Valuetest").size(), 2u);
  EXPECT_EQ(store_->UsedValues(), before + 2);

  // An expired value is forgotten; one still good is kept and still refused.
  store_->Forget(kLater + 500);
  EXPECT_EQ(store_->UsedValues(), 1);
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
      threads.emplace_back([&, s = server.get()] {
        if (s->AddRecord(value, kNow + 300, {"Racer", "Fiji", 30, kNow}) == AddOutcome::kStored) {
          ++stored;
        }
      });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(stored.load(), 1);
  }
  EXPECT_EQ(Rows("Racer").size(), 5u);
}

TEST_F(StoreContractTest, TheDatabaseItselfRefusesRowsOutsideTheBounds) {
  // A row that slipped past the checks still cannot bloat the table.
  const std::string value = NewValue();
  EXPECT_EQ(store_->AddRecord(value, kNow + 300, {std::string(11, 'x'), "", 10, kNow}),
            AddOutcome::kFailed);
  EXPECT_EQ(store_->AddRecord(value, kNow + 300, {"Fits", "", 10, kNow}), AddOutcome::kStored)
      << "a failed record leaves its value unused";
}

}  // namespace
