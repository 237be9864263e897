/*
 * Renders a figure's shots to PNG bytes and gathers them for one pack. The Add methods append to
 * the picture list and record a strip of indices into it, so the order of the Add calls is the
 * order of the pictures in the pack. Write then hands the same list to the pack and to the contact
 * sheet.
 */
#include "figure_sheet.h"

#include <cstdio>
#include <filesystem>

#include "art_toolkit/canvas.h"

namespace characters {
namespace {

art::Canvas Render(const Shot& shot) {
  art::Canvas canvas = art::Canvas::ForSprite(shot.shownScale, shot.shownScale);
  // Drawings may move or turn the context and leave it so; the restore undoes that.
  cairo_save(canvas.cr());
  shot.draw(canvas.cr());
  cairo_restore(canvas.cr());
  return canvas;
}

}  // namespace

void FigureSheet::AddBothDirections(const std::string& name, const std::vector<Shot>& shots) {
  // Each shot is drawn once and encoded twice, flipped for direction 0, so 24 shots give 48
  // pictures.
  std::vector<art::Canvas> facingRight;
  for (const Shot& shot : shots) facingRight.push_back(Render(shot));
  for (int direction = 0; direction < 2; ++direction) {
    art::Strip strip{name + " direction " + std::to_string(direction), {}};
    for (const art::Canvas& canvas : facingRight) {
      // Read size() before push_back: at this point it is the index of the picture about to be
      // added.
      strip.entries.push_back(size());
      pictures_.push_back(direction == 0 ? canvas.Mirrored().Png() : canvas.Png());
    }
    strips_.push_back(strip);
  }
}

void FigureSheet::AddFrames(const std::string& name, const std::vector<Shot>& shots) {
  art::Strip strip{name, {}};
  for (const Shot& shot : shots) {
    strip.entries.push_back(size());
    pictures_.push_back(Render(shot).Png());
  }
  strips_.push_back(strip);
}

bool FigureSheet::Write(const std::string& gameDir, const std::string& sheetDir,
                        const std::string& packName) const {
  const std::string stem = std::filesystem::path(packName).stem().string();
  const bool packed = art::WriteBytes(gameDir + "/data/" + packName, art::BuildPack(pictures_));
  const bool sheet = art::WriteContactSheet(sheetDir + "/" + stem + ".png", pictures_,
                                            {.strips = strips_, .box = box_});
  if (!packed || !sheet) std::fprintf(stderr, "make_characters: cannot write %s\n", stem.c_str());
  std::printf("%s: %d pictures\n", packName.c_str(), size());
  return packed && sheet;
}

}  // namespace characters
