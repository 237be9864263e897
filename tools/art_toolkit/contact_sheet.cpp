/*
 * Decodes a pack's pictures once and lays them out on up to two PNG sheets. The grid shows each
 * picture in a numbered cell, all at one common zoom; the strips show chosen entries side by side
 * at full size. Both measure everything first, since the canvas needs its size up front, then draw
 * with the same steps, so a change to the spacing in one pass has to be made in the other too.
 */
#include "art_toolkit/contact_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "art_toolkit/canvas.h"
#include "art_toolkit/png_bytes.h"

namespace art {
namespace {

constexpr int kMargin = 12;
constexpr int kLabelHeight = 22;
constexpr int kChecker = 16;
// A target rather than a limit: a cell wider than this still gets a column of its own.
constexpr int kSheetWidthGoal = 2000;

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

std::vector<Surface> DecodeAll(const std::vector<Bytes>& pictures) {
  std::vector<Surface> surfaces;
  for (const Bytes& bytes : pictures) {
    Surface s(DecodePng(bytes));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
      // A picture that fails to decode becomes a blank 8 x 8 one instead of being dropped, so that
      // later pictures keep the numbers that labels and strips refer to.
      s.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8));
    }
    surfaces.push_back(std::move(s));
  }
  return surfaces;
}

void Checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  // Squares at the right and bottom edges may reach past the area; the clip cuts them off.
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.78, 0.82, 0.88);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.88, 0.90, 0.94);
  for (int row = 0; row * kChecker < h; ++row) {
    // Even rows start at column 0 and odd rows at column 1, so the lighter squares alternate over
    // the darker ground painted first.
    for (int col = row % 2; col * kChecker < w; col += 2) {
      cairo_rectangle(cr, x + col * kChecker, y + row * kChecker, kChecker, kChecker);
    }
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

// The y given here is the text's baseline, not its top, which is why callers pass a point 16
// pixels down the 22 pixel label band.
void Label(cairo_t* cr, double x, double y, const std::string& text) {
  cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 15);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// Draws a picture with its top left at (x, y) at `zoom`, with the guide box.
void DrawPicture(cairo_t* cr, cairo_surface_t* picture, double x, double y, double zoom,
                 const GuideBox& box) {
  const int w = cairo_image_surface_get_width(picture);
  const int h = cairo_image_surface_get_height(picture);
  Checkerboard(cr, x, y, w * zoom, h * zoom);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, zoom, zoom);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_paint(cr);
  if (box.halfWidth > 0 && box.halfHeight > 0) {
    const double cx = w / 2.0 + box.centreX * kPixelsPerUnit;
    // The box has y up and the sheet y down, hence the minus: in a picture 80 pixels high, a
    // centreY of -0.2 gives 40 + 10 = 50.
    const double cy = h / 2.0 - box.centreY * kPixelsPerUnit;
    cairo_rectangle(cr, cx - box.halfWidth * kPixelsPerUnit, cy - box.halfHeight * kPixelsPerUnit,
                    2 * box.halfWidth * kPixelsPerUnit, 2 * box.halfHeight * kPixelsPerUnit);
    cairo_set_source_rgba(cr, 1, 0, 0.3, 0.8);
    // The context is scaled by zoom, so dividing by it keeps the frame one pixel wide on the
    // sheet.
    cairo_set_line_width(cr, 1 / zoom);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

bool WriteSurface(cairo_surface_t* sheet, const std::string& path) {
  return WriteBytes(path, EncodePng(sheet));
}

bool WriteGrid(const std::string& path, const std::vector<Surface>& pictures,
               const SheetOptions& options) {
  // Starting at 1 keeps the division below defined when there are no pictures.
  int largest = 1;
  for (const Surface& s : pictures) {
    largest = std::max(
        {largest, cairo_image_surface_get_width(s.get()), cairo_image_surface_get_height(s.get())});
  }
  // One zoom serves the whole grid, so sizes stay comparable, and it never enlarges: with a
  // largest side of 840 and a limit of 420, everything is shown at 0.5.
  const double zoom = std::min(1.0, static_cast<double>(options.largestCell) / largest);
  int cellW = 1, cellH = 1;
  for (const Surface& s : pictures) {
    cellW =
        std::max(cellW, static_cast<int>(std::ceil(cairo_image_surface_get_width(s.get()) * zoom)));
    cellH = std::max(cellH,
                     static_cast<int>(std::ceil(cairo_image_surface_get_height(s.get()) * zoom)));
  }
  const int count = static_cast<int>(pictures.size());
  // Cells 188 wide take 200 with their margin, so 2000 / 200 gives 10 columns, or fewer if there
  // are fewer pictures. The inner max keeps the upper bound from falling below the lower one,
  // which clamp requires, when the list is empty.
  const int columns = std::clamp(kSheetWidthGoal / (cellW + kMargin), 1, std::max(1, count));
  // Rounds up, so 11 pictures in 10 columns take 2 rows.
  const int rows = (count + columns - 1) / columns;
  const int width = kMargin + columns * (cellW + kMargin);
  const int height = kMargin + rows * (cellH + kLabelHeight + kMargin);
  Canvas sheet(width, height);
  cairo_t* cr = sheet.cr();
  cairo_set_source_rgb(cr, 0.97, 0.97, 0.97);
  cairo_paint(cr);
  for (int n = 0; n < count; ++n) {
    const double x = kMargin + (n % columns) * (cellW + kMargin);
    const double y = kMargin + (n / columns) * (cellH + kLabelHeight + kMargin);
    std::string label = "#" + std::to_string(n);
    if (zoom < 1) label += "  (shown at " + std::to_string(static_cast<int>(zoom * 100)) + "%)";
    Label(cr, x, y + 16, label);
    DrawPicture(cr, pictures[n].get(), x, y + kLabelHeight, zoom, options.box);
  }
  return WriteSurface(sheet.surface(), path);
}

bool WriteStrips(const std::string& path, const std::vector<Surface>& pictures,
                 const SheetOptions& options) {
  int width = 200, height = kMargin;
  for (const Strip& strip : options.strips) {
    int rowW = kMargin, rowH = 0;
    for (const int e : strip.entries) {
      // Entries are checked in this measuring pass, before anything is drawn, so the drawing pass
      // below can index pictures without checking again.
      if (e < 0 || e >= static_cast<int>(pictures.size())) return false;
      rowW += cairo_image_surface_get_width(pictures[e].get()) + 4;
      rowH = std::max(rowH, cairo_image_surface_get_height(pictures[e].get()));
    }
    // The widest strip sets the sheet's width, with 200 as the least.
    width = std::max(width, rowW + kMargin);
    height += kLabelHeight + rowH + kMargin;
  }
  Canvas sheet(width, height);
  cairo_t* cr = sheet.cr();
  cairo_set_source_rgb(cr, 0.97, 0.97, 0.97);
  cairo_paint(cr);
  double y = kMargin;
  for (const Strip& strip : options.strips) {
    std::string label = strip.name + ":";
    for (const int e : strip.entries) label += " " + std::to_string(e);
    Label(cr, kMargin, y + 16, label);
    y += kLabelHeight;
    // Pictures of one strip may differ in size (shown at different
    // scales): their centres, the sprite's place, line up.
    int rowH = 0;
    // Must come out the same as in the measuring pass, or the rows would no longer fit the height
    // reserved for them.
    for (const int e : strip.entries) {
      rowH = std::max(rowH, cairo_image_surface_get_height(pictures[e].get()));
    }
    const double middle = y + rowH / 2.0;
    double x = kMargin;
    for (const int e : strip.entries) {
      cairo_surface_t* picture = pictures[e].get();
      // Half the height is taken off the middle, so with pictures 80 and 40 high the smaller one
      // starts 20 pixels lower. Zoom stays 1, which lets the ground line use plain pixels per
      // unit.
      DrawPicture(cr, picture, x, middle - cairo_image_surface_get_height(picture) / 2.0, 1,
                  options.box);
      x += cairo_image_surface_get_width(picture) + 4;
    }
    if (options.box.halfHeight > 0 && !strip.entries.empty()) {
      // The box's bottom, turned to y down: centreY 0 and halfHeight 0.8 put the ground 40 pixels
      // below the middle.
      const double ground =
          middle - (options.box.centreY - options.box.halfHeight) * kPixelsPerUnit;
      cairo_move_to(cr, kMargin, ground);
      cairo_line_to(cr, x, ground);
      cairo_set_source_rgba(cr, 0.1, 0.5, 0.1, 0.9);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
    y += rowH + kMargin;
  }
  return WriteSurface(sheet.surface(), path);
}

}  // namespace

bool WriteContactSheet(const std::string& path, const std::vector<Bytes>& pictures,
                       const SheetOptions& options) {
  const std::vector<Surface> surfaces = DecodeAll(pictures);
  // The grid is written first, so it remains on disk even when the strips then fail.
  if (!WriteGrid(path, surfaces, options)) return false;
  if (options.strips.empty()) return true;
  std::filesystem::path stripsPath(path);
  // For example, pack.png gets pack_strips.png in the same folder.
  stripsPath.replace_filename(stripsPath.stem().string() + "_strips.png");
  return WriteStrips(stripsPath.string(), surfaces, options);
}

}  // namespace art
