// make_icons <icon folder> <sheet folder>: the desktop icon, the hero
// jumping with a diamond on a round patch of sky, at every size the
// desktop's icon theme asks for, as <icon folder>/hicolor/NxN/apps/<id>.png,
// and all sizes side by side in <sheet folder>/icons.png.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art_toolkit/canvas.h"
#include "art_toolkit/paint.h"
#include "art_toolkit/palette.h"
#include "cosmonaut.h"

namespace {

constexpr const char* kIconName = "example.tolvenyx.Tolvenyx.png";
constexpr int kSizes[] = {48, 64, 128, 256, 512};
// Sprite units across the icon: the hero is about five units tall.
constexpr double kUnitsAcross = 4.6;

void DrawIcon(cairo_t* cr, int size) {
  cairo_save(cr);
  cairo_translate(cr, size / 2.0, size / 2.0);
  cairo_scale(cr, size / kUnitsAcross, -size / kUnitsAcross);

  // The patch of sky: a disc lit from the upper left with a dark rim.
  const double radius = kUnitsAcross / 2 - 0.12;
  art::SetRadialGradient(cr, -1.0, 1.2, radius * 1.6, art::palette::kSky, 1, art::palette::kBlue,
                         1);
  art::Circle(cr, 0, 0, radius);
  cairo_fill_preserve(cr);
  art::SetColour(cr, art::palette::kNavy);
  cairo_set_line_width(cr, 0.16);
  cairo_stroke(cr);

  // The hero mid-jump, holding up a diamond.
  characters::CosmonautPose pose;
  pose.legFront = 35;
  pose.legBack = -20;
  pose.kneeFront = -50;
  pose.kneeBack = -30;
  pose.armFront = 100;
  pose.elbowFront = 50;
  pose.armBack = -30;
  pose.grounded = false;
  pose.holdsDiamond = true;
  pose.face = characters::Face::kGrin;
  pose.lookX = 0.3;
  pose.lookY = 0.4;
  cairo_translate(cr, -0.15, -0.2);
  characters::DrawCosmonaut(cr, pose);
  cairo_restore(cr);
}

bool WritePng(cairo_surface_t* surface, const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  return cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icons <icon folder> <sheet folder>\n");
    return 2;
  }
  const std::filesystem::path icons = argv[1];
  const std::filesystem::path sheets = argv[2];
  bool ok = true;
  int sheetWidth = 0;
  for (int size : kSizes) sheetWidth += size + 16;
  art::Canvas sheet(sheetWidth + 16, 512 + 32);
  cairo_set_source_rgb(sheet.cr(), 0.5, 0.5, 0.5);
  cairo_paint(sheet.cr());
  int left = 16;
  for (int size : kSizes) {
    art::Canvas icon(size, size);
    DrawIcon(icon.cr(), size);
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    ok = WritePng(icon.surface(), icons / "hicolor" / folder / "apps" / kIconName) && ok;
    cairo_set_source_surface(sheet.cr(), icon.surface(), left, 16);
    cairo_paint(sheet.cr());
    left += size + 16;
  }
  ok = WritePng(sheet.surface(), sheets / "icons.png") && ok;
  return ok ? 0 : 1;
}
