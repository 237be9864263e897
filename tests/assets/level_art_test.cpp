// The level's pictures the asset build lays out: every file is there with
// its number of pictures, each picture has its sprite's proportions, and the
// figures meet their platforms where the game puts them.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art_toolkit/png_bytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Sprite units per unit of sprite scale.
constexpr double kUnitsPerScale = 1.6;

Bytes ReadGameFile(const std::string& name) {
  std::ifstream in(std::string(TOLVENYX_GAME_DIR) + "/data/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t LittleEndian32(const Bytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint32_t BigEndian32(const Bytes& b, std::size_t at) {
  return (static_cast<std::uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) |
         b[at + 3];
}

bool IsPng(const Bytes& b) {
  return b.size() > 24 && std::memcmp(b.data(), kPngSignature, 8) == 0;
}

// The entries of a texture pack as the game reads them: a table of offset
// and size pairs whose first offset marks the table's end. Nullopt when the
// table points outside the file or an entry is not a picture.
std::optional<std::vector<Bytes>> ReadPack(const Bytes& file) {
  if (file.size() < 8) return std::nullopt;
  const std::uint32_t tableEnd = LittleEndian32(file, 0);
  if (tableEnd == 0 || tableEnd % 8 != 0 || tableEnd > file.size()) return std::nullopt;
  std::vector<Bytes> entries;
  for (std::size_t at = 0; at < tableEnd; at += 8) {
    const std::uint64_t offset = LittleEndian32(file, at), size = LittleEndian32(file, at + 4);
    if (offset < tableEnd || offset + size > file.size()) return std::nullopt;
    Bytes entry(file.begin() + offset, file.begin() + offset + size);
    if (!IsPng(entry)) return std::nullopt;
    entries.push_back(std::move(entry));
  }
  return entries;
}

// Every picture of a level file: a pack's entries or the one PNG.
std::vector<Bytes> PicturesOf(const std::string& name) {
  const Bytes file = ReadGameFile(name);
  if (name.ends_with(".dat")) return ReadPack(file).value_or(std::vector<Bytes>{});
  if (IsPng(file)) return {file};
  return {};
}

struct LevelFile {
  const char* name;
  std::size_t pictures;
  double scaleX, scaleY;  // the sprite scale the game shows it at
  double minPixelsPerUnit;
};

// Figures at the full 50 pixels per unit; wide, calm pictures may use less.
const LevelFile kLevelFiles[] = {
    {"Blocks.dat", 4, 4.5, 2.5, 50},      {"GameBack.dat", 3, 25.6, 25.6, 30},
    {"Diamond.dat", 4, 1.6, 1.6, 50},     {"Snow.dat", 5, 1.6, 1.6, 50},
    {"LifePlus.dat", 2, 1.6, 1.6, 50},    {"Baloon.dat", 6, 3.2, 3.2, 50},
    {"clock.png", 1, 1.6, 1.6, 50},       {"Banana.png", 1, 1.6, 1.6, 50},
    {"Pear.png", 1, 1.6, 1.6, 50},        {"Panel.png", 1, 20, 2.5, 50},
    {"Interface.dat", 2, 1.25, 1.25, 50}, {"Sandclock.dat", 7, 1.25, 1.25, 50},
    {"UFO.png", 1, 6.4, 6.4, 50},         {"cloud1.png", 1, 15, 5, 30},
    {"cloud2.png", 1, 15, 5, 30},         {"LevelComplete.png", 1, 20, 15, 30},
    {"Pause.png", 1, 20, 15, 30},         {"gameover.png", 1, 15, 15, 30},
};

class LevelFiles : public ::testing::TestWithParam<LevelFile> {};

TEST_P(LevelFiles, HoldTheirPicturesAtTheSpritesProportions) {
  const LevelFile& f = GetParam();
  const std::vector<Bytes> pictures = PicturesOf(f.name);
  ASSERT_EQ(pictures.size(), f.pictures) << f.name;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const double width = BigEndian32(pictures[i], 16), height = BigEndian32(pictures[i], 20);
    EXPECT_NEAR(width / height, f.scaleX / f.scaleY, 0.01 * f.scaleX / f.scaleY)
        << f.name << " picture " << i;
    EXPECT_GE(width / (f.scaleX * kUnitsPerScale), f.minPixelsPerUnit - 0.5)
        << f.name << " picture " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Level, LevelFiles, ::testing::ValuesIn(kLevelFiles), [](const auto& info) {
  std::string name = info.param.name;
  name.erase(name.find('.'));
  return name;
});

TEST(LevelPacks, ATableThatPointsPastTheFileIsNotAPack) {
  Bytes file = ReadGameFile("Diamond.dat");
  ASSERT_TRUE(ReadPack(file).has_value());
  file.resize(file.size() - 1);
  EXPECT_FALSE(ReadPack(file).has_value());
}

// --- where figures meet platforms -----------------------------------------

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

// A decoded picture, asked in sprite units from its centre (y up).
class Figure {
 public:
  Figure(const Bytes& png, double scale)
      : surface_(art::DecodePng(png)),
        width_(cairo_image_surface_get_width(surface_.get())),
        height_(cairo_image_surface_get_height(surface_.get())),
        pixelsPerUnit_(width_ / (scale * kUnitsPerScale)) {
    cairo_surface_flush(surface_.get());
  }

  bool Solid(int col, int row) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    return data[row * stride + col * 4 + 3] >= kSolidAlpha;  // alpha of BGRA
  }
  // The height of the lowest solid pixel, its bottom edge.
  double Lowest() const {
    for (int row = height_ - 1; row >= 0; --row) {
      for (int col = 0; col < width_; ++col) {
        if (Solid(col, row)) return Y(row + 1);
      }
    }
    return 1e9;
  }
  // The top edge of the highest solid pixel in the column at x.
  double TopAt(double x) const {
    const int col = Col(x);
    for (int row = 0; row < height_; ++row) {
      if (Solid(col, row)) return Y(row);
    }
    return -1e9;
  }
  // The left and right edges of the solid run through (0, y).
  std::pair<double, double> SpanAt(double y) const {
    const int row = static_cast<int>((height_ / 2.0) - y * pixelsPerUnit_);
    int left = Col(0), right = Col(0);
    while (left > 0 && Solid(left - 1, row)) --left;
    while (right + 1 < width_ && Solid(right + 1, row)) ++right;
    return {X(left), X(right + 1)};
  }

 private:
  static constexpr int kSolidAlpha = 160;
  int Col(double x) const { return static_cast<int>(width_ / 2.0 + x * pixelsPerUnit_); }
  double X(int col) const { return (col - width_ / 2.0) / pixelsPerUnit_; }
  double Y(int row) const { return (height_ / 2.0 - row) / pixelsPerUnit_; }

  std::unique_ptr<cairo_surface_t, SurfaceFree> surface_;
  int width_, height_;
  double pixelsPerUnit_;
};

// A platform's contact box is 5.5 by 1 around its place; the hero lands
// 0.05 above the box and everything else is set down 0.1 above it.
constexpr double kPlatformHalfWidth = 2.75, kPlatformHalfHeight = 0.5;
constexpr double kHeroLanding = 0.05, kSetDown = 0.1;
// How far a drawn edge may stray: an outline's width.
constexpr double kSlack = 0.07;

TEST(LevelPlatforms, AreWalkableRightAcrossTheirContactBox) {
  const std::vector<Bytes> blocks = PicturesOf("Blocks.dat");
  ASSERT_EQ(blocks.size(), 4u);
  for (std::size_t kind = 0; kind < blocks.size(); ++kind) {
    const Figure platform(blocks[kind], 4.5);
    for (const double x : {-2.4, -1.0, 0.3, 1.7, 2.4}) {
      const double top = platform.TopAt(x);
      EXPECT_GE(top, kPlatformHalfHeight + kHeroLanding - kSlack) << "kind " << kind << " x " << x;
      EXPECT_LE(top, kPlatformHalfHeight + kSetDown + kSlack) << "kind " << kind << " x " << x;
    }
    // Just under the walkable top, the platform reaches both ends of its box.
    const auto [left, right] = platform.SpanAt(kPlatformHalfHeight - 0.15);
    EXPECT_NEAR(left, -kPlatformHalfWidth, kSlack) << "kind " << kind;
    EXPECT_NEAR(right, kPlatformHalfWidth, kSlack) << "kind " << kind;
  }
}

struct Lying {
  const char* name;
  double drawnAbove;  // the sprite is placed this far above the bonus
  double halfBox;
};

class LyingBonuses : public ::testing::TestWithParam<Lying> {};

// The lowest point of a bonus set down on a platform meets the platform's
// drawn surface: it neither floats nor sinks in. A turning figure touches in
// one of its pictures and never goes lower in the others.
TEST_P(LyingBonuses, TouchTheSurfaceOfTheirPlatform) {
  const Lying& b = GetParam();
  const Figure platform(PicturesOf("Blocks.dat").at(0), 4.5);
  const double surface = platform.TopAt(0);
  const std::vector<Bytes> pictures = PicturesOf(b.name);
  ASSERT_FALSE(pictures.empty());
  double lowest = 1e9;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const double bottom = Figure(pictures[i], 1.6).Lowest() + b.drawnAbove + b.halfBox +
                          kPlatformHalfHeight + kSetDown;
    EXPECT_GE(bottom, surface - kSlack) << b.name << " picture " << i << " sinks in";
    lowest = std::min(lowest, bottom);
  }
  EXPECT_LE(lowest, surface + kSlack) << b.name << " floats";
}

INSTANTIATE_TEST_SUITE_P(
    Level, LyingBonuses,
    ::testing::Values(Lying{"Diamond.dat", 0.5, 0.4}, Lying{"Snow.dat", 0, 0.4},
                      Lying{"LifePlus.dat", 0.5, 0.4}, Lying{"clock.png", 0.5, 0.4},
                      Lying{"Banana.png", 0.5, 0.4}, Lying{"Pear.png", 0.5, 0.4}),
    [](const auto& info) {
      std::string name = info.param.name;
      name.erase(name.find('.'));
      return name;
    });

// Everything the game can have decoded at once fits the memory we allow
// for pictures.
TEST(GamePictures, DecodedTogetherStayWithinTwoHundredMegabytes) {
  constexpr double kBudget = 200.0 * 1024 * 1024;
  double total = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(TOLVENYX_GAME_DIR) + "/data")) {
    if (!entry.is_regular_file()) continue;
    const std::string name =
        std::filesystem::relative(entry.path(), std::string(TOLVENYX_GAME_DIR) + "/data").string();
    for (const Bytes& picture : PicturesOf(name)) {
      total += 4.0 * BigEndian32(picture, 16) * BigEndian32(picture, 20);
    }
  }
  EXPECT_LE(total, kBudget);
}

}  // namespace
