// The game's mix at its loudest moments: the level song with the effects of
// the busiest events laid over it, each effect's peak on the music's, mixed as
// the sound device mixes them (music, then each effect channel at its volume,
// added in 16 bits) and brought up through the soft limiter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/mix_levels.h"
#include "engine/music_mixer.h"
#include "engine/xm_player.h"
#include "loudness.h"
#include "wav_file.h"

namespace {

using Samples = std::vector<std::int16_t>;

std::string GamePath(const std::string& file) {
  return std::string(TOLVENYX_GAME_DIR) + "/sound/" + file;
}

// The level song once through as the music hook hands it to the mixer.
const Samples& LevelSong() {
  static const Samples song = [] {
    engine::MusicMixer mixer(engine::kMusicGain);
    const iHandle handle = mixer.Load(GamePath("2.xm"));
    mixer.Play(handle);
    const auto player = engine::XmPlayer::Load(GamePath("2.xm"));
    const std::size_t frames =
        static_cast<std::size_t>(player->DurationMs()) * engine::XmPlayer::kSampleRate / 1000;
    Samples all(2 * frames);
    mixer.Fill(all.data(), static_cast<int>(frames));
    return all;
  }();
  return song;
}

// An effect as the mixer holds it: stereo, mono files doubled.
Samples Effect(const std::string& file) {
  const auto sound = synth::ReadWav(GamePath(file));
  Samples stereo;
  if (!sound) return stereo;
  for (std::size_t i = 0; i < sound->samples.size(); i += sound->channels) {
    stereo.push_back(sound->samples[i]);
    stereo.push_back(sound->samples[i + sound->channels - 1]);
  }
  return stereo;
}

std::size_t PeakAt(const Samples& samples) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(int{samples[i]}) > std::abs(int{samples[at]})) at = i;
  }
  return at;
}

struct Moment {
  const char* name;
  std::vector<const char*> effects;
  bool clean;  // stays below the limiter's knee
};

void PrintTo(const Moment& moment, std::ostream* out) {
  *out << moment.name;
}

class LoudestMoment : public ::testing::TestWithParam<Moment> {};

TEST_P(LoudestMoment, NeverReachesFullScale) {
  const Samples& music = LevelSong();
  ASSERT_FALSE(music.empty());
  // Every effect's peak lands on the music's peak, with the same sign: no
  // moment of play lines them up worse.
  const std::size_t musicPeak = PeakAt(music) & ~std::size_t{1};
  const bool positive = music[PeakAt(music)] > 0;
  constexpr std::size_t kSpan = 2 * engine::XmPlayer::kSampleRate;  // a second each side
  ASSERT_GT(musicPeak, kSpan);
  ASSERT_LT(musicPeak + kSpan, music.size());
  std::vector<int> sum(music.begin() + static_cast<std::ptrdiff_t>(musicPeak - kSpan),
                       music.begin() + static_cast<std::ptrdiff_t>(musicPeak + kSpan));
  bool saturated = false;
  for (const char* file : GetParam().effects) {
    const Samples effect = Effect(file);
    ASSERT_FALSE(effect.empty()) << file;
    const std::size_t peak = PeakAt(effect);
    const int sign = (effect[peak] > 0) == positive ? 1 : -1;
    for (std::size_t i = 0; i < effect.size(); ++i) {
      const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(kSpan + i) -
                                static_cast<std::ptrdiff_t>(peak & ~std::size_t{1});
      if (at < 0 || at >= static_cast<std::ptrdiff_t>(sum.size())) continue;
      // The device's mixing: each channel scaled by its volume, added and held in 16 bits.
      int& mixed = sum[static_cast<std::size_t>(at)];
      mixed += sign * effect[i] * engine::kEffectVolume / 128;
      saturated = saturated || mixed > 32767 || mixed < -32768;
      mixed = std::clamp(mixed, -32768, 32767);
    }
  }
  EXPECT_FALSE(saturated) << "the sum saturates before the limiter";
  Samples out(sum.begin(), sum.end());
  int before = 0;
  for (const std::int16_t sample : out) before = std::max(before, std::abs(int{sample}));
  engine::LimitMix(out.data(), out.size());
  int after = 0;
  for (const std::int16_t sample : out) after = std::max(after, std::abs(int{sample}));
  const double unlimitedPeak = 20.0 * std::log10(before * engine::kMakeUpGain / 32768.0);
  std::printf("%-28s peak %.2f dBFS without the limiter, %.2f dBFS heard\n", GetParam().name,
              unlimitedPeak, 20.0 * std::log10(after / 32768.0));
  EXPECT_LT(after, 32767);
  if (GetParam().clean) {
    EXPECT_LT(before * engine::kMakeUpGain, engine::kLimiterKnee * 32767.0)
        << "the limiter bends this moment's peaks";
  }
}

const Moment kMoments[] = {
    {"LevelComplete", {"money.wav", "level_complete.wav"}, true},
    {"JumpPickupShot", {"hero_jump.wav", "money.wav", "shoot.wav"}, true},
    // Walking into a diamond as the jump starts and a missile flies, an enemy
    // knocked out and another biting: more than play ever piles up at once.
    {"Pileup",
     {"step.wav", "hero_jump.wav", "money.wav", "shoot.wav", "enemy_die.wav", "eating.wav",
      "diam_down.wav"},
     false},
};

INSTANTIATE_TEST_SUITE_P(Game, LoudestMoment, ::testing::ValuesIn(kMoments),
                         [](const auto& info) { return std::string(info.param.name); });

// The balance: the effects, as loud as each other, sit a few LU above the
// level song, so they are heard over it without drowning it.
TEST(MixBalance, EffectsSitAFewLuAboveTheMusic) {
  const Samples& music = LevelSong();
  std::vector<double> scaled(music.size());
  for (std::size_t i = 0; i < music.size(); ++i) {
    scaled[i] = music[i] * engine::kMakeUpGain / 32768.0;
  }
  const double musicLoudness =
      synth::MeasureLoudness(scaled, 2, engine::XmPlayer::kSampleRate).integrated;
  for (const char* file : {"hero_jump.wav", "money.wav", "shoot.wav", "level_complete.wav"}) {
    const Samples effect = Effect(file);
    std::vector<double> heard(effect.size());
    for (std::size_t i = 0; i < effect.size(); ++i) {
      heard[i] = effect[i] * engine::kEffectVolume / 128.0 * engine::kMakeUpGain / 32768.0;
    }
    // Mono effects play on both sides; measured as such.
    const double loudness =
        synth::MeasureLoudness(heard, 2, engine::XmPlayer::kSampleRate).momentaryMax;
    EXPECT_GT(loudness - musicLoudness, 1.0) << file << " is lost under the music";
    EXPECT_LT(loudness - musicLoudness, 7.0) << file << " shouts over the music";
    std::printf("%-20s %.1f LU above the level song (%.1f LUFS)\n", file, loudness - musicLoudness,
                musicLoudness);
  }
}

}  // namespace
