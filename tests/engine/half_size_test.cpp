// The pictures' half-size copies made when the game is built: each decodes
// to exactly what halving at load gives, the file finds a copy only by the
// picture's own bytes, a damaged file finds nothing, and an output draws a
// picture from its copy only when it wants the picture halved.
#include "engine/half_size.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/engine.h"
#include "engine/frame_image.h"
#include "engine/host.h"
#include "engine/picture_loader.h"
#include "engine/sdl_backend.h"
#include "support/headless_world.h"
#include "support/offscreen_sdl.h"
#include "support/png_bytes.h"

namespace {

using testsupport::PngOf;
using Rgba = std::array<std::uint8_t, 4>;
using Bytes = std::vector<std::uint8_t>;

// Pixels that change from one to the next, some of them see-through.
Bytes Noise(int width, int height, bool opaque) {
  return PngOf(width, height, [opaque](int x, int y) {
    const auto v = static_cast<std::uint32_t>(x * 7919 + y * 104729) * 2654435761u;
    const auto alpha = static_cast<std::uint8_t>(opaque ? 255 : (v >> 8) % 3 == 0 ? 0 : v >> 24);
    return Rgba{static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                static_cast<std::uint8_t>(v >> 4), alpha};
  });
}

Bytes Plain(int width, int height, Rgba colour) {
  return PngOf(width, height, [colour](int, int) { return colour; });
}

TEST(HalfSizeTest, ACopyDecodesToWhatHalvingAtLoadGives) {
  struct Case {
    const char* name;
    Bytes picture;
  };
  const Case cases[] = {
      {"see-through, odd sides", Noise(13, 7, false)},
      {"opaque", Noise(16, 16, true)},
      {"one column", Noise(1, 6, false)},
      {"one row", Noise(9, 1, true)},
      {"one pixel", Noise(1, 1, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto half = engine::HalvePictureFile(c.picture);
    ASSERT_TRUE(half.has_value());
    // Halved once by the build, and the rest of the way at load.
    for (int halvings = 1; halvings <= 3; ++halvings) {
      const engine::DecodedPicture atLoad = engine::DecodePicturePixels(c.picture, halvings);
      const engine::DecodedPicture fromCopy = engine::DecodePicturePixels(*half, halvings - 1);
      ASSERT_TRUE(fromCopy.ok);
      EXPECT_EQ(fromCopy.pixels.width, atLoad.pixels.width) << halvings;
      EXPECT_EQ(fromCopy.pixels.height, atLoad.pixels.height) << halvings;
      EXPECT_TRUE(fromCopy.pixels.pixels == atLoad.pixels.pixels) << halvings;
      EXPECT_FLOAT_EQ(fromCopy.bounds.left, atLoad.bounds.left) << halvings;
      EXPECT_FLOAT_EQ(fromCopy.bounds.bottom, atLoad.bounds.bottom) << halvings;
    }
  }
  EXPECT_FALSE(engine::HalvePictureFile(Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}));
}

TEST(HalfSizeTest, TheFileFindsACopyOnlyByThePicturesOwnBytes) {
  const Bytes red = Plain(8, 8, {255, 0, 0, 255});
  const Bytes blue = Plain(8, 8, {0, 0, 255, 255});
  const Bytes redHalf{1, 2, 3}, blueHalf{4, 5, 6, 7};
  const engine::HalfSizePictures file(
      engine::HalfSizePictures::Write({{red, redHalf}, {blue, blueHalf}, {red, redHalf}}));
  ASSERT_FALSE(file.empty());
  const auto find = [&file](const Bytes& bytes) { return file.Find(bytes.data(), bytes.size()); };
  ASSERT_NE(find(red), nullptr);
  EXPECT_EQ(*find(red), redHalf);
  ASSERT_NE(find(blue), nullptr);
  EXPECT_EQ(*find(blue), blueHalf);
  // A picture changed in a single byte, or cut short, is another picture.
  Bytes changed = red;
  changed[changed.size() / 2] ^= 1;
  EXPECT_EQ(find(changed), nullptr);
  EXPECT_EQ(find(Bytes(red.begin(), red.end() - 1)), nullptr);
  EXPECT_EQ(find(Plain(8, 8, {0, 255, 0, 255})), nullptr);
}

TEST(HalfSizeTest, ADamagedFileFindsNothing) {
  const Bytes first = Plain(4, 4, {9, 9, 9, 255});
  const Bytes second = Plain(6, 6, {9, 9, 9, 255});
  const Bytes good =
      engine::HalfSizePictures::Write({{first, Bytes(10, 1)}, {second, Bytes(20, 2)}});
  ASSERT_FALSE(engine::HalfSizePictures(good).empty());
  // The header is 12 bytes, each entry 20: the two entries' offsets sit at
  // 24 and 44, their lengths at 28 and 48, the copies from 52 on.
  const auto put = [](Bytes bytes, std::size_t at, std::uint32_t value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
    return bytes;
  };
  const auto cut = [&good](std::size_t length) { return Bytes(good.begin(), good.begin() + length); };
  Bytes swapped = good;
  std::swap_ranges(swapped.begin() + 12, swapped.begin() + 32, swapped.begin() + 32);
  Bytes otherMagic = good;
  otherMagic[7] = '2';
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"empty", {}},
      {"header cut short", cut(10)},
      {"table cut short", cut(40)},
      {"last copy cut short", cut(good.size() - 1)},
      {"another magic", otherMagic},
      {"more entries than the file holds", put(good, 8, 3)},
      {"a copy inside the table", put(good, 24, 30)},
      {"a copy past the end", put(good, 44, 0xFFFFFFF0u)},
      {"a copy longer than the file", put(good, 48, 0xFFFFFFF0u)},
      {"an empty copy", put(good, 28, 0)},
      {"entries out of order", swapped},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(engine::HalfSizePictures(c.file).empty()) << c.name;
  }
}

// A red picture whose copy in the file is green: what the output draws
// tells which of the two it decoded.
class HalfSizeDrawingTest : public ::testing::Test {
 protected:
  ~HalfSizeDrawingTest() override { engine::Uninstall(); }

  Rgba Drawn(int width, int height, bool decodeAhead) {
    engine::Uninstall();
    folder_.Write("data/sprite.x", testsupport::kSpriteModel);
    backend_ = testsupport::InstallOffscreenSdl(width, height, engine::SdlOptions::Sound::kSilent,
                                                decodeAhead);
    if (backend_ == nullptr) return {};
    const iHandle texture =
        iTextureCreateFromMemory(red_.data(), static_cast<std::int32_t>(red_.size()), 0);
    EXPECT_EQ(engine::CurrentWorld().textures().at(texture).picture->width, 16);
    const engine::FrameImage& frame = testsupport::PresentFullScreen(*backend_, texture);
    // The game still sees the picture's own size.
    EXPECT_EQ(engine::CurrentWorld().textures().at(texture).picture->width, 16);
    return frame.Pixel(width / 2, height / 2);
  }

  const Bytes red_ = Plain(16, 12, {255, 0, 0, 255});
  testsupport::TempFolder folder_;
  engine::SdlBackend* backend_ = nullptr;
};

TEST_F(HalfSizeDrawingTest, APictureIsDrawnFromItsCopyWheneverItIsHalved) {
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255};
  const auto fileWith = [&](const Bytes& half) {
    return engine::HalfSizePictures::Write({{red_, half}});
  };
  struct Case {
    const char* name;
    Bytes file;
    int width, height;
    Rgba seen;
  };
  const Bytes file = fileWith(Plain(8, 6, green));
  const Case cases[] = {
      {"halved once", file, 800, 600, green},
      {"halved twice", file, 400, 300, green},
      {"at its own size", file, 1600, 1200, red},
      {"a copy of another size", fileWith(Plain(5, 6, green)), 800, 600, red},
      {"a damaged file", Bytes(file.begin(), file.end() - 1), 800, 600, red},
  };
  for (const bool decodeAhead : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (decodeAhead ? ", decoded ahead" : ""));
      folder_.Write("data/half_size.bin", c.file);
      EXPECT_EQ(Drawn(c.width, c.height, decodeAhead), c.seen);
    }
  }
  // Without the file every picture is halved at load.
  std::filesystem::remove(folder_.path() / "data/half_size.bin");
  EXPECT_EQ(Drawn(800, 600, false), red);
}

}  // namespace
