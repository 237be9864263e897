/*
 * Fetches pictures from the game folder's data directory and paints them into a caller's cairo
 * context. Draw asks Find for a surface, and Find reads and decodes a whole file on its first
 * request, then serves it from loaded_. A failed draw clears ok_ for good, so a caller can draw
 * everything and check once at the end.
 */
#include "game_pictures.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "art_toolkit/pack_file.h"
#include "art_toolkit/png_bytes.h"

namespace screens {
namespace {

// A file that cannot be opened yields no bytes, which Find treats as holding no pictures.
art::Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsPack(const std::string& file) {
  return file.size() > 4 && file.compare(file.size() - 4, 4, ".dat") == 0;
}

}  // namespace

// The surface stays owned by the cache, so callers must not destroy it. Null means a missing file,
// an entry past the end or a picture that did not decode.
cairo_surface_t* GamePictures::Find(const std::string& file, int entry) const {
  auto found = loaded_.find(file);
  if (found == loaded_.end()) {
    const art::Bytes bytes = ReadFile(gameDir_ + "/data/" + file);
    std::vector<art::Bytes> pictures;
    if (IsPack(file)) {
      if (auto split = art::SplitPack(bytes)) pictures = std::move(*split);
    } else if (!bytes.empty()) {
      pictures.push_back(bytes);
    }
    std::vector<Surface> surfaces;
    for (const art::Bytes& picture : pictures) surfaces.emplace_back(art::DecodePng(picture));
    // Failures are stored too, as an empty list, so a missing file is not read again.
    found = loaded_.emplace(file, std::move(surfaces)).first;
  }
  const int index = entry < 0 ? 0 : entry;
  if (index >= static_cast<int>(found->second.size())) return nullptr;
  cairo_surface_t* surface = found->second[index].get();
  return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS ? surface : nullptr;
}

bool GamePictures::Draw(cairo_t* cr, const std::string& file, int entry, double x, double y,
                        double scale) const {
  return Draw(cr, file, entry, x, y, scale, scale);
}

bool GamePictures::Draw(cairo_t* cr, const std::string& file, int entry, double x, double y,
                        double scaleX, double scaleY) const {
  cairo_surface_t* picture = Find(file, entry);
  if (picture == nullptr) {
    std::fprintf(stderr, "make_screens: no picture %d in data/%s\n", entry, file.c_str());
    ok_ = false;
    return false;
  }
  constexpr double kUnitsPerScale = 1.6;
  const int w = cairo_image_surface_get_width(picture);
  const int h = cairo_image_surface_get_height(picture);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Stretches w pixels over 1.6 * scaleX units, so scale 2 gives 3.2 units whatever the pixel
  // size. The minus sign turns the picture upright in y-up space.
  cairo_scale(cr, kUnitsPerScale * scaleX / w, -kUnitsPerScale * scaleY / h);
  // Must follow the scaling, as cairo fixes a source to the transform in force when it is set.
  cairo_set_source_surface(cr, picture, -w / 2.0, -h / 2.0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  return true;
}

}  // namespace screens
