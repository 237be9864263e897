// Sound-effect files checked before the mixer reads them: chunks that claim
// more bytes than the file holds are cut to what is there, and headers that
// would make the loader allocate without end are refused.
#include "engine/wave_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Wave {
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t blockSize = 2;
  std::uint32_t declaredData = 0;  // the data chunk claims its true length when left at 0
  std::size_t dataBytes = 400;
  bool format = true;
};

Bytes Build(const Wave& w) {
  Bytes b;
  const auto text = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
  };
  const auto put = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  text("RIFF");
  put(0, 4);
  text("WAVE");
  if (w.format) {
    text("fmt ");
    put(16, 4);
    put(1, 2);
    put(w.channels, 2);
    put(w.rate, 4);
    put(w.rate * w.blockSize, 4);
    put(w.blockSize, 2);
    put(16, 2);
  }
  text("data");
  put(w.declaredData != 0 ? w.declaredData : static_cast<std::uint32_t>(w.dataBytes), 4);
  b.resize(b.size() + w.dataBytes, 0x40);
  return b;
}

std::uint32_t DataLength(const Bytes& b) {
  const std::size_t at = b.size() - 400 - 4;
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST(WaveFileTest, DamagedHeadersAreCutToTheFileOrRefused) {
  struct Case {
    const char* what;
    Wave wave;
    bool accepted;
  };
  const Case cases[] = {
      {"a plain effect", {}, true},
      {"data claiming 3.3 GB in a file of 400 bytes", {.declaredData = 0xC4C4C490u}, true},
      {"no format chunk", {.format = false}, false},
      {"no channels", {.channels = 0}, false},
      {"no sample rate", {.rate = 0}, false},
      {"no block size", {.blockSize = 0}, false},
      {"one sample a second, 60 kB: gigabytes at the device's rate",
       {.rate = 1, .dataBytes = 60000},
       false},
  };
  for (const Case& c : cases) {
    Bytes bytes = Build(c.wave);
    EXPECT_EQ(engine::FitWaveFile(bytes, 44100), c.accepted) << c.what;
    if (c.accepted) {
      EXPECT_EQ(DataLength(bytes), 400u) << c.what;
    }
  }
  for (const std::string other : {"", "RIFF", "OggS and so on, not a wave", "RIFF\4\0\0\0AVI "}) {
    Bytes bytes(other.begin(), other.end());
    EXPECT_FALSE(engine::FitWaveFile(bytes, 44100)) << other;
  }
}

}  // namespace
