// The two songs the asset build writes: FastTracker 2 modules that libxmp
// loads with the orders, patterns and instruments of their scores, whose
// order lists name only patterns they hold, that last long enough not to
// tire before they wrap (the level song over three minutes), that the game's
// loop check restarts exactly at their end, and that sound in key and in
// stereo without dropping out.
#include <gtest/gtest.h>
#include <xmp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "song_player.h"
#include "support/headless_world.h"

namespace {

struct SongCase {
  const char* file;
  int orders;
  int patterns;
  int instruments;
  std::set<int> key;  // pitch classes, 0 = C
  int shortestMs;
  int longestMs;
};

void PrintTo(const SongCase& song, std::ostream* out) {
  *out << song.file;
}

const std::set<int> kGMajor = {7, 9, 11, 0, 2, 4, 6};
const std::set<int> kAMinor = {9, 11, 0, 2, 4, 5, 7};

const SongCase kSongs[] = {
    {"1.xm", 10, 8, 8, kGMajor, 80000, 100000},    // menus
    {"2.xm", 25, 13, 8, kAMinor, 180000, 200000},  // levels, heard for five minutes on end
};

constexpr int kRate = 44100;
// Channels 6 and 7 carry the drums in both songs; their notes only pick a
// sample and have no key.
const std::set<int> kDrumChannels = {5, 6};

std::string SongPath(const SongCase& song) {
  return std::string(TOLVENYX_GAME_DIR) + "/sound/" + song.file;
}

std::vector<unsigned char> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
}

class Song : public ::testing::TestWithParam<SongCase> {
 protected:
  void SetUp() override {
    // libxmp plays a module whose orders name patterns it does not hold, and
    // walking those orders' patterns here would read past its tables: such a
    // song is refused first, with the listening tool's reason.
    std::string problem;
    ASSERT_NE(listen::SongPlayer::Load(SongPath(GetParam()), problem), nullptr) << problem;
    context_ = xmp_create_context();
    ASSERT_EQ(xmp_load_module(context_, SongPath(GetParam()).c_str()), 0) << "libxmp refuses it";
    loaded_ = true;
    xmp_get_module_info(context_, &info_);
  }
  void TearDown() override {
    if (loaded_) xmp_release_module(context_);
    xmp_free_context(context_);
  }

  xmp_context context_ = nullptr;
  bool loaded_ = false;
  xmp_module_info info_{};
};

std::uint16_t HeaderWord(const std::vector<unsigned char>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

TEST_P(Song, HasTheOrdersPatternsAndInstrumentsOfItsScore) {
  const std::vector<unsigned char> bytes = FileBytes(SongPath(GetParam()));
  ASSERT_GT(bytes.size(), 80u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 17), "Extended Module: ");
  EXPECT_EQ(HeaderWord(bytes, 58), 0x0104) << "format version";
  EXPECT_EQ(HeaderWord(bytes, 66), 0) << "wraps to its first order";
  const int patterns = HeaderWord(bytes, 70);
  EXPECT_EQ(patterns, GetParam().patterns);

  EXPECT_EQ(info_.mod->len, GetParam().orders);
  EXPECT_EQ(info_.mod->ins, GetParam().instruments);
  std::set<int> played;
  for (int order = 0; order < info_.mod->len; ++order) {
    EXPECT_LT(info_.mod->xxo[order], patterns) << "order " << order;
    played.insert(info_.mod->xxo[order]);
  }
  EXPECT_EQ(static_cast<int>(played.size()), patterns) << "a pattern is never played";
}

TEST_P(Song, LastsLongEnoughBeforeItWraps) {
  ASSERT_EQ(xmp_start_player(context_, kRate, 0), 0);
  xmp_frame_info frame{};
  xmp_get_frame_info(context_, &frame);
  EXPECT_GE(frame.total_time, GetParam().shortestMs);
  EXPECT_LE(frame.total_time, GetParam().longestMs);
  xmp_end_player(context_);
}

// Plays the song as the game hears it, with the game's loop check: the song
// is started again from its file when its order position comes back to 0.
TEST_P(Song, PlaysEveryOrderOnceAndIsRestartedOnlyAtItsEnd) {
  ASSERT_EQ(xmp_start_player(context_, kRate, 0), 0);
  xmp_frame_info frame{};
  int lastSongOrder = 0;
  int highestOrder = 0;
  std::vector<int> ordersHeard;
  bool restarted = false;
  while (!restarted && xmp_play_frame(context_) == 0) {
    xmp_get_frame_info(context_, &frame);
    if (frame.pos != 0 || lastSongOrder == 0) {
      lastSongOrder = frame.pos;
      if (ordersHeard.empty() || ordersHeard.back() != frame.pos) ordersHeard.push_back(frame.pos);
      highestOrder = std::max(highestOrder, frame.pos);
    } else {
      restarted = true;
      EXPECT_EQ(frame.loop_count, 1) << "restarted before the song ended";
    }
    ASSERT_LT(frame.time, 2 * GetParam().longestMs) << "the song never comes back to its start";
  }
  ASSERT_TRUE(restarted);
  std::vector<int> everyOrder(GetParam().orders);
  for (int i = 0; i < GetParam().orders; ++i) everyOrder[i] = i;
  EXPECT_EQ(ordersHeard, everyOrder);
  xmp_end_player(context_);
}

TEST_P(Song, SoundsThroughoutInStereoWithoutClipping) {
  ASSERT_EQ(xmp_start_player(context_, kRate, 0), 0);
  xmp_frame_info frame{};
  constexpr int kWindowMs = 2000;
  std::vector<double> windowEnergy;
  double energy = 0.0;
  long samples = 0;
  long clipped = 0;
  int peak = 0;
  double mid = 0.0;
  double side = 0.0;
  while (xmp_play_frame(context_) == 0) {
    xmp_get_frame_info(context_, &frame);
    if (frame.loop_count > 0) break;
    const auto* buffer = static_cast<const std::int16_t*>(frame.buffer);
    for (int i = 0; i + 1 < frame.buffer_size / 2; i += 2) {
      const double left = buffer[i], right = buffer[i + 1];
      mid += (left + right) * (left + right);
      side += (left - right) * (left - right);
    }
    for (int i = 0; i < frame.buffer_size / 2; ++i) {
      const int value = std::abs(int{buffer[i]});
      peak = std::max(peak, value);
      clipped += value >= 32767;
      energy += double(value) * value;
      if (++samples == 2L * kRate * kWindowMs / 1000) {
        windowEnergy.push_back(energy / samples);
        energy = 0.0;
        samples = 0;
      }
    }
  }
  xmp_end_player(context_);
  ASSERT_GT(windowEnergy.size(), 30u);
  EXPECT_EQ(clipped, 0) << "peak " << peak;
  // Instruments panned apart: the difference of the sides carries a part of
  // the sound, as a mono song's would not.
  EXPECT_GT(side / mid, 0.02) << "the song is all but mono: side " << side / mid << " of mid";
  // Every two seconds of the song carry sound: no window falls below -40 dB.
  for (std::size_t w = 0; w < windowEnergy.size(); ++w) {
    const double rmsDb = 10.0 * std::log10(windowEnergy[w] / (32768.0 * 32768.0) + 1e-12);
    EXPECT_GT(rmsDb, -40.0) << "silent around " << w * kWindowMs / 1000 << " s";
  }
}

TEST_P(Song, PlaysOnlyNotesOfItsKey) {
  const xmp_module& mod = *info_.mod;
  int pitched = 0;
  for (int order = 0; order < mod.len; ++order) {
    const xmp_pattern& pattern = *mod.xxp[mod.xxo[order]];
    for (int channel = 0; channel < mod.chn; ++channel) {
      if (kDrumChannels.count(channel)) continue;
      const xmp_track& track = *mod.xxt[pattern.index[channel]];
      for (int row = 0; row < track.rows; ++row) {
        const int note = track.event[row].note;
        if (note == 0 || note > XMP_MAX_KEYS) continue;
        ++pitched;
        EXPECT_TRUE(GetParam().key.count((note - 1) % 12))
            << "order " << order << " row " << row << " channel " << channel + 1;
      }
    }
  }
  EXPECT_GT(pitched, 500) << "lead, bass and chords should carry the song";
}

// An order naming a pattern past the last one: libxmp still plays the file,
// the checks and the listening tool refuse it and say which order.
TEST(SongCheck, RefusesAnOrderPastTheLastPattern) {
  std::vector<unsigned char> bytes = FileBytes(SongPath(kSongs[0]));
  ASSERT_GT(bytes.size(), 90u);
  constexpr std::size_t kOrderTable = 80;
  bytes[kOrderTable + 3] = 40;
  testsupport::TempFolder folder;
  folder.Write("broken.xm", bytes);
  xmp_context context = xmp_create_context();
  EXPECT_EQ(xmp_load_module(context, "broken.xm"), 0) << "libxmp takes it";
  xmp_release_module(context);
  xmp_free_context(context);
  std::string problem;
  EXPECT_EQ(listen::SongPlayer::Load("broken.xm", problem), nullptr);
  EXPECT_EQ(problem, "order 3 names pattern 40, past the last of its 8 patterns");
  EXPECT_EQ(listen::SongPlayer::Load("missing.xm", problem), nullptr);
  EXPECT_EQ(problem, "libxmp cannot load it");
}

INSTANTIATE_TEST_SUITE_P(BothSongs, Song, ::testing::ValuesIn(kSongs), [](const auto& info) {
  return std::string(info.param.file[0] == '1' ? "Menu" : "Level");
});

}  // namespace
