// The high-score table's recordings are kept beside it, each with its entry:
// a new entry takes its game's recording, the entries it pushes down keep
// theirs, and a recording whose entry left the table belongs to none.
#include "app/table_recordings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/headless_world.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class TableRecordingsTest : public ::testing::Test {
 protected:
  TableRecordingsTest() {
    folder_.Write("data/.keep", "");
    table_.PutDefaults();
  }

  // The table takes `name` with `score` at `position` (1 to 10), the entries
  // below move down, and the game's recording is kept.
  void Enter(int position, const std::string& name, std::int32_t score, const Bytes& game) {
    for (int i = TRecordTable::kEntries; i > position; --i) {
      table_.SetName(i - 1, table_.Name(i - 2));
      table_.SetScore(i - 1, table_.Score(i - 2));
    }
    table_.SetName(position - 1, name);
    table_.SetScore(position - 1, score);
    ASSERT_TRUE(KeepEntryRecording(table_, position, game));
  }

  testsupport::TempFolder folder_;
  TRecordTable table_;
};

TEST_F(TableRecordingsTest, EntriesPushedDownKeepTheirRecordings) {
  Enter(3, "Ann", 900, {1, 1, 1});
  Enter(1, "Bob", 5000, {2, 2});
  Enter(2, "Cy", 3000, {3});
  const TableRecordings kept = ReadTableRecordings(table_);
  EXPECT_EQ(kept[0], (Bytes{2, 2}));     // Bob
  EXPECT_EQ(kept[1], (Bytes{3}));        // Cy
  EXPECT_EQ(kept[4], (Bytes{1, 1, 1}));  // Ann, pushed down twice
  const int withRecordings =
      static_cast<int>(std::ranges::count_if(kept, [](const Bytes& b) { return !b.empty(); }));
  EXPECT_EQ(withRecordings, 3);
}

TEST_F(TableRecordingsTest, AnEntryPushedOffTheTableTakesItsRecordingAlong) {
  for (int i = 0; i < TRecordTable::kEntries; ++i) {
    Enter(1, "P" + std::to_string(i), 2000 + i, {static_cast<std::uint8_t>(i + 1)});
  }
  Enter(1, "Top", 9000, {99});
  const TableRecordings kept = ReadTableRecordings(table_);
  EXPECT_EQ(kept[0], (Bytes{99}));
  EXPECT_EQ(kept[9], (Bytes{2}));  // P1; P0 fell off the table
  for (const Bytes& recording : kept) EXPECT_NE(recording, (Bytes{1}));
}

TEST_F(TableRecordingsTest, AClearedTableOwnsNoRecording) {
  Enter(1, "Ann", 5000, {7, 7});
  table_.PutDefaults();
  const TableRecordings kept = ReadTableRecordings(table_);
  EXPECT_TRUE(std::ranges::all_of(kept, [](const Bytes& b) { return b.empty(); }));
}

TEST_F(TableRecordingsTest, TwoEqualEntriesEachKeepTheirOwn) {
  Enter(1, "Ann", 5000, {1});
  Enter(1, "Ann", 5000, {2});
  const TableRecordings kept = ReadTableRecordings(table_);
  EXPECT_EQ(kept[0], (Bytes{2}));
  EXPECT_EQ(kept[1], (Bytes{1}));
}

TEST_F(TableRecordingsTest, ADamagedFileGivesNoRecordingInsteadOfWrongOnes) {
  Enter(1, "Ann", 5000, {1, 2, 3});
  folder_.Write("data/recordings.dat", Bytes{'T', 'v', 'x', 'T', 1, 2, 3});
  const TableRecordings kept = ReadTableRecordings(table_);
  EXPECT_TRUE(std::ranges::all_of(kept, [](const Bytes& b) { return b.empty(); }));
}

}  // namespace
