// Pictures decoded ahead on the worker thread: they look as pictures made on
// the spot, the worker waits for a presented frame before it starts, and a
// picture wanted early is decoded by whoever wants it.
#include "engine/picture_loader.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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
using Bytes = std::vector<std::uint8_t>;

// A figure with a see-through margin and two colours, so that halving and
// the measured bounds both show.
Bytes Figure() {
  return PngOf(160, 120, [](int x, int y) {
    if (x < 20 || y < 10) return Rgba{0, 0, 0, 0};
    return x < 90 ? Rgba{220, 30, 30, 255} : Rgba{30, 30, 220, 200};
  });
}

std::shared_ptr<const Bytes> Shared(const Bytes& bytes) {
  return std::make_shared<const Bytes>(bytes);
}

void ExpectSamePixels(const engine::DecodedPicture& seen, const engine::DecodedPicture& wanted) {
  ASSERT_TRUE(seen.ok);
  EXPECT_EQ(seen.width, wanted.width);
  EXPECT_EQ(seen.height, wanted.height);
  EXPECT_EQ(seen.pixels.width, wanted.pixels.width);
  EXPECT_EQ(seen.pixels.height, wanted.pixels.height);
  EXPECT_TRUE(seen.pixels.pixels == wanted.pixels.pixels);
  EXPECT_FLOAT_EQ(seen.bounds.left, wanted.bounds.left);
  EXPECT_FLOAT_EQ(seen.bounds.top, wanted.bounds.top);
}

// Presents frames (the worker's turns) until `done` says so, or gives up
// after a few seconds.
template <typename Done>
bool PresentUntil(engine::PictureLoader& loader, Done done) {
  for (int turn = 0; turn < 500; ++turn) {
    if (done()) return true;
    loader.FramePresented();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

TEST(PictureLoaderTest, TheWorkerStartsOnlyAfterAFrameAndDecodesAsOnTheSpot) {
  const Bytes figure = Figure();
  const engine::DecodedPicture onTheSpot = engine::DecodePicturePixels(figure, 1);
  ASSERT_TRUE(onTheSpot.ok);
  EXPECT_EQ(onTheSpot.pixels.width, 80);

  engine::PictureLoader loader(2);
  const auto job = loader.Add(Shared(figure), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(loader.Done(*job)) << "the worker began before a frame was presented";
  ASSERT_TRUE(PresentUntil(loader, [&] { return loader.Done(*job); }));
  ExpectSamePixels(loader.Take(*job), onTheSpot);
  // Taken once: the pixels went to their texture.
  EXPECT_FALSE(loader.Take(*job).ok);
}

TEST(PictureLoaderTest, APictureWantedBeforeTheWorkerGotToItIsDecodedAtOnce) {
  const Bytes figure = Figure();
  engine::PictureLoader loader(2);
  const auto job = loader.Add(Shared(figure), 0);
  ExpectSamePixels(loader.Take(*job), engine::DecodePicturePixels(figure, 0));
  // The worker, turned loose afterwards, leaves it alone.
  loader.FramePresented();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(loader.Done(*job));
}

TEST(PictureLoaderTest, ManyPicturesAreAllDecodedInTurnAndDamagedOnesAreNotOk) {
  const Bytes figure = Figure();
  Bytes damaged = figure;
  damaged.resize(60);  // the header is whole, the pixels are not there
  engine::PictureLoader loader(2);
  std::vector<std::shared_ptr<engine::PictureLoader::Job>> jobs;
  for (int k = 0; k < 12; ++k) jobs.push_back(loader.Add(Shared(k % 4 == 3 ? damaged : figure), 1));
  ASSERT_TRUE(PresentUntil(loader, [&] {
    return std::all_of(jobs.begin(), jobs.end(),
                       [&](const auto& job) { return loader.Done(*job); });
  }));
  for (std::size_t k = 0; k < jobs.size(); ++k) {
    EXPECT_EQ(loader.Take(*jobs[k]).ok, k % 4 != 3) << k;
  }
}

class DecodeAheadTest : public ::testing::Test {
 protected:
  ~DecodeAheadTest() override { engine::Uninstall(); }

  // A fresh 400 x 300 offscreen backend that decodes pictures ahead or on
  // the spot; null with a test failure when it cannot open.
  engine::SdlBackend* Open(bool decodeAhead) {
    engine::Uninstall();
    folder_.Write("data/sprite.x", testsupport::kSpriteModel);
    return testsupport::InstallOffscreenSdl(400, 300, engine::SdlOptions::Sound::kSilent,
                                            decodeAhead);
  }

  static engine::SdlPicture* PictureOf(iHandle texture) {
    return dynamic_cast<engine::SdlPicture*>(
        engine::CurrentWorld().textures().at(texture).picture.get());
  }

  // A frame showing `bytes` over the whole output, as a backend that decodes
  // pictures ahead or one that decodes them on the spot draws it.
  engine::FrameImage FrameOf(const Bytes& bytes, bool decodeAhead) {
    engine::SdlBackend* backend = Open(decodeAhead);
    if (backend == nullptr) return {};
    const iHandle texture =
        iTextureCreateFromMemory(bytes.data(), static_cast<std::int32_t>(bytes.size()), 0);
    EXPECT_NE(texture, 0);
    // The stored size is known at once, decoded or not.
    EXPECT_EQ(engine::CurrentWorld().textures().at(texture).picture->width, 160);
    EXPECT_EQ(engine::CurrentWorld().textures().at(texture).picture->height, 120);
    return testsupport::PresentFullScreen(*backend, texture);
  }

  testsupport::TempFolder folder_;
};

TEST_F(DecodeAheadTest, APictureDrawnBeforeTheWorkerHasItLooksAsOneMadeOnTheSpot) {
  const Bytes figure = Figure();
  const engine::FrameImage onTheSpot = FrameOf(figure, false);
  const engine::FrameImage ahead = FrameOf(figure, true);
  ASSERT_EQ(ahead.width, 400);
  EXPECT_TRUE(ahead.rgba == onTheSpot.rgba);
  EXPECT_EQ(ahead.Pixel(100, 150), (Rgba{220, 30, 30, 255}));
}

TEST_F(DecodeAheadTest, PicturesNotYetShownBecomeTexturesBetweenFrames) {
  engine::SdlBackend* backend = Open(true);
  ASSERT_NE(backend, nullptr);
  const Bytes figure = Figure();
  const iHandle texture =
      iTextureCreateFromMemory(figure.data(), static_cast<std::int32_t>(figure.size()), 0);
  engine::SdlPicture* picture = PictureOf(texture);
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->DecodingAhead());
  for (int frame = 0; frame < 500 && picture->DecodingAhead(); ++frame) {
    backend->Present(engine::CurrentWorld());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(picture->DecodingAhead());
  // Its texture, at the output's density, measured where it shows anything.
  int width = 0, height = 0;
  ASSERT_NE(picture->Texture(), nullptr);
  SDL_QueryTexture(picture->Texture(), nullptr, nullptr, &width, &height);
  EXPECT_EQ(width, 40);
  EXPECT_EQ(height, 30);
  EXPECT_GT(picture->bounds().left, 0.05f);
}

// Making a full-screen texture can cost a whole frame: such a picture, once
// decoded, waits for the screen or the level that first shows it.
TEST_F(DecodeAheadTest, AFullScreenPictureBecomesATextureOnlyWhenFirstDrawn) {
  engine::SdlBackend* backend = Open(true);
  ASSERT_NE(backend, nullptr);
  const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  const Bytes screen = PngOf(1600, 1200, [&](int x, int) { return x < 800 ? red : blue; });
  const iHandle texture =
      iTextureCreateFromMemory(screen.data(), static_cast<std::int32_t>(screen.size()), 0);
  engine::SdlPicture* picture = PictureOf(texture);
  ASSERT_NE(picture, nullptr);
  for (int frame = 0; frame < 500 && !picture->ReadyAhead(); ++frame) {
    backend->Present(engine::CurrentWorld());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(picture->ReadyAhead());
  for (int frame = 0; frame < 5; ++frame) backend->Present(engine::CurrentWorld());
  EXPECT_TRUE(picture->DecodingAhead()) << "made into a texture before it was shown";
  const engine::FrameImage& shown = testsupport::PresentFullScreen(*backend, texture);
  EXPECT_FALSE(picture->DecodingAhead());
  EXPECT_EQ(shown.Pixel(100, 150), red);
  EXPECT_EQ(shown.Pixel(300, 150), blue);
}

TEST_F(DecodeAheadTest, APreparedPictureIsReadyBeforeItsFirstTextureIsMade) {
  engine::SdlBackend* backend = Open(true);
  ASSERT_NE(backend, nullptr);
  const Bytes figure = Figure();
  iTexturePrepareFromMemory(figure.data(), static_cast<std::int32_t>(figure.size()), 5);
  for (int frame = 0; frame < 100; ++frame) {
    backend->Present(engine::CurrentWorld());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const iHandle texture =
      iTextureCreateFromMemory(figure.data(), static_cast<std::int32_t>(figure.size()), 5);
  engine::SdlPicture* picture = PictureOf(texture);
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->DecodingAhead());
  EXPECT_NE(picture->Texture(), nullptr);
}

TEST_F(DecodeAheadTest, ADamagedPictureShowsNothingInsteadOfFailing) {
  Bytes damaged = Figure();
  damaged.resize(60);
  const engine::FrameImage frame = FrameOf(damaged, true);
  ASSERT_EQ(frame.width, 400);
  EXPECT_EQ(frame.Pixel(100, 150), (Rgba{0, 0, 0, 255}));
}

}  // namespace
