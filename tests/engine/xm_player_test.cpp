#include "engine/xm_player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/headless_world.h"

namespace {

// Writes the smallest XM module that plays: silent patterns of empty rows,
// one instrument without samples, and the given order list.
class XmWriter {
 public:
  XmWriter(int rowsPerPattern, int speed, int bpm)
      : rows_(rowsPerPattern), speed_(speed), bpm_(bpm) {}

  std::vector<std::uint8_t> Write(const std::vector<int>& orders, int patterns) {
    bytes_.clear();
    Text("Extended Module: ", 17);
    Text("order test", 20);
    Byte(0x1A);
    Text("tolvenyx test", 20);
    Word(0x0104);
    constexpr int kHeaderSize = 276;
    Long(kHeaderSize);
    Word(static_cast<int>(orders.size()));
    Word(0);  // restart position
    Word(kChannels);
    Word(patterns);
    Word(1);  // instruments
    Word(1);  // linear frequencies
    Word(speed_);
    Word(bpm_);
    for (int i = 0; i < 256; ++i) Byte(i < static_cast<int>(orders.size()) ? orders[i] : 0);
    for (int p = 0; p < patterns; ++p) {
      Long(9);  // pattern header size
      Byte(0);  // packing
      Word(rows_);
      Word(rows_ * kChannels);
      constexpr int kEmptyNote = 0x80;  // packed: nothing follows
      for (int i = 0; i < rows_ * kChannels; ++i) Byte(kEmptyNote);
    }
    constexpr int kInstrumentHeaderSize = 29;
    Long(kInstrumentHeaderSize);
    Text("silence", 22);
    Byte(0);
    Word(0);  // samples
    return bytes_;
  }

 private:
  static constexpr int kChannels = 2;
  void Byte(int v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
  void Word(int v) {
    Byte(v & 0xFF);
    Byte((v >> 8) & 0xFF);
  }
  void Long(int v) {
    Word(v & 0xFFFF);
    Word((v >> 16) & 0xFFFF);
  }
  void Text(const std::string& text, int length) {
    for (int i = 0; i < length; ++i) Byte(i < static_cast<int>(text.size()) ? text[i] : 0);
  }
  int rows_, speed_, bpm_;
  std::vector<std::uint8_t> bytes_;
};

class XmPlayerTest : public ::testing::Test {
 protected:
  testsupport::TempFolder folder_;
};

// Renders in 10 ms pieces until `pieces` have been rendered or the song has
// been heard to its end; keeps each order as it changes.
struct Heard {
  std::vector<int> orders;
  int piecesUntilEnded = -1;  // when the order fell back to 0 for good
  int piecesUntilFinished = -1;
};

Heard Listen(engine::XmPlayer& player, int pieces) {
  constexpr int kPiece = engine::XmPlayer::kSampleRate / 100;
  std::vector<std::int16_t> samples(2 * kPiece);
  Heard heard;
  heard.orders.push_back(player.Order());
  for (int piece = 1; piece <= pieces && heard.piecesUntilFinished < 0; ++piece) {
    player.Render(samples.data(), kPiece);
    if (heard.orders.back() != player.Order()) heard.orders.push_back(player.Order());
    if (player.Ended() && heard.piecesUntilEnded < 0) heard.piecesUntilEnded = piece;
    if (player.Finished()) heard.piecesUntilFinished = piece;
  }
  return heard;
}

TEST_F(XmPlayerTest, TheOrderAdvancesAndFallsToZeroBeforeTheEndIsHeardThenTheSongStops) {
  // Three orders of four rows at speed 3, 32 BPM: 0.94 s per order.
  folder_.Write("song.xm", XmWriter(4, 3, 32).Write({0, 1, 0}, 2));
  auto player = engine::XmPlayer::Load("song.xm");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->OrderCount(), 3);
  EXPECT_EQ(player->InstrumentCount(), 1);
  EXPECT_EQ(player->Order(), 0);

  const Heard heard = Listen(*player, 1000);
  EXPECT_EQ(heard.orders, (std::vector<int>{0, 1, 2, 0}));
  // 36 ticks of 78.125 ms: 281 pieces of 10 ms, none of them the opening again.
  EXPECT_NEAR(heard.piecesUntilFinished, 282, 1);
  const int warnedMs = 10 * (heard.piecesUntilFinished - heard.piecesUntilEnded);
  EXPECT_GE(warnedMs,
            1000 * engine::XmPlayer::kLookAheadFrames / engine::XmPlayer::kSampleRate - 20);
  EXPECT_EQ(player->Order(), 0);
}

TEST_F(XmPlayerTest, ASongOfOneOrderWrapsSinceItsEndCouldNotBeSeen) {
  folder_.Write("song.xm", XmWriter(4, 3, 250).Write({0}, 1));
  auto player = engine::XmPlayer::Load("song.xm");
  ASSERT_NE(player, nullptr);
  const Heard heard = Listen(*player, 100);  // a second: eight times its length
  EXPECT_EQ(heard.orders, std::vector<int>{0});
  EXPECT_EQ(heard.piecesUntilEnded, -1);
  EXPECT_FALSE(player->Finished());
}

TEST_F(XmPlayerTest, FilesThatAreNoModuleGiveNoPlayer) {
  folder_.Write("noise.xm", std::string("this is not a module at all, only text"));
  EXPECT_EQ(engine::XmPlayer::Load("noise.xm"), nullptr);
  EXPECT_EQ(engine::XmPlayer::Load("missing.xm"), nullptr);
  auto bytes = XmWriter(4, 3, 250).Write({0}, 1);
  bytes.resize(70);
  folder_.Write("short.xm", bytes);
  EXPECT_EQ(engine::XmPlayer::Load("short.xm"), nullptr);
}

// A module the fuzzer found: its ticks make no samples, and the player once
// queued empty ticks until memory ran out.
TEST_F(XmPlayerTest, AModuleWhoseTicksMakeNoSoundPlaysSilenceAndReturns) {
  std::ifstream in(TOLVENYX_SOURCE_DIR "/fuzz/corpus/music/frames_without_sound", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  ASSERT_FALSE(bytes.empty());
  auto player = engine::XmPlayer::FromBytes(bytes);
  if (player == nullptr) return;  // refusing it is just as sound
  std::vector<std::int16_t> samples(2 * 1024, 1);
  player->Render(samples.data(), 1024);
  EXPECT_EQ(samples.back(), 0);
}

}  // namespace
