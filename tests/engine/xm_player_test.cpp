#include "engine/xm_player.h"

#include <gtest/gtest.h>

#include <cstdint>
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

TEST_F(XmPlayerTest, TheOrderAdvancesThroughTheSongAndWrapsToTheStart) {
  // Three orders of four rows at speed 3, 250 BPM: about 0.12 s per order.
  folder_.Write("song.xm", XmWriter(4, 3, 250).Write({0, 1, 0}, 2));
  auto player = engine::XmPlayer::Load("song.xm");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->OrderCount(), 3);
  EXPECT_EQ(player->InstrumentCount(), 1);
  EXPECT_EQ(player->Order(), 0);

  // Render in 10 ms pieces and keep each order as it changes.
  constexpr int kPiece = engine::XmPlayer::kSampleRate / 100;
  std::vector<std::int16_t> samples(2 * kPiece);
  std::vector<int> seen;
  int loopsWhenBackAtStart = -1;
  for (int piece = 0; piece < 100 && seen.size() < 5; ++piece) {
    player->Render(samples.data(), kPiece);
    if (seen.empty() || seen.back() != player->Order()) {
      seen.push_back(player->Order());
      if (seen.size() == 4) loopsWhenBackAtStart = player->LoopCount();
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));
  EXPECT_EQ(loopsWhenBackAtStart, 1);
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

}  // namespace
