// The sound tools' WAV files: what they write reads back sample for sample,
// and anything but 16-bit PCM WAV is refused rather than misread.
#include "wav_file.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>

#include "support/headless_world.h"

namespace {

TEST(WavFileTest, WrittenSoundsReadBackExactly) {
  testsupport::TempFolder folder;
  struct Case {
    int channels, sampleRate;
    std::vector<std::int16_t> samples;
  };
  const Case cases[] = {
      {1, 44100, {0, 1, -1, 32767, -32768, 1234}},
      {2, 22050, {-32768, 32767, 5, -5}},
      {1, 44100, {}},
  };
  for (const Case& c : cases) {
    const synth::WavSound written{c.channels, c.sampleRate, c.samples};
    ASSERT_TRUE(synth::WriteWav("sound.wav", written));
    const auto read = synth::ReadWav("sound.wav");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->channels, c.channels);
    EXPECT_EQ(read->sampleRate, c.sampleRate);
    EXPECT_EQ(read->samples, c.samples);
  }
  // Half a stereo frame is not a sound.
  EXPECT_FALSE(synth::WriteWav("odd.wav", {2, 44100, {1, 2, 3}}));
  EXPECT_FALSE(synth::WriteWav("no/such/folder/sound.wav", {1, 44100, {1}}));
}

TEST(WavFileTest, OtherFilesAreRefused) {
  testsupport::TempFolder folder;
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open("float.wav", SFM_WRITE, &info);
  ASSERT_NE(file, nullptr);
  const float samples[] = {0.5f, -0.5f};
  sf_write_float(file, samples, 2);
  sf_close(file);
  std::ofstream("text.wav") << "RIFF but not really";

  for (const char* path : {"float.wav", "text.wav", "missing.wav"}) {
    EXPECT_FALSE(synth::ReadWav(path)) << path;
  }
}

}  // namespace
