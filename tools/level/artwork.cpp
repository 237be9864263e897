/*
 * Turns a finished Artwork into two files, the game's data file and a contact sheet, and provides
 * the canvas and sheet options the pictures start from. The ending of the file name alone decides
 * whether the pictures are packed together or a single one is written as it is.
 */
#include "artwork.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace level {
namespace {

// The size test comes first because size() is unsigned: for a text shorter than `end`, the
// subtraction would wrap round.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool Report(bool ok, const std::string& path) {
  if (!ok) std::fprintf(stderr, "make_level: cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace

bool WriteArtwork(const Artwork& artwork, const std::string& gameDir, const std::string& sheetDir) {
  const bool pack = EndsWith(artwork.file, ".dat");
  // Must come before the call to front() below, which needs a picture to exist. An empty pack is
  // let through.
  if (!pack && artwork.pictures.size() != 1) {
    std::fprintf(stderr, "make_level: %s needs exactly one picture\n", artwork.file.c_str());
    return false;
  }
  const std::string dataPath = gameDir + "/data/" + artwork.file;
  const art::Bytes bytes = pack ? art::BuildPack(artwork.pictures) : artwork.pictures.front();
  // "GameBack.dat" gives "GameBack" and so GameBack.png; two artworks with the same stem would
  // overwrite one another's sheet.
  const std::string stem = std::filesystem::path(artwork.file).stem().string();
  const std::string sheetPath = sheetDir + "/" + stem + ".png";
  const bool dataOk = Report(art::WriteBytes(dataPath, bytes), dataPath);
  // Tried even when the data file failed, so one run reports both errors.
  const bool sheetOk =
      Report(art::WriteContactSheet(sheetPath, artwork.pictures, artwork.sheet), sheetPath);
  return dataOk && sheetOk;
}

art::SheetOptions LargeSheet(int largestCell) {
  art::SheetOptions options;
  options.largestCell = largestCell;
  return options;
}

art::Canvas SpriteCanvas(double scaleX, double scaleY, double pixelsPerUnit) {
  const double pixelsPerScale = art::kUnitsPerScale * pixelsPerUnit;
  art::Canvas canvas(static_cast<int>(std::lround(scaleX * pixelsPerScale)),
                     static_cast<int>(std::lround(scaleY * pixelsPerScale)));
  // Move first, in pixels, then scale: the other way round the shift would be multiplied by the
  // scale. The negative y factor turns y upwards.
  cairo_translate(canvas.cr(), canvas.width() / 2.0, canvas.height() / 2.0);
  cairo_scale(canvas.cr(), pixelsPerUnit, -pixelsPerUnit);
  return canvas;
}

}  // namespace level
