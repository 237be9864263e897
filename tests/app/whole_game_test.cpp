#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "engine/keys.h"
#include "game/game.h"
#include "menus/records_menu.h"
#include "support/menu_program.h"

namespace {

using testsupport::MenuProgramTest;

constexpr int kZ = 44, kE = 18, kD = 32, kX = 45;

class WholeGameTest : public MenuProgramTest {
 protected:
  // Plays until `state` comes, at most `limit` frames; notes every state seen.
  bool PlayUntil(std::uint8_t state, int limit) {
    for (int i = 0; i < limit && form().GameState() != state; ++i) {
      Play(1);
      seen_.insert(form().GameState());
      livesSeen_.insert(form().RunningGame().Lives());
    }
    return form().GameState() == state;
  }
  TRecordTable TableOnDisk() const {
    std::ifstream in(folder_.path() / "data" / "records.dat", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    TRecordTable table;
    EXPECT_EQ(bytes.size(), table.bytes.size());
    std::copy_n(bytes.begin(), std::min(bytes.size(), table.bytes.size()), table.bytes.begin());
    return table;
  }

  std::set<std::uint8_t> seen_;
  std::set<std::int32_t> livesSeen_;
};

// A player starts a game from the menu and touches nothing until all three
// lives are gone, then types a name and keeps the result at home.
TEST_F(WholeGameTest, FromTheMenuThroughGameOverIntoTheTable) {
  StartAtMenu();
  Press(keys::kEnter);  // NEW GAME
  ASSERT_TRUE(PlayUntil(gsPlaying, 1000));
  EXPECT_EQ(form().MenuMode(), 0);
  EXPECT_EQ(form().RunningGame().Lives(), 3);
  form().RunningGame().SetScore(777);  // what a few diamonds and fruit would bring

  // However the lives go (a bite, a fall, the time), three level times is more
  // than enough.
  constexpr int kThreeLevelTimes = 3 * 80 * 75 + 3000;
  ASSERT_TRUE(PlayUntil(gsNameEntryName, kThreeLevelTimes));
  EXPECT_EQ(livesSeen_, (std::set<std::int32_t>{1, 2, 3}));
  EXPECT_TRUE(seen_.contains(gsGameOver));
  EXPECT_FALSE(Shown(form().GameOverSprite()));
  EXPECT_EQ(form().RecordPosition, 4);  // 777 beats 700 of the first table

  PressWith(keys::kLeftShift, kZ);
  for (const int key : {kE, kD, kX, keys::kBackspace}) Press(key);
  Play(1);
  EXPECT_TRUE(Printed("Zed") || Printed("ZedI"));
  Press(keys::kEnter);  // done typing
  ASSERT_EQ(form().GameState(), gsNameEntry);
  Press(keys::kDown);  // the country
  Press(keys::kDown);  // OK
  Press(keys::kEnter);
  ASSERT_EQ(form().GameState(), gsAskSendResult);
  Play(1);
  EXPECT_TRUE(Printed("Highscores page?"));
  Press(keys::kRight);  // " NO"
  Press(keys::kEnter);
  ASSERT_EQ(form().GameState(), gsRecords);
  EXPECT_EQ(form().MenuMode(), 1);
  EXPECT_EQ(SongPlaying(), "1");

  const TRecordTable onDisk = TableOnDisk();
  EXPECT_EQ(onDisk.Name(3), "Zed");
  EXPECT_EQ(onDisk.Score(3), 777);
  EXPECT_EQ(onDisk.Name(4), "Anonymous");
  EXPECT_EQ(onDisk.Score(4), 700);
  EXPECT_EQ(onDisk.Score(9), 200);
  Play(1);
  EXPECT_TRUE(Printed(RecordLine(onDisk, 3)));
  EXPECT_EQ(RecordLine(onDisk, 3), "       Zed      777");
}

}  // namespace
