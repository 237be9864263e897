// The store's promises, on a real SQLite file or PostgreSQL database.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "live_server.h"
#include "score_service.h"
#include "score_store.h"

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
  std::string where_;
  std::unique_ptr<ScoreStore> store_;
  static constexpr std::int64_t kNow = 1'800'000'000;
};

TEST_F(StoreContractTest, AValueStoresOneRecordAndOnlyUntilItExpires) {
  const std::string used = NewOneTimeValue();
  const std::string expired = NewOneTimeValue();
  ASSERT_TRUE(store_->KeepOneTimeValue(used, kNow + 300));
  ASSERT_TRUE(store_->KeepOneTimeValue(expired, kNow + 300));
  EXPECT_FALSE(store_->KeepOneTimeValue(used, kNow + 300)) << "a value is handed out once";

  struct Case {
    std::string value;
    std::int64_t now;
    AddOutcome outcome;
    const char* why;
  };
  const Case cases[] = {
      {used, kNow, AddOutcome::kStored, "fresh"},
      {used, kNow + 1, AddOutcome::kUnknownValue, "replayed"},
      {expired, kNow + 301, AddOutcome::kUnknownValue, "expired"},
      {NewOneTimeValue(), kNow, AddOutcome::kUnknownValue, "never handed out"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(store_->AddRecord(c.value, {"Valuetest", "Peru", 70, c.now}, c.now), c.outcome)
        << c.why;
  }
  EXPECT_EQ(Rows("Valuetest").size(), 1u);

  // Expired values are dropped; live ones stay.
  const std::string live = NewOneTimeValue();
  ASSERT_TRUE(store_->KeepOneTimeValue(live, kNow + 1000));
  store_->Forget(kNow + 500);
  EXPECT_EQ(store_->PendingValues(kNow + 500), 1);
  EXPECT_EQ(store_->AddRecord(live, {"Valuetest", "Peru", 80, kNow}, kNow + 500),
            AddOutcome::kStored);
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
    const std::string value = NewOneTimeValue();
    ASSERT_TRUE(store_->KeepOneTimeValue(value, kNow + 300));
    ASSERT_EQ(store_->AddRecord(value, {e.name, "Chad", e.score, e.time}, kNow),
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
    const std::string value = NewOneTimeValue();
    ASSERT_TRUE(store_->KeepOneTimeValue(value, kNow + 300));
    std::atomic<int> stored{0};
    std::vector<std::thread> threads;
    for (auto& server : servers) {
      threads.emplace_back([&, s = server.get()] {
        if (s->AddRecord(value, {"Racer", "Fiji", 30, kNow}, kNow) == AddOutcome::kStored) {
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
  const std::string value = NewOneTimeValue();
  ASSERT_TRUE(store_->KeepOneTimeValue(value, kNow + 300));
  EXPECT_EQ(store_->AddRecord(value, {std::string(11, 'x'), "", 10, kNow}, kNow),
            AddOutcome::kFailed);
  EXPECT_EQ(store_->AddRecord(value, {"Fits", "", 10, kNow}, kNow), AddOutcome::kStored)
      << "a failed record leaves its value unused";
}

}  // namespace
