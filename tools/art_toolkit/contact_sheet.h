// Contact sheets: pictures of a pack laid out for a person to check, every
// entry labelled with its number on a checkerboard that shows transparency,
// and animation strips, the frames of one animation side by side on a
// ground line.
#pragma once

#include <string>
#include <vector>

#include "art_toolkit/pack_file.h"

namespace art {

struct Strip {
  std::string name;
  std::vector<int> entries;  // pack entries, 0-based, in playing order
};

// The contact box of the figure, in sprite units from the picture's centre
// (y up, 50 pixels per unit); drawn as a thin frame on every picture, and
// its bottom as the ground line of the strips. All zero for none.
struct GuideBox {
  double centreX = 0, centreY = 0;
  double halfWidth = 0, halfHeight = 0;
};

struct SheetOptions {
  std::vector<Strip> strips;
  GuideBox box;
  // Pictures larger than this many pixels are shown scaled down on the sheet.
  int largestCell = 420;
};

// Writes `path` (a PNG with every picture) and, when there are strips, the
// strips beside it as <path without .png>_strips.png. False on failure.
bool WriteContactSheet(const std::string& path, const std::vector<Bytes>& pictures,
                       const SheetOptions& options = {});

}  // namespace art
