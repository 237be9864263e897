// The size a picture's header declares, read before decoding: huge or empty
// sides and cut-short headers are refused, so that no decoder allocates for
// them.
#include "engine/picture_header.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/headless_backend.h"
#include "engine/host.h"
#include "support/offscreen_sdl.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i)
    bytes[at + i] = static_cast<std::uint8_t>(value >> 8 * (count - 1 - i));
}

// A PNG's signature and header chunk, with no picture data after it.
Bytes PngHeader(std::uint32_t width, std::uint32_t height) {
  Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  bytes.resize(33, 0);
  PutBigEndian(bytes, 16, width, 4);
  PutBigEndian(bytes, 20, height, 4);
  bytes[24] = 8;  // bit depth
  bytes[25] = 6;  // red, green, blue, alpha
  return bytes;
}

// A JPEG's start, a comment segment, then a baseline frame header.
Bytes JpegHeader(std::uint16_t width, std::uint16_t height) {
  Bytes bytes = {0xFF, 0xD8, 0xFF, 0xFE, 0, 5, 'h', 'i', '!', 0xFF, 0xFF, 0xC0, 0, 11, 8};
  bytes.resize(bytes.size() + 4 + 6, 0);
  PutBigEndian(bytes, 15, height, 2);
  PutBigEndian(bytes, 17, width, 2);
  bytes[19] = 1;  // one component
  return bytes;
}

TEST(PictureHeaderTest, ReadsTheDeclaredSizeAndRefusesWhatNoPictureOfTheGameHas) {
  const Bytes scanFirst = {0xFF, 0xD8, 0xFF, 0xDA, 0, 2, 0xFF, 0xC0, 0, 11, 8, 0, 1, 0, 1, 1};
  Bytes cutShortJpeg = JpegHeader(64, 32);
  cutShortJpeg.resize(16);
  Bytes cutShortPng = PngHeader(64, 32);
  cutShortPng.resize(23);
  struct Case {
    const char* what;
    Bytes bytes;
    std::optional<engine::PictureSize> size;
  };
  const Case cases[] = {
      {"png", PngHeader(640, 480), engine::PictureSize{640, 480}},
      {"png at the largest side", PngHeader(16384, 1), engine::PictureSize{16384, 1}},
      {"png of 100000 x 100000", PngHeader(100000, 100000), std::nullopt},
      {"png one pixel too wide", PngHeader(16385, 16), std::nullopt},
      {"png with a side of 2^31", PngHeader(0x80000000u, 16), std::nullopt},
      {"png of no height", PngHeader(16, 0), std::nullopt},
      {"png cut short", cutShortPng, std::nullopt},
      {"jpeg", JpegHeader(800, 600), engine::PictureSize{800, 600}},
      {"jpeg of 60000 x 60000", JpegHeader(60000, 60000), std::nullopt},
      {"jpeg of no height", JpegHeader(16, 0), std::nullopt},
      {"jpeg cut short", cutShortJpeg, std::nullopt},
      {"jpeg with its data before any frame header", scanFirst, std::nullopt},
      {"neither", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, std::nullopt},
      {"nothing", Bytes{}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto size = engine::DeclaredPictureSize(c.bytes.data(), c.bytes.size());
    ASSERT_EQ(size.has_value(), c.size.has_value()) << c.what;
    if (size) {
      EXPECT_EQ(size->width, c.size->width) << c.what;
      EXPECT_EQ(size->height, c.size->height) << c.what;
    }
  }
}

// The engine refuses such a picture as damaged, with either backend, instead
// of asking for gigabytes.
TEST(PictureHeaderTest, HugeDeclaredPictureIsRefusedAsDamaged) {
  const Bytes huge = PngHeader(100000, 100000);
  for (const bool sdl : {false, true}) {
    if (sdl) {
      ASSERT_NE(testsupport::InstallOffscreenSdl(320, 240), nullptr);
    } else {
      engine::Install(std::make_unique<engine::HeadlessBackend>());
    }
    EXPECT_EQ(iTextureCreateFromMemory(huge.data(), static_cast<std::int32_t>(huge.size()), 0), 0)
        << (sdl ? "sdl" : "headless");
    engine::Uninstall();
  }
}

}  // namespace
