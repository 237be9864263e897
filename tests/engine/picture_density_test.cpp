// Pictures at the size they are shown: how often a picture is halved for an
// output, how the halving averages pixels, and the textures an SDL output
// gets from the stored pictures.
#include "engine/picture_density.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/engine.h"
#include "engine/frame_image.h"
#include "engine/host.h"
#include "engine/sdl_backend.h"
#include "engine/sdl_picture.h"
#include "support/headless_world.h"
#include "support/offscreen_sdl.h"
#include "support/png_bytes.h"

namespace {

using testsupport::PngOf;

using Rgba = std::array<std::uint8_t, 4>;

std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

TEST(PictureDensity, HalvesOnlyWhileEachShownPixelKeepsAPictureOne) {
  struct Case {
    int viewHeight, fullHeight, halvings;
  };
  const Case cases[] = {
      {600, 1200, 1},   // the 800 x 600 window
      {601, 1200, 0},   // a little larger: the stored pictures
      {1080, 1200, 0},  // full screen on a large display
      {1200, 1200, 0}, {2160, 1200, 0}, {300, 1200, 2},
      {240, 1200, 2},  {100, 1200, 3},  // never more than three times
      {600, 0, 0},                      // pictures kept as stored
      {0, 1200, 0},                     // no output yet
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::HalvingsFor(c.viewHeight, c.fullHeight), c.halvings)
        << c.viewHeight << " of " << c.fullHeight;
  }
}

TEST(PictureDensity, OpaquePixelsOfThreeBytesAverageInBlocksOfTwoByTwo) {
  // 4 x 2, red, green, blue a byte each; a row of 12 bytes and 4 of padding.
  const std::uint8_t rows[] = {
      0,  0,  0,  100, 100, 100, 255, 0, 0, 255, 0, 0, 9, 9, 9, 9,
      40, 40, 40, 60,  60,  60,  0,   0, 0, 0,   0, 0, 9, 9, 9, 9,
  };
  const engine::ArgbPixels half = engine::ShrinkPicture(rows, 4, 2, 16, 3, 1);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.pixels[0], Argb(255, 50, 50, 50));
  EXPECT_EQ(half.pixels[1], Argb(255, 128, 0, 0));
  // No halving: the same pixels in the renderer's layout.
  const engine::ArgbPixels same = engine::ShrinkPicture(rows, 4, 2, 16, 3, 0);
  ASSERT_EQ(same.pixels.size(), 8u);
  EXPECT_EQ(same.pixels[1], Argb(255, 100, 100, 100));
  EXPECT_EQ(same.pixels[6], Argb(255, 0, 0, 0));
}

TEST(PictureDensity, SeeThroughPixelsLendNoColourToAFiguresEdge) {
  // A red pixel beside three clear black ones, and a clear block.
  const std::uint8_t rows[] = {
      255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0,   0, 0, 0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  };
  const engine::ArgbPixels half = engine::ShrinkPicture(rows, 4, 2, 16, 4, 1);
  ASSERT_EQ(half.pixels.size(), 2u);
  EXPECT_EQ(half.pixels[0], Argb(64, 255, 0, 0));
  EXPECT_EQ(half.pixels[1], 0u);
}

TEST(PictureDensity, AnOddEdgeKeepsItsOwnColourAndSizesRoundUp) {
  // 3 x 3, opaque: the last column and row have no partner.
  std::vector<std::uint8_t> rows;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      const std::uint8_t v = x == 2 || y == 2 ? 200 : 20;
      rows.insert(rows.end(), {v, v, v, 255});
    }
  }
  const engine::ArgbPixels half = engine::ShrinkPicture(rows.data(), 3, 3, 12, 4, 1);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 2);
  EXPECT_EQ(half.pixels[0], Argb(255, 20, 20, 20));
  EXPECT_EQ(half.pixels[1], Argb(255, 200, 200, 200));
  EXPECT_EQ(half.pixels[3], Argb(255, 200, 200, 200));
  // Halving as often as asked never leaves less than one pixel.
  const engine::ArgbPixels tiny = engine::ShrinkPicture(rows.data(), 3, 3, 12, 4, 3);
  EXPECT_EQ(tiny.width, 1);
  EXPECT_EQ(tiny.height, 1);
}

// The first halving reads the stored bytes and the next ones its own
// result: halving k times at once must give what halving once, k times over,
// gives, for pictures of any shape, with and without alpha.
TEST(PictureDensity, HalvingSeveralTimesAtOnceIsHalvingOnceOverAndOver) {
  struct Case {
    int width, height, bytesPerPixel, halvings;
  };
  const Case cases[] = {{13, 7, 4, 2}, {16, 16, 3, 3}, {9, 1, 4, 3}, {1, 6, 3, 2}, {5, 5, 4, 0}};
  for (const Case& c : cases) {
    const int pitch = c.width * c.bytesPerPixel + 3;  // rows with padding
    std::vector<std::uint8_t> stored(static_cast<std::size_t>(pitch) * c.height);
    std::uint32_t seed = 12345;
    for (std::uint8_t& byte : stored) {
      seed = seed * 1103515245u + 12345u;
      byte = static_cast<std::uint8_t>(seed >> 16);
    }
    const engine::ArgbPixels atOnce =
        engine::ShrinkPicture(stored.data(), c.width, c.height, pitch, c.bytesPerPixel, c.halvings);
    engine::ArgbPixels stepwise =
        engine::ShrinkPicture(stored.data(), c.width, c.height, pitch, c.bytesPerPixel, 0);
    for (int k = 0; k < c.halvings; ++k) {
      // Back to bytes of red, green, blue and alpha, and halved once.
      std::vector<std::uint8_t> bytes;
      for (const std::uint32_t p : stepwise.pixels) {
        bytes.insert(bytes.end(),
                     {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                      static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
      }
      stepwise = engine::ShrinkPicture(bytes.data(), stepwise.width, stepwise.height,
                                       4 * stepwise.width, 4, 1);
    }
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.bytesPerPixel
                                    << " bytes, " << c.halvings << " halvings");
    ASSERT_EQ(atOnce.width, stepwise.width);
    ASSERT_EQ(atOnce.height, stepwise.height);
    EXPECT_TRUE(std::equal(atOnce.pixels.begin(), atOnce.pixels.end(), stepwise.pixels.begin(),
                           stepwise.pixels.end()));
  }
}

engine::ArgbPixels PictureOf(int width, int height,
                             const std::function<std::uint32_t(int, int)>& paint) {
  engine::ArgbPixels picture{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.pixels.push_back(paint(x, y));
  }
  return picture;
}

TEST(PictureBounds, ClearMarginsAreLeftOutWithAPixelToSpareForTheFilter) {
  // A 20 x 10 picture with an opaque block at columns 5..9, rows 2..3.
  const engine::PictureBounds figure = engine::MeasureBounds(PictureOf(20, 10, [](int x, int y) {
    return x >= 5 && x <= 9 && y >= 2 && y <= 3 ? Argb(255, 9, 9, 9) : 0u;
  }));
  EXPECT_FLOAT_EQ(figure.left, 4 / 20.0f);
  EXPECT_FLOAT_EQ(figure.right, 11 / 20.0f);
  EXPECT_FLOAT_EQ(figure.top, 1 / 10.0f);
  EXPECT_FLOAT_EQ(figure.bottom, 5 / 10.0f);
  // Touching the edges: the box stays inside the picture.
  const engine::PictureBounds full =
      engine::MeasureBounds(PictureOf(4, 4, [](int, int) { return Argb(1, 0, 0, 0); }));
  EXPECT_FLOAT_EQ(full.left, 0);
  EXPECT_FLOAT_EQ(full.top, 0);
  EXPECT_FLOAT_EQ(full.right, 1);
  EXPECT_FLOAT_EQ(full.bottom, 1);
  // A clear picture shows nothing anywhere.
  const engine::PictureBounds clear =
      engine::MeasureBounds(PictureOf(4, 4, [](int, int) { return 0u; }));
  EXPECT_EQ(clear.right - clear.left, 0);
}

class SdlDensityTest : public ::testing::Test {
 protected:
  void Open(int width, int height) {
    engine::Uninstall();
    folder_.Write("data/sprite.x", testsupport::kSpriteModel);
    backend_ = testsupport::InstallOffscreenSdl(width, height);
    ASSERT_NE(backend_, nullptr);
  }
  ~SdlDensityTest() override { engine::Uninstall(); }

  // The size of the texture the output got for `texture`.
  static std::pair<int, int> TextureSize(iHandle texture) {
    auto* picture = dynamic_cast<engine::SdlPicture*>(
        engine::CurrentWorld().textures().at(texture).picture.get());
    int width = 0, height = 0;
    if (picture == nullptr || picture->Texture() == nullptr) return {0, 0};
    SDL_QueryTexture(picture->Texture(), nullptr, nullptr, &width, &height);
    return {width, height};
  }

  testsupport::TempFolder folder_;
  engine::SdlBackend* backend_ = nullptr;
};

TEST_F(SdlDensityTest, TexturesMatchTheSizeTheOutputShowsThemAt) {
  // A picture as the game makes them (50 pixels a unit, a 3.2-unit figure)
  // and a full-screen one, left half red and right half blue.
  const auto figure = PngOf(160, 160, [](int, int) { return Rgba{0, 200, 0, 255}; });
  const auto screen = PngOf(1600, 1200, [](int x, int) {
    return x < 800 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
  });
  struct Case {
    int width, height, figureSide;
  };
  for (const Case c : {Case{800, 600, 80}, Case{1600, 1200, 160}, Case{400, 300, 40}}) {
    Open(c.width, c.height);
    const iHandle small =
        iTextureCreateFromMemory(figure.data(), static_cast<std::int32_t>(figure.size()), 0);
    const iHandle large =
        iTextureCreateFromMemory(screen.data(), static_cast<std::int32_t>(screen.size()), 0);
    EXPECT_EQ(TextureSize(small), std::make_pair(c.figureSide, c.figureSide)) << c.width;
    // The game still sees the pictures' stored sizes.
    const auto& textures = engine::CurrentWorld().textures();
    EXPECT_EQ(textures.at(small).picture->width, 160);
    EXPECT_EQ(textures.at(large).picture->width, 1600);
    EXPECT_EQ(textures.at(large).picture->height, 1200);

    const engine::FrameImage& frame = testsupport::PresentFullScreen(*backend_, large);
    EXPECT_EQ(frame.Pixel(c.width / 4, c.height / 2), (Rgba{255, 0, 0, 255})) << c.width;
    EXPECT_EQ(frame.Pixel(3 * c.width / 4, c.height / 2), (Rgba{0, 0, 255, 255})) << c.width;
    EXPECT_EQ(TextureSize(large),
              std::make_pair(1600 * c.figureSide / 160, 1200 * c.figureSide / 160))
        << c.width;
  }
}

TEST_F(SdlDensityTest, AFigureWithClearMarginsShowsWhereItsPixelsAre) {
  // 160 x 160 with a red block over the upper right quarter's middle
  // (pixels 100..139 across, 20..59 down); at scale 5 the picture covers 8
  // units, 25 pixels a unit: the block lies 1 to 3 units right of the
  // middle and 1 to 3 units up. Turned by a quarter turn anticlockwise, it
  // lies 1 to 3 units up and 1 to 3 units left.
  const auto block = PngOf(160, 160, [](int x, int y) {
    return x >= 100 && x < 140 && y >= 20 && y < 60 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 0};
  });
  Open(800, 600);
  const iHandle texture =
      iTextureCreateFromMemory(block.data(), static_cast<std::int32_t>(block.size()), 0);
  const iHandle sprite = iSpriteCreate("data\\sprite.x", 0);
  iSpriteTextureSet(sprite, texture);
  const Vector2 scale{5, 5};
  iSpriteScaleSet(sprite, &scale);
  iSpriteShow(sprite);
  const auto pixelAt = [this](float x, float y) {
    backend_->CaptureNextFrame();
    backend_->Present(engine::CurrentWorld());
    return backend_->capturedFrame().Pixel(static_cast<int>(400 + 25 * x),
                                           static_cast<int>(300 - 25 * y));
  };
  const Rgba red{255, 0, 0, 255}, black{0, 0, 0, 255};
  struct Case {
    float degrees, x, y;
    Rgba seen;
  };
  const Case cases[] = {
      {0, 2, 2, red},      {0, 1.2f, 2.8f, red}, {0, 2.8f, 1.2f, red},
      {0, 0.5f, 2, black}, {0, 3.5f, 2, black},  {0, 2, 0.5f, black},
      {90, -2, 2, red},    {90, 2, 2, black},    {90, -2, 3.5f, black},
  };
  for (const Case& c : cases) {
    iSpriteOrientationSet(sprite, c.degrees);
    EXPECT_EQ(pixelAt(c.x, c.y), c.seen) << c.degrees << " at " << c.x << ", " << c.y;
  }
}

TEST_F(SdlDensityTest, PicturesThatAreNoPicturesMakeNoTexture) {
  Open(800, 600);
  const std::vector<std::uint8_t> notAPicture{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  EXPECT_EQ(iTextureCreateFromMemory(notAPicture.data(),
                                     static_cast<std::int32_t>(notAPicture.size()), 0),
            0);
}

}  // namespace
