// The game's songs played as the game plays them: through the music mixer,
// with the loop check starting the song again from its file each time its
// order falls back to 0. Across the loop point the music must run on to the
// sample: the song's last tick, then its first, nothing repeated, nothing
// missing and no silence between.
#include <gtest/gtest.h>
#include <xmp.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/music_mixer.h"
#include "engine/xm_player.h"

namespace {

using Samples = std::vector<std::int16_t>;

constexpr int kRate = engine::XmPlayer::kSampleRate;
constexpr int kBufferFrames = 1024;  // the game's audio buffer

std::string SongPath(const char* file) {
  return std::string(TOLVENYX_GAME_DIR) + "/sound/" + file;
}

// The song from a fresh start until it has been heard to its end.
Samples RenderOnce(const std::string& path) {
  auto player = engine::XmPlayer::Load(path);
  Samples all;
  if (!player) return all;
  Samples buffer(2 * kBufferFrames);
  constexpr std::size_t kLongest = 2 * kRate * 600;  // a player that never stops stops here
  while (!player->Finished() && all.size() < kLongest) {
    // Once the end is rendered, frame by frame, so that no silence after the
    // last frame is taken for the song.
    const int frames = player->Ended() ? 1 : kBufferFrames;
    player->Render(buffer.data(), frames);
    all.insert(all.end(), buffer.begin(), buffer.begin() + 2 * frames);
  }
  return all;
}

struct LoopCase {
  const char* file;
  int checkEveryBuffers;  // how often the game's frame loop runs the check
};

void PrintTo(const LoopCase& loop, std::ostream* out) {
  *out << loop.file << " checked every " << loop.checkEveryBuffers << " buffers";
}

class SongLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(SongLoop, RunsOnToTheSampleAcrossTheLoopPoint) {
  const std::string path = SongPath(GetParam().file);
  const Samples once = RenderOnce(path);
  ASSERT_FALSE(once.empty()) << path;
  ASSERT_LT(once.size(), 2u * kRate * 600) << "the player never stops at the song's end";

  // The song's end is where libxmp, left to wrap, comes back to the first
  // tick of its first row: a tick of the opening heard again, or a last tick
  // cut, would be 20 ms off.
  {
    xmp_context context = xmp_create_context();
    ASSERT_EQ(xmp_load_module(context, path.c_str()), 0);
    ASSERT_EQ(xmp_start_player(context, kRate, 0), 0);
    std::size_t framesBeforeWrap = 0;
    bool leftTheStart = false;
    xmp_frame_info info{};
    while (xmp_play_frame(context) == 0) {
      xmp_get_frame_info(context, &info);
      const bool atStart = info.pos == 0 && info.row == 0 && info.frame == 0;
      if (atStart && leftTheStart) break;
      leftTheStart = leftTheStart || !atStart;
      framesBeforeWrap += info.buffer_size / 4;
    }
    xmp_end_player(context);
    xmp_release_module(context);
    xmp_free_context(context);
    EXPECT_EQ(once.size() / 2, framesBeforeWrap);
  }

  engine::MusicMixer mixer(1.0);
  iHandle song = mixer.Load(path);
  ASSERT_NE(song, 0);
  mixer.Play(song);
  int lastSongOrder = 0;
  int restarts = 0;
  const std::size_t wanted = once.size() + 2 * kRate * 2;  // two seconds past the loop point
  Samples heard;
  Samples buffer(2 * kBufferFrames);
  for (int count = 1; heard.size() < wanted; ++count) {
    mixer.Fill(buffer.data(), kBufferFrames);
    heard.insert(heard.end(), buffer.begin(), buffer.end());
    if (count % GetParam().checkEveryBuffers != 0) continue;
    // The game's loop check, and its start of a song: the new one loaded and
    // started before the old one is freed.
    const int order = mixer.Order(song);
    if (order != 0 || lastSongOrder == 0) {
      lastSongOrder = order;
    } else {
      const iHandle next = mixer.Load(path);
      ASSERT_NE(next, 0);
      mixer.Play(next);
      mixer.Free(song);
      song = next;
      lastSongOrder = 0;
      ++restarts;
    }
  }
  EXPECT_EQ(restarts, 1);

  // First time through: the song as a fresh player renders it.
  std::size_t firstDifference = 0;
  while (firstDifference < once.size() && heard[firstDifference] == once[firstDifference]) {
    ++firstDifference;
  }
  EXPECT_EQ(firstDifference, once.size())
      << "differs at " << 1000.0 * static_cast<double>(firstDifference / 2) / kRate << " ms";
  // Straight after its last frame, its opening from the first frame.
  const Samples opening(once.begin(),
                        once.begin() + static_cast<std::ptrdiff_t>(wanted - once.size()));
  const Samples afterLoop(heard.begin() + static_cast<std::ptrdiff_t>(once.size()),
                          heard.begin() + static_cast<std::ptrdiff_t>(wanted));
  std::size_t sameAfterLoop = 0;
  while (sameAfterLoop < opening.size() && afterLoop[sameAfterLoop] == opening[sameAfterLoop]) {
    ++sameAfterLoop;
  }
  EXPECT_EQ(sameAfterLoop, opening.size())
      << "after the loop point the opening differs at "
      << 1000.0 * static_cast<double>(sameAfterLoop / 2) / kRate << " ms";

  // No dropout: every 20 ms from half a second before the loop point to half
  // a second after it carries sound.
  constexpr std::size_t kWindow = 2 * kRate / 50;
  for (std::size_t at = once.size() - kRate; at + kWindow <= once.size() + kRate; at += kWindow) {
    double energy = 0.0;
    for (std::size_t i = at; i < at + kWindow; ++i) energy += double(heard[i]) * heard[i];
    const double rmsDb = 10.0 * std::log10(energy / kWindow / (32768.0 * 32768.0) + 1e-12);
    EXPECT_GT(rmsDb, -45.0) << "quiet at " << (static_cast<double>(at) - once.size()) / 2 / kRate
                            << " s from the loop point";
  }
}

const LoopCase kLoops[] = {
    {"1.xm", 1},
    {"2.xm", 1},
    // A busy machine's frame loop: the check runs only every 93 ms.
    {"2.xm", 4},
};

INSTANTIATE_TEST_SUITE_P(GameSongs, SongLoop, ::testing::ValuesIn(kLoops), [](const auto& info) {
  return std::string(info.param.file[0] == '1' ? "Menu" : "Level") + "CheckedEvery" +
         std::to_string(info.param.checkEveryBuffers);
});

}  // namespace
