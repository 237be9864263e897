// make_half_size <game folder>: halves every picture in the game's data
// folder (loose files, the pictures inside texture packs and the fonts'
// atlases) once, as the game does at load in a window smaller than the
// pictures, and writes them all into one file there (see
// engine/half_size.h). Each copy is checked: decoded again it must give
// exactly the pixels that halving at load gives, so that the game looks the
// same with the file or without it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "art_toolkit/pack_file.h"
#include "engine/font_file.h"
#include "engine/half_size.h"
#include "engine/picture_header.h"
#include "engine/picture_loader.h"

namespace {

namespace fs = std::filesystem;

std::optional<art::Bytes> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  art::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return std::nullopt;
  return bytes;
}

bool IsPicture(const art::Bytes& bytes) {
  return engine::DeclaredPictureSize(bytes.data(), bytes.size()).has_value();
}

// The pictures a file holds: itself, a font's atlas, or a texture pack's
// pictures.
std::vector<art::Bytes> PicturesIn(const art::Bytes& bytes) {
  if (IsPicture(bytes)) return {bytes};
  if (auto font = engine::ParseFontFile(bytes)) return {std::move(font->atlasPng)};
  std::vector<art::Bytes> pictures;
  if (const auto pack = art::SplitPack(bytes)) {
    std::copy_if(pack->begin(), pack->end(), std::back_inserter(pictures), IsPicture);
  }
  return pictures;
}

bool SamePixels(const engine::DecodedPicture& a, const engine::DecodedPicture& b) {
  return a.ok && b.ok && a.pixels.width == b.pixels.width && a.pixels.height == b.pixels.height &&
         a.pixels.pixels == b.pixels.pixels;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_half_size <game folder>\n");
    return 2;
  }
  const fs::path data = fs::path(argv[1]) / "data";
  std::string outName = engine::kHalfSizeFile;
  std::replace(outName.begin(), outName.end(), '\\', '/');
  const fs::path out = fs::path(argv[1]) / outName;

  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (entry.is_regular_file() && entry.path() != out) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());

  std::vector<engine::HalfSizePictures::Entry> entries;
  int failures = 0;
  for (const fs::path& file : files) {
    const auto bytes = ReadFile(file);
    if (!bytes) {
      std::fprintf(stderr, "make_half_size: cannot read %s\n", file.c_str());
      ++failures;
      continue;
    }
    for (art::Bytes& full : PicturesIn(*bytes)) {
      auto half = engine::HalvePictureFile(full);
      if (!half) continue;  // a header without a picture behind it
      if (!SamePixels(engine::DecodePicturePixels(*half, 0), engine::DecodePicturePixels(full, 1))) {
        std::fprintf(stderr, "make_half_size: a picture in %s does not come back the same\n",
                     file.c_str());
        ++failures;
        continue;
      }
      entries.push_back({std::move(full), std::move(*half)});
    }
  }
  if (failures > 0) return 1;
  if (!art::WriteBytes(out.string(), engine::HalfSizePictures::Write(entries))) {
    std::fprintf(stderr, "make_half_size: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("make_half_size: %zu pictures\n", entries.size());
  return 0;
}
