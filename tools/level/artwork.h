// One file of the game's data drawn by this tool: a single picture or a
// texture pack, with the contact sheet a person checks it on.
#pragma once

#include <string>
#include <vector>

#include "art_toolkit/canvas.h"
#include "art_toolkit/contact_sheet.h"
#include "art_toolkit/pack_file.h"

namespace level {

struct Artwork {
  std::string file;                  // its name in data/, e.g. "Blocks.dat" or "UFO.png"
  std::vector<art::Bytes> pictures;  // a .png file holds exactly one
  art::SheetOptions sheet;           // the contact box and strips shown on its sheet
};

// Sheet options for large pictures, shown up to `largestCell` pixels.
art::SheetOptions LargeSheet(int largestCell);

// Writes data/<file> under `gameDir` (a pack when the name ends in .dat) and
// <sheetDir>/<file without extension>.png. False on failure, with a message.
bool WriteArtwork(const Artwork& artwork, const std::string& gameDir, const std::string& sheetDir);

// A sprite's picture at (scaleX, scaleY) drawn at `pixelsPerUnit`, with the
// drawing units of art::Canvas::ForSprite (sprite units, origin at the
// centre, y up). Large, mostly empty pictures use fewer pixels per unit.
art::Canvas SpriteCanvas(double scaleX, double scaleY, double pixelsPerUnit = art::kPixelsPerUnit);

}  // namespace level
