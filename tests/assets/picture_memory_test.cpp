// Every picture of the game folder, decoded, fits the memory the game allows
// its textures: the engine keeps each one as 4 bytes a pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "art_toolkit/pack_file.h"

namespace {

namespace fs = std::filesystem;

constexpr double kPictureMemoryBudget = 200e6;
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

art::Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t BigEndian(const art::Bytes& b, size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Bytes of the decoded picture, from the PNG's header; 0 for other bytes.
double DecodedBytes(const art::Bytes& png) {
  if (png.size() < 24 ||
      !std::equal(std::begin(kPngSignature), std::end(kPngSignature), png.begin())) {
    return 0;
  }
  return 4.0 * BigEndian(png, 16) * BigEndian(png, 20);
}

TEST(PictureMemory, EveryPictureOfTheGameFitsTheBudget) {
  double total = 0;
  int pictures = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(TOLVENYX_GAME_DIR) / "data")) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    const art::Bytes bytes = ReadFile(entry.path());
    if (ext == ".png") {
      total += DecodedBytes(bytes);
      ++pictures;
    } else if (ext == ".dat") {
      // Small stored files (settings, records) are no packs and count nothing.
      if (const auto pack = art::SplitPack(bytes)) {
        for (const art::Bytes& picture : *pack) {
          total += DecodedBytes(picture);
          ++pictures;
        }
      }
    }
  }
  EXPECT_GT(pictures, 100);
  EXPECT_LT(total, kPictureMemoryBudget) << pictures << " pictures";
}

}  // namespace
