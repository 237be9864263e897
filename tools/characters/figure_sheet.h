// Collects the pictures of one figure into its texture pack, in the game's
// order, and writes the pack with its contact sheet and strips.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "art_toolkit/contact_sheet.h"
#include "art_toolkit/pack_file.h"

namespace characters {

// Draws one picture of a figure facing larger x, in screen units around the
// sprite's place (y up).
using Drawing = std::function<void(cairo_t*)>;

// One picture and the sprite scale the game shows it at: the picture is
// 1.6 x that scale units across at 50 pixels per unit.
struct Shot {
  double shownScale;
  Drawing draw;
};

class FigureSheet {
 public:
  // `box`: the figure's contact box relative to the sprite's place.
  explicit FigureSheet(const art::GuideBox& box) : box_(box) {}

  // Appends the table's pictures for direction 0 (facing smaller x, the
  // mirror) and then for direction 1, and a strip for each.
  void AddBothDirections(const std::string& name, const std::vector<Shot>& shots);
  // Appends pictures that have no direction (a turning parcel).
  void AddFrames(const std::string& name, const std::vector<Shot>& shots);

  int size() const { return static_cast<int>(pictures_.size()); }
  // Writes <game>/data/<pack> and <sheets>/<pack stem>.png (+ _strips.png).
  bool Write(const std::string& gameDir, const std::string& sheetDir,
             const std::string& packName) const;

 private:
  art::GuideBox box_;
  std::vector<art::Bytes> pictures_;
  std::vector<art::Strip> strips_;
};

}  // namespace characters
