// The character packs hold every picture the game asks for, at 50 pixels per
// sprite unit, with feet on the ground line of the contact box.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "art_toolkit/pack_file.h"
#include "art_toolkit/png_bytes.h"
#include "engine/headless_backend.h"
#include "engine/world.h"

namespace {

constexpr double kPixelsPerUnit = 50;
constexpr double kPixelsPerScale = 1.6 * kPixelsPerUnit;
constexpr double kNoGround = -1;

art::Bytes ReadPackFile(const std::string& name) {
  std::ifstream in(std::string(TOLVENYX_GAME_DIR) + "/data/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A run of pictures shown at one sprite scale.
struct ScaleRun {
  int first, count;
  double shownScale;
};

struct PackCase {
  const char* file;
  int entries;
  std::vector<ScaleRun> runs;  // covering every entry
  // Walk (or flight) pictures: where the feet must rest, in units below the
  // sprite's place, and how many pictures per direction (direction 0 first).
  double feetBelowPlace;
  int walkFrames;
};

// Scales from the enemy table: the kangaroo leaps and bites at 3.75, the
// mouse bites at 3.75, Toothy walks at 2.5 and leaps and bites at 3.2; the
// first take-off picture still shows at the walking scale.
const PackCase kPacks[] = {
    {"Cosmonaut.dat", 48, {{0, 48, 3.2}}, 1.6, 8},
    {"Cangoroo.dat",
     44,
     {{0, 12, 3.2},
      {12, 1, 3.2},
      {13, 4, 3.75},
      {17, 1, 3.2},
      {18, 4, 3.75},
      {22, 12, 3.75},
      {34, 10, 3.2}},
     1.7,
     6},
    {"Mouse.dat", 48, {{0, 18, 3.2}, {18, 10, 3.75}, {28, 20, 3.2}}, 1.6, 4},
    {"Blue.dat", 46, {{0, 46, 3.2}}, 1.1, 5},
    {"Toothy.dat",
     40,
     {{0, 8, 2.5},
      {8, 1, 2.5},
      {9, 4, 3.2},
      {13, 1, 2.5},
      {14, 4, 3.2},
      {18, 10, 3.2},
      {28, 12, 2.5}},
     1.6,
     4},
    // The raven flies: no ground, but direction 0 is still the mirror.
    {"Raven.dat", 12, {{0, 12, 3.2}}, kNoGround, 6},
    {"Banka.dat", 7, {{0, 7, 1.6}}, kNoGround, 0},
};

class CharacterPack : public ::testing::TestWithParam<PackCase> {};

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

int Alpha(cairo_surface_t* s, int x, int y) {
  const unsigned char* row =
      cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  return row[4 * x + 3];
}

// The lowest pixel row with a visible pixel.
int LowestInkRow(cairo_surface_t* s) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      if (Alpha(s, x, y) > 128) return y;
    }
  }
  return -1;
}

TEST_P(CharacterPack, HoldsEveryPictureAtItsShownSize) {
  const PackCase& pack = GetParam();
  const art::Bytes bytes = ReadPackFile(pack.file);
  const auto pictures = art::SplitPack(bytes);
  ASSERT_TRUE(pictures.has_value()) << pack.file;
  ASSERT_EQ(static_cast<int>(pictures->size()), pack.entries);
  engine::HeadlessBackend backend;
  engine::World world(backend);
  for (const ScaleRun& run : pack.runs) {
    const int side = static_cast<int>(std::lround(run.shownScale * kPixelsPerScale));
    for (int e = run.first; e < run.first + run.count; ++e) {
      const art::Bytes& picture = (*pictures)[e];
      const iHandle texture = world.TextureCreateFromMemory(
          picture.data(), static_cast<std::int32_t>(picture.size()), 0);
      ASSERT_NE(texture, 0) << pack.file << " entry " << e;
      EXPECT_EQ(world.textures().at(texture).picture->width, side) << pack.file << " entry " << e;
      EXPECT_EQ(world.textures().at(texture).picture->height, side) << pack.file << " entry " << e;
    }
  }
}

TEST_P(CharacterPack, WalkingFeetRestOnTheGroundAndDirectionZeroIsTheMirror) {
  const PackCase& pack = GetParam();
  const auto pictures = art::SplitPack(ReadPackFile(pack.file));
  ASSERT_TRUE(pictures.has_value());
  for (int frame = 0; frame < pack.walkFrames; ++frame) {
    const Surface left(art::DecodePng((*pictures)[frame]));
    const Surface right(art::DecodePng((*pictures)[pack.walkFrames + frame]));
    ASSERT_EQ(cairo_surface_status(right.get()), CAIRO_STATUS_SUCCESS);
    const int h = cairo_image_surface_get_height(right.get());
    const double ground = h / 2.0 + pack.feetBelowPlace * kPixelsPerUnit;
    if (pack.feetBelowPlace != kNoGround) {
      EXPECT_NEAR(LowestInkRow(right.get()), ground, 3) << pack.file << " walk " << frame;
    }
    const int w = cairo_image_surface_get_width(right.get());
    int differing = 0;
    for (int y = 0; y < h; y += 3) {
      for (int x = 0; x < w; x += 3) {
        differing += std::abs(Alpha(left.get(), w - 1 - x, y) - Alpha(right.get(), x, y)) > 8;
      }
    }
    EXPECT_EQ(differing, 0) << pack.file << " walk " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Packs, CharacterPack, ::testing::ValuesIn(kPacks), [](const auto& info) {
  std::string name = info.param.file;
  return name.substr(0, name.find('.'));
});

}  // namespace
