// One offscreen SDL frame, read back pixel by pixel: sizes, order, opacity,
// the letterbox, text and particles as the player sees them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

#include "engine/engine.h"
#include "engine/font_file.h"
#include "engine/host.h"
#include "engine/sdl_backend.h"
#include "support/headless_world.h"
#include "support/offscreen_sdl.h"
#include "support/png_bytes.h"

namespace {

using testsupport::PngOf;

using Rgba = std::array<std::uint8_t, 4>;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

std::vector<std::uint8_t> PlainPng(Rgba colour) {
  return PngOf(8, 8, [colour](int, int) { return colour; });
}

class SdlFrameTest : public ::testing::Test {
 protected:
  // 10 pixels per screen unit: the sprite area is 320 x 240.
  void Open(int width = 320, int height = 240) {
    folder_.Write("data/sprite.x", testsupport::kSpriteModel);
    backend_ = testsupport::InstallOffscreenSdl(width, height);
    ASSERT_NE(backend_, nullptr);
  }
  void SetUp() override { Open(); }
  ~SdlFrameTest() override { engine::Uninstall(); }

  // The game's camera: at (0, 0, -10) with a 45 degree view, so that the
  // particle plane z = 0 shows the sprite area.
  void UseGameCamera() {
    const iHandle camera = iCameraCreate(0, 0, 1, 1);
    const Vector place{0, 0, -10};
    iCameraLocationSet(camera, &place);
    iCameraFovSet(camera, 45);
  }

  iHandle Texture(const std::vector<std::uint8_t>& png) {
    return iTextureCreateFromMemory(png.data(), static_cast<std::int32_t>(png.size()), 0);
  }
  iHandle Sprite(iHandle texture, Vector2 place, Vector2 scale, int group = 0) {
    const iHandle sprite = iSpriteCreate("data\\sprite.x", 0);
    iSpriteTextureSet(sprite, texture);
    iSpriteLocationSet(sprite, &place);
    iSpriteScaleSet(sprite, &scale);
    iSpritePrioritySet(sprite, group);
    iSpriteShow(sprite);
    return sprite;
  }
  const engine::FrameImage& Frame() {
    backend_->CaptureNextFrame();
    backend_->Present(engine::CurrentWorld());
    return backend_->capturedFrame();
  }
  // The pixel at a place in screen units on a 320 x 240 output.
  static Rgba At(const engine::FrameImage& frame, float x, float y) {
    return frame.Pixel(static_cast<int>(std::floor(160 + 10 * x)),
                       static_cast<int>(std::floor(120 - 10 * y)));
  }

  testsupport::TempFolder folder_;
  engine::SdlBackend* backend_ = nullptr;
};

TEST_F(SdlFrameTest, ScaleTwentyByFifteenFillsTheWholeScreen) {
  Sprite(Texture(PlainPng(kWhite)), {0, 0}, {20, 15});
  const auto& frame = Frame();
  ASSERT_EQ(frame.width, 320);
  ASSERT_EQ(frame.height, 240);
  for (const auto& [x, y] : {std::pair{0, 0}, {319, 0}, {0, 239}, {319, 239}, {160, 120}}) {
    EXPECT_EQ(frame.Pixel(x, y), kWhite) << x << "," << y;
  }
}

TEST_F(SdlFrameTest, ASpriteCoversOnePointSixUnitsPerScaleAroundItsPlace) {
  struct Case {
    Vector2 place, scale;
  };
  // Probes half a unit inside and outside each edge.
  for (const Case& c : {Case{{0, 0}, {5, 5}}, Case{{-10, 6}, {2, 3}}, Case{{7, -4}, {10, 2}}}) {
    engine::Uninstall();
    Open();
    Sprite(Texture(PlainPng(kRed)), c.place, c.scale);
    const auto& frame = Frame();
    const float halfW = 0.8f * c.scale.x, halfH = 0.8f * c.scale.y;
    for (const float inset : {0.5f, -0.5f}) {
      const Rgba expected = inset > 0 ? kRed : kBlack;
      EXPECT_EQ(At(frame, c.place.x - halfW + inset, c.place.y), expected) << c.place.x;
      EXPECT_EQ(At(frame, c.place.x + halfW - inset, c.place.y), expected) << c.place.x;
      EXPECT_EQ(At(frame, c.place.x, c.place.y - halfH + inset), expected) << c.place.y;
      EXPECT_EQ(At(frame, c.place.x, c.place.y + halfH - inset), expected) << c.place.y;
    }
  }
}

TEST_F(SdlFrameTest, OrientationTurnsASpriteAnticlockwiseInDegrees) {
  // Left half red, right half blue: a bar 16 by 4 units.
  const auto png = PngOf(16, 4, [](int x, int) { return x < 8 ? kRed : kBlue; });
  struct Case {
    float degrees;
    Vector2 blueEnd;
  };
  for (const Case& c : {Case{0, {6, 0}}, Case{90, {0, 6}}, Case{180, {-6, 0}}, Case{270, {0, -6}},
                        Case{45, {4.2f, 4.2f}}, Case{-90, {0, -6}}}) {
    engine::Uninstall();
    Open();
    const iHandle sprite = Sprite(Texture(png), {0, 0}, {10, 2.5f});
    iSpriteOrientationSet(sprite, c.degrees);
    const auto& frame = Frame();
    EXPECT_EQ(At(frame, c.blueEnd.x, c.blueEnd.y), kBlue) << c.degrees;
    EXPECT_EQ(At(frame, -c.blueEnd.x, -c.blueEnd.y), kRed) << c.degrees;
    // Nothing lies across the bar.
    EXPECT_EQ(At(frame, c.blueEnd.y, -c.blueEnd.x), kBlack) << c.degrees;
  }
}

TEST_F(SdlFrameTest, GroupTwoIsAtTheBackThenZeroThenOneEachInCreationOrder) {
  // Created front group first, so that creation order alone would be wrong.
  Sprite(Texture(PlainPng(kGreen)), {-4, 0}, {5, 5}, 1);
  Sprite(Texture(PlainPng(kRed)), {0, 0}, {5, 5}, 2);
  Sprite(Texture(PlainPng(kBlue)), {4, 0}, {5, 5}, 0);
  // Within group 0 the later sprite covers the earlier one.
  Sprite(Texture(PlainPng(kWhite)), {0, 8}, {5, 2}, 0);
  Sprite(Texture(PlainPng(kRed)), {2, 8}, {5, 2}, 0);
  const auto& frame = Frame();
  EXPECT_EQ(At(frame, -2, 0), kGreen);  // green over red and blue
  EXPECT_EQ(At(frame, 2, 0), kBlue);    // blue over red
  EXPECT_EQ(At(frame, -3.5f, 0.5f), kGreen);
  EXPECT_EQ(At(frame, 6, 0), kBlue);
  EXPECT_EQ(At(frame, 1, 8), kRed);
  EXPECT_EQ(At(frame, -3, 8), kWhite);
}

TEST_F(SdlFrameTest, ColourTintsAndOpacityLetsTheBackShowThrough) {
  Sprite(Texture(PlainPng(kWhite)), {0, 0}, {20, 15}, 2);
  const iHandle tinted = Sprite(Texture(PlainPng(kWhite)), {-8, 0}, {5, 5});
  iSpriteColorSet(tinted, 1, 1, 0, 1);
  const iHandle half = Sprite(Texture(PlainPng(kBlue)), {8, 0}, {5, 5});
  iSpriteColorSet(half, 1, 1, 1, 0.5f);
  const iHandle invisible = Sprite(Texture(PlainPng(kBlack)), {0, 8}, {3, 3});
  iSpriteColorSet(invisible, 1, 1, 1, 0);
  const auto& frame = Frame();
  EXPECT_EQ(At(frame, -8, 0), (Rgba{255, 255, 0, 255}));
  const Rgba mixed = At(frame, 8, 0);
  EXPECT_NEAR(mixed[0], 128, 3);
  EXPECT_NEAR(mixed[1], 128, 3);
  EXPECT_EQ(mixed[2], 255);
  EXPECT_EQ(At(frame, 0, 8), kWhite);
}

TEST_F(SdlFrameTest, HiddenSpritesAndSpritesWithoutAPictureShowNothing) {
  const iHandle texture = Texture(PlainPng(kWhite));
  const iHandle hidden = Sprite(texture, {-8, 0}, {5, 5});
  iSpriteHide(hidden);
  const iHandle swapped = Sprite(texture, {8, 0}, {5, 5});
  iSpriteTextureSwap(swapped, texture);  // swapping in what it shows leaves nothing
  const auto& frame = Frame();
  EXPECT_EQ(At(frame, -8, 0), kBlack);
  EXPECT_EQ(At(frame, 8, 0), kBlack);
}

TEST_F(SdlFrameTest, ASingleSpriteRenderShowsThatSpriteAlone) {
  const iHandle loading = Sprite(Texture(PlainPng(kGreen)), {0, 0}, {20, 15}, 1);
  Sprite(Texture(PlainPng(kRed)), {0, 0}, {3, 3}, 1);
  iSpriteHide(loading);  // drawn even while hidden
  backend_->CaptureNextFrame();
  iSpriteRender(loading, -1);
  EXPECT_EQ(backend_->capturedFrame().Pixel(160, 120), kGreen);
}

TEST_F(SdlFrameTest, AWideOutputKeepsTheSpriteAreaFourByThreeBetweenBlackBars) {
  engine::Uninstall();
  Open(480, 240);  // 320 x 240 in the middle, 80 pixels of bar each side
  Sprite(Texture(PlainPng(kWhite)), {0, 0}, {20, 15});
  Sprite(Texture(PlainPng(kRed)), {-16, 0}, {5, 5});  // half of it lies on a bar
  const auto& frame = Frame();
  EXPECT_EQ(frame.Pixel(79, 120), kBlack);
  EXPECT_EQ(frame.Pixel(80, 10), kWhite);
  EXPECT_EQ(frame.Pixel(82, 120), kRed);
  EXPECT_EQ(frame.Pixel(399, 10), kWhite);
  EXPECT_EQ(frame.Pixel(400, 120), kBlack);
  EXPECT_EQ(frame.Pixel(60, 120), kBlack);
}

TEST_F(SdlFrameTest, PrintsShowTheirGlyphsInTheirColourAtTheirPlace) {
  // One glyph 'A': a solid block, 50 atlas pixels tall, 30 wide.
  engine::FontFile font;
  font.capHeight = 50;
  font.atlasPng = PngOf(64, 64, [](int x, int y) { return x < 30 && y < 50 ? kWhite : Rgba{}; });
  font.glyphs['A'] = {true, 0, 0, 30, 50, 0, 50, 30};
  folder_.Write("data/_font/Test.wid", engine::WriteFontFile(font));
  const iHandle handle = iFontCreate("data\\_font\\Test.wid", 0);
  ASSERT_NE(handle, 0);
  iPrintColorSet(0, 1, 0, 1);
  const Vector2 place{-5, -7}, size{2, 2};  // a capital 4 units tall, 2.4 wide
  iPrint("A", &place, &size, 0.1f, handle);
  const auto& frame = Frame();
  EXPECT_EQ(At(frame, -4, -7), kGreen);
  EXPECT_EQ(At(frame, -3, -5.5f), kGreen);
  EXPECT_EQ(At(frame, -5.5f, -7), kBlack);
  EXPECT_EQ(At(frame, -2.2f, -7), kBlack);
  EXPECT_EQ(At(frame, -4, -4.5f), kBlack);
}

TEST_F(SdlFrameTest, ShownParticlesGlowAtTheirPlaceThroughTheCamera) {
  UseGameCamera();
  const iHandle system = iParticleCreate("data\\particle_clot.dds", 100);
  iParticleRenderModeSet(system, 1);
  const Vector yellow{1, 1, 0};
  iParticleColorSet(system, &yellow, &yellow);
  const iHandle emitter = iParticleEmitterCreate(system);
  // Screen place (8, 4) in world units.
  const Vector place{8 * 5.5f / 16, 4 * 5.5f / 16, 0};
  iParticleEmitterLocationSet(emitter, &place);
  const Vector2 scale{6, 6};
  iParticleEmitterScaleSet(emitter, &scale, &scale);
  iParticleEmitterEmit(emitter, 20, 1);

  const Rgba hidden = At(Frame(), 8, 4);
  EXPECT_EQ(hidden, kBlack);
  iParticleShow(system);
  const Rgba lit = At(Frame(), 8, 4);
  EXPECT_GT(lit[0], 100);
  EXPECT_GT(lit[1], 100);
  EXPECT_LT(lit[2], 40);
  EXPECT_EQ(At(Frame(), -8, -4), kBlack);
}

TEST_F(SdlFrameTest, AFreshPuffOfDustSpreadsPastTheHerosBoots) {
  UseGameCamera();
  // The landing dust: white, render mode 0, particles of scale 1, at the
  // hero's feet (here the middle of the screen).
  const iHandle system = iParticleCreate("data\\particle_clot.dds", 50);
  iParticleRenderModeSet(system, 0);
  const Vector white{1, 1, 1};
  iParticleColorSet(system, &white, &white);
  const iHandle emitter = iParticleEmitterCreate(system);
  const Vector feet{0, 0, 0};
  iParticleEmitterLocationSet(emitter, &feet);
  const Vector2 scale{1, 1};
  iParticleEmitterScaleSet(emitter, &scale, &scale);
  iParticleEmitterEmit(emitter, 10, 1);
  iParticleShow(system);

  const engine::FrameImage& frame = Frame();
  // The hero's boots span about half a unit either side of his middle: a
  // puff only as wide as them would stay hidden behind his legs.
  for (const float side : {-0.45f, 0.45f}) {
    const Rgba dust = At(frame, side, 0);
    EXPECT_GT(dust[0], 40) << "at x = " << side;
  }
  EXPECT_EQ(At(frame, 3, 0), kBlack);
}

// Glows of the opening swirl's kind (render mode 1, green fading to blue):
// `count` of them thrown from each place, given in screen units.
// Glows as the swirl makes them: `count` on each of `places`, emitted place
// after place or (`inTurns`) one on each place in turn, green turning blue,
// each colour at `brightness`.
iHandle EmitGlows(float scale, const std::vector<Vector2>& places, int count,
                  bool inTurns = false, float brightness = 0.5f) {
  const iHandle system = iParticleCreate("data\\particle_clot.dds", 2000);
  iParticleRenderModeSet(system, 1);
  const Vector green{0, brightness, 0}, blue{0, 0, brightness};
  iParticleColorSet(system, &green, &blue);
  iParticleLifeTimeSet(system, 3.5f);
  const iHandle emitter = iParticleEmitterCreate(system);
  const Vector2 size{scale, scale};
  iParticleEmitterScaleSet(emitter, &size, &size);
  const auto emit = [&](const Vector2& place, int glows) {
    const Vector world{place.x * 5.5f / 16, place.y * 5.5f / 16, 0};
    iParticleEmitterLocationSet(emitter, &world);
    iParticleEmitterEmit(emitter, glows, 1);
  };
  for (int turn = 0; inTurns && turn < count; ++turn) {
    for (const Vector2& place : places) emit(place, 1);
  }
  for (const Vector2& place : places) {
    if (!inTurns) emit(place, count);
  }
  iParticleShow(system);
  return system;
}

// The green light in a frame: its sum, the pixels lit brightly, and the box
// around every pixel with any green.
struct GreenLight {
  long long sum = 0;
  int bright = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

GreenLight GreenIn(const engine::FrameImage& frame) {
  GreenLight light;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const int green = frame.Pixel(x, y)[1];
      if (green == 0) continue;
      light.sum += green;
      light.bright += green > 128 ? 1 : 0;
      light.left = std::min(light.left, x);
      light.top = std::min(light.top, y);
      light.right = std::max(light.right, x);
      light.bottom = std::max(light.bottom, y);
    }
  }
  return light;
}

// The pixels of two frames of one size that differ, outside a box.
int PixelsApartOutside(const engine::FrameImage& a, const engine::FrameImage& b,
                       const GreenLight& box, int margin) {
  int apart = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const bool inside = x >= box.left - margin && x <= box.right + margin &&
                          y >= box.top - margin && y <= box.bottom + margin;
      if (!inside && a.Pixel(x, y) != b.Pixel(x, y)) ++apart;
    }
  }
  return apart;
}

// Large glows stacked on a small area are summed in a layer of half the size
// and added to the frame in one piece; where a hundred stand on each spot,
// only some are drawn, each brighter. The player must see what drawing each
// glow onto the frame shows: the same light at the same places (the edges
// of the full-green areas may move by a pixel or two), nothing on the bars, and the
// rest of the frame untouched.
TEST_F(SdlFrameTest, GlowsSummedAtHalfSizeLookLikeGlowsDrawnOneByOne) {
  struct Case {
    const char* name;
    int width, height;
    float scale;  // 6 is the swirl's
    std::vector<Vector2> places;
    bool sharp;  // small glows are drawn straight onto the frame: no change at all
    bool inTurns = false;
    float brightness = 0.5f;
  };
  const Case cases[] = {
      {"swirl", 800, 600, 6, {{-6, 3}, {-4, 4}, {-2, 4.5f}}, false},
      {"swirl on a wide output, half on the bar", 1000, 600, 6, {{-15.5f, 0}, {-14, 1}}, false},
      {"full screen", 1600, 1200, 6, {{5, -5}, {6, -3}}, false},
      {"sparks", 800, 600, 0.4f, {{2, 2}, {2.1f, 2}}, true},
      // Which glows are left out must not follow the order they came in.
      {"four places taking turns", 800, 600, 6, {{-6, 0}, {-2, 0}, {2, 0}, {6, 0}}, false, true},
      // Glows as bright as a colour goes cannot stand for more.
      {"full brightness", 800, 600, 6, {{-6, 3}, {-2, 4.5f}}, false, false, 1},
  };
  const Rgba backdrop{0, 0, 128, 255};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Uninstall();
    Open(c.width, c.height);
    UseGameCamera();
    Sprite(Texture(PlainPng(backdrop)), {0, 0}, {20, 15}, 2);
    EmitGlows(c.scale, c.places, 100, c.inTurns, c.brightness);
    backend_->SetGlowLayer(false);
    const engine::FrameImage oneByOne = Frame();
    backend_->SetGlowLayer(true);
    const engine::FrameImage summed = Frame();
    ASSERT_EQ(summed.width, c.width);
    const GreenLight drawn = GreenIn(oneByOne);
    const GreenLight layered = GreenIn(summed);
    ASSERT_GT(drawn.bright, 0);
    if (c.sharp) {
      EXPECT_EQ(PixelsApartOutside(summed, oneByOne, {}, 0), 0);
      continue;
    }
    // The layer is in use: its sums, made at half the size, are not the same
    // to the pixel.
    EXPECT_GT(PixelsApartOutside(summed, oneByOne, {}, 0), 0);
    EXPECT_NEAR(static_cast<double>(layered.sum), static_cast<double>(drawn.sum),
                0.05 * static_cast<double>(drawn.sum));
    // Every blend rounds to the frame's steps, and half the glows lose half
    // as much to rounding: the faint rims of glows drawn one in two come out
    // a little brighter.
    EXPECT_NEAR(layered.bright, drawn.bright, drawn.bright / 16);
    // The faintest edge spreads by up to a pixel of the layer.
    EXPECT_NEAR(layered.left, drawn.left, 3);
    EXPECT_NEAR(layered.top, drawn.top, 3);
    EXPECT_NEAR(layered.right, drawn.right, 3);
    EXPECT_NEAR(layered.bottom, drawn.bottom, 3);
    EXPECT_EQ(PixelsApartOutside(summed, oneByOne, drawn, 3), 0);
    const int bar = (c.width - c.height * 4 / 3) / 2;
    for (int y = 0; y < c.height && bar > 0; y += 7) {
      EXPECT_EQ(summed.Pixel(bar - 1, y), oneByOne.Pixel(bar - 1, y)) << y;
    }
  }
}

// The layer keeps what earlier frames summed in it: glows that have moved
// (here partly over where they were) must show nothing of their old places.
TEST_F(SdlFrameTest, GlowsThatHaveMovedLeaveNothingBehind) {
  engine::Uninstall();
  Open(800, 600);
  UseGameCamera();
  Sprite(Texture(PlainPng({0, 0, 128, 255})), {0, 0}, {20, 15}, 2);
  const iHandle first = EmitGlows(6, {{-4, 0}, {-2, 0}, {0, 0}}, 100);
  ASSERT_GT(GreenIn(Frame()).bright, 500);
  iParticleDestroy(first);
  EmitGlows(6, {{1, 0}, {3, 0}}, 100);
  const engine::FrameImage moved = Frame();
  backend_->SetGlowLayer(false);
  const engine::FrameImage oneByOne = Frame();
  const GreenLight drawn = GreenIn(oneByOne);
  const GreenLight layered = GreenIn(moved);
  EXPECT_NEAR(static_cast<double>(layered.sum), static_cast<double>(drawn.sum),
              0.05 * static_cast<double>(drawn.sum));
  EXPECT_NEAR(layered.left, drawn.left, 3);
  EXPECT_EQ(PixelsApartOutside(moved, oneByOne, drawn, 3), 0);
}

TEST(SdlBackendTest, PicturesAreDecodedByTheirBytesAndAnythingElseIsRefused) {
  testsupport::TempFolder folder;
  engine::SdlOptions options;
  options.video = engine::SdlOptions::Video::kOffscreen;
  options.sound = engine::SdlOptions::Sound::kSilent;
  std::string error;
  auto backend = engine::CreateSdlBackend(options, &error);
  ASSERT_NE(backend, nullptr) << error;
  EXPECT_EQ(backend->rendererName(), "software");
  const auto png = PngOf(12, 7, [](int, int) { return kRed; });
  const auto picture = backend->DecodePicture(png.data(), png.size());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 12);
  EXPECT_EQ(picture->height, 7);
  // The same small picture twice is one texture (every particle system loads
  // the same particle picture); another picture is not.
  EXPECT_EQ(backend->DecodePicture(png.data(), png.size()), picture);
  const auto blue = PngOf(12, 7, [](int, int) { return kBlue; });
  EXPECT_NE(backend->DecodePicture(blue.data(), blue.size()), picture);
  const std::vector<std::uint8_t> text = {'D', 'D', 'S', ' ', 1, 2, 3, 4};
  EXPECT_EQ(backend->DecodePicture(text.data(), text.size()), nullptr);
  const std::vector<std::uint8_t> cut(png.begin(), png.begin() + 40);
  EXPECT_EQ(backend->DecodePicture(cut.data(), cut.size()), nullptr);
}

// The window is refused, with one line naming the display asked for, both
// when no display is named and when the one named cannot be opened: SDL
// would otherwise fall back to drawing into memory, invisibly.
TEST(SdlBackendTest, WithoutADisplayTheWindowIsRefusedWithOneClearLine) {
  struct Case {
    const char* display;  // null: unset
    const char* driver;   // SDL_VIDEODRIVER, null: unset
    const char* named;    // in the message
  };
  const Case cases[] = {
      {nullptr, nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {":7391", nullptr, "DISPLAY=:7391"},
      {nullptr, "offscreen", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {nullptr, "dummy", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
  };
  const auto saved = [](const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto put = [](const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  };
  const auto display = saved("DISPLAY"), wayland = saved("WAYLAND_DISPLAY"),
             driver = saved("SDL_VIDEODRIVER");
  for (const Case& c : cases) {
    put("DISPLAY", c.display ? std::optional<std::string>(c.display) : std::nullopt);
    put("SDL_VIDEODRIVER", c.driver ? std::optional<std::string>(c.driver) : std::nullopt);
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    auto backend = engine::CreateSdlBackend(engine::SdlOptions{}, &error);
    EXPECT_EQ(backend, nullptr) << c.named;
    EXPECT_NE(error.find("needs a graphical display"), std::string::npos) << error;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  put("DISPLAY", display);
  put("WAYLAND_DISPLAY", wayland);
  put("SDL_VIDEODRIVER", driver);
}

}  // namespace
