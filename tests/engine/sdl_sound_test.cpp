// Sound effects and music through SDL2_mixer on SDL's dummy sound device,
// which plays in real time into nowhere; and a machine without sound.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/engine.h"
#include "engine/host.h"
#include "engine/music.h"
#include "engine/sdl_backend.h"
#include "support/headless_world.h"
#include "support/offscreen_sdl.h"

namespace {

// A mono 16-bit WAV of a soft tone, `seconds` long.
std::vector<std::uint8_t> Wav(float seconds) {
  constexpr int kRate = 22050;
  const int samples = static_cast<int>(seconds * kRate);
  std::vector<std::uint8_t> bytes;
  const auto text = [&](const char* t) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(t[i]));
  };
  const auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  const auto u16 = [&](std::uint16_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  text("RIFF");
  u32(36 + 2 * samples);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(2 * kRate);
  u16(2);
  u16(16);
  text("data");
  u32(2 * samples);
  for (int i = 0; i < samples; ++i) {
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(3000 * std::sin(i * 0.05))));
  }
  return bytes;
}

// The XM module of the player's test: silent patterns, orders 0, 1, 0.
std::vector<std::uint8_t> ShortSong() {
  std::vector<std::uint8_t> b;
  const auto put = [&](int v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  const auto text = [&](const std::string& t, int n) {
    for (int i = 0; i < n; ++i) b.push_back(i < static_cast<int>(t.size()) ? t[i] : 0);
  };
  text("Extended Module: ", 17);
  text("short", 20);
  put(0x1A, 1);
  text("test", 20);
  put(0x0104, 2);
  put(276, 4);
  // Three orders of a second each: the player knows the end a fifth of a
  // second before it is heard.
  for (const int v : {3, 0, 2, 2, 1, 1, 3, 32}) put(v, 2);
  for (int i = 0; i < 256; ++i) put(i == 1 ? 1 : 0, 1);
  for (int p = 0; p < 2; ++p) {
    put(9, 4);
    put(0, 1);
    put(4, 2);
    put(8, 2);
    for (int i = 0; i < 8; ++i) put(0x80, 1);
  }
  put(29, 4);
  text("silence", 22);
  put(0, 1);
  put(0, 2);
  return b;
}

class SdlSoundTest : public ::testing::Test {
 protected:
  void Open(engine::SdlOptions::Sound sound) {
    backend_ = testsupport::InstallOffscreenSdl(64, 48, sound);
    ASSERT_NE(backend_, nullptr);
  }
  ~SdlSoundTest() override { engine::Uninstall(); }

  // Waits for something the audio thread does, for at most a few seconds.
  static bool Eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }

  testsupport::TempFolder folder_;
  engine::SdlBackend* backend_ = nullptr;
};

TEST_F(SdlSoundTest, ASoundPlaysUntilItEndsOrIsDestroyed) {
  Open(engine::SdlOptions::Sound::kDummy);
  ASSERT_TRUE(backend_->soundOpen());
  folder_.Write("sound/short.wav", Wav(0.1f));
  folder_.Write("sound/long.wav", Wav(30));
  const iHandle shortSound = iSoundCreate("sound\\SHORT.wav", 0);
  const iHandle longSound = iSoundCreate("sound\\long.wav", 0);
  ASSERT_NE(shortSound, 0);
  ASSERT_NE(longSound, 0);
  EXPECT_EQ(iSoundCreate("sound\\missing.wav", 0), 0);
  EXPECT_EQ(iSoundPlaying(shortSound), 0);

  iSoundPlay(shortSound, 0);
  iSoundPlay(longSound, 0);
  EXPECT_NE(iSoundPlaying(shortSound), 0);
  EXPECT_NE(iSoundPlaying(longSound), 0);
  EXPECT_TRUE(Eventually([&] { return iSoundPlaying(shortSound) == 0; }));
  EXPECT_NE(iSoundPlaying(longSound), 0);
  iSoundPlayNow(longSound, 0);  // from the beginning again: still sounding
  EXPECT_NE(iSoundPlaying(longSound), 0);
  iSoundDestroy(longSound);
  EXPECT_EQ(iSoundPlaying(longSound), 0);
}

// Sounds made from one file share its samples (the enemies load the same
// effects), yet each is its own: one that has ended is not sounding because
// the other now plays on the channel it had, and destroying it leaves the
// other playing.
TEST_F(SdlSoundTest, SoundsFromOneFilePlayAndStopEachOnTheirOwn) {
  Open(engine::SdlOptions::Sound::kDummy);
  ASSERT_TRUE(backend_->soundOpen());
  folder_.Write("sound/bite.wav", Wav(1));
  const iHandle first = iSoundCreate("sound\\bite.wav", 0);
  const iHandle second = iSoundCreate("sound\\bite.wav", 0);
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  iSoundPlay(first, 0);
  EXPECT_NE(iSoundPlaying(first), 0);
  EXPECT_EQ(iSoundPlaying(second), 0);
  ASSERT_TRUE(Eventually([&] { return iSoundPlaying(first) == 0; }));
  iSoundPlay(second, 0);
  EXPECT_NE(iSoundPlaying(second), 0);
  EXPECT_EQ(iSoundPlaying(first), 0);
  iSoundDestroy(first);
  EXPECT_NE(iSoundPlaying(second), 0);
}

TEST_F(SdlSoundTest, TheMusicHookPlaysTheSongAndItsOrderMovesOnAndWraps) {
  Open(engine::SdlOptions::Sound::kDummy);
  folder_.Write("sound/1.xm", ShortSong());
  const iHandle song = SongLoadFromFile("sound\\1.xm");
  ASSERT_NE(song, 0);
  EXPECT_EQ(SongLoadFromFile("sound\\2.xm"), 0);
  EXPECT_EQ(SongGetOrder(song), 0);
  SongPlay(song);
  EXPECT_TRUE(Eventually([&] { return SongGetOrder(song) == 2; }));
  EXPECT_TRUE(Eventually([&] { return SongGetOrder(song) == 0; }));
  SongFree(song);
  EXPECT_EQ(SongGetOrder(song), 0);
}

TEST_F(SdlSoundTest, AMachineWithoutSoundRunsSilentAndStillKnowsItsSounds) {
  Open(engine::SdlOptions::Sound::kSilent);
  EXPECT_FALSE(backend_->soundOpen());
  folder_.Write("sound/short.wav", Wav(0.1f));
  const iHandle sound = iSoundCreate("sound\\short.wav", 0);
  EXPECT_NE(sound, 0);
  EXPECT_EQ(iSoundCreate("sound\\missing.wav", 0), 0);
  iSoundPlay(sound, 0);
  EXPECT_EQ(iSoundPlaying(sound), 0);
}

}  // namespace
