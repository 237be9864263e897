// The hourglass in the top panel: seven pictures from empty (entry 0, every
// grain below) to full (entry 6, every grain above). The glass and frame
// are light, so the game's red pulse in the last two sevenths shows.
#include <cairo.h>

#include <algorithm>

#include "level_paint.h"
#include "pictures.h"

namespace level {
namespace {

using art::Mix;
using art::Rgb;
namespace palette = art::palette;

constexpr double kScale = 1.25;
constexpr int kFrames = 7;
constexpr double kCapY = 0.8, kCapHalfWidth = 0.56, kCapThickness = 0.18;
constexpr double kGlassTop = kCapY - kCapThickness / 2, kBulbHalf = 0.42, kWaist = 0.06;
constexpr double kOutline = 0.055;

const Rgb kWood = Mix(palette::kBrown, palette::kTan, 0.35);
const Rgb kGlass = Mix(palette::kSky, palette::kWhite, 0.7);
const Rgb kSand = Mix(palette::kYellow, palette::kTan, 0.35);

// The glass: two bulbs meeting at a narrow waist at y = 0.
void GlassPath(cairo_t* cr) {
  const double t = kGlassTop, b = kBulbHalf, w = kWaist;
  cairo_move_to(cr, -b + 0.08, t);
  cairo_line_to(cr, b - 0.08, t);
  cairo_curve_to(cr, b + 0.05, t - 0.25, b * 0.6, -0.02 + 0.2, w, 0);
  cairo_curve_to(cr, b * 0.6, -0.2, b + 0.05, -t + 0.25, b - 0.08, -t);
  cairo_line_to(cr, -b + 0.08, -t);
  cairo_curve_to(cr, -b - 0.05, -t + 0.25, -b * 0.6, -0.2, -w, 0);
  cairo_curve_to(cr, -b * 0.6, 0.2, -b - 0.05, t - 0.25, -b + 0.08, t);
  cairo_close_path(cr);
}

void Post(cairo_t* cr, double x) {
  art::RoundedRect(cr, x - 0.06, -kCapY, 0.12, 2 * kCapY, 0.05);
  art::PaintShape(cr, kWood, {.outline = 0.04, .highlight = false});
}

void Cap(cairo_t* cr, double y) {
  art::RoundedRect(cr, -kCapHalfWidth, y - kCapThickness / 2, 2 * kCapHalfWidth, kCapThickness,
                   0.07);
  art::PaintShape(cr, kWood, {.outline = kOutline});
}

// `above` is the share of the sand still in the upper bulb.
art::Bytes Frame(double above) {
  art::Canvas canvas = art::Canvas::ForSprite(kScale, kScale);
  cairo_t* cr = canvas.cr();
  Post(cr, -kCapHalfWidth + 0.1);
  Post(cr, kCapHalfWidth - 0.1);
  GlassPath(cr);
  art::PaintShape(cr, kGlass, {.outline = 0, .highlight = false});
  cairo_save(cr);
  GlassPath(cr);
  cairo_clip(cr);
  const double room = kGlassTop - 0.1;  // a bulb holds sand this deep
  if (above > 0) {
    // The upper sand sinks from the top toward the waist.
    const double level = 0.08 + room * above;
    cairo_rectangle(cr, -1, 0.06, 2, level - 0.06);
    art::PaintShape(cr, kSand, {.outline = 0, .highlight = false, .shadeDepth = 0.3});
  }
  const double below = 1 - above;
  if (below > 0) {
    // The lower sand piles up in a little heap.
    const double level = -kGlassTop + room * below;
    cairo_move_to(cr, -1, -kGlassTop - 0.1);
    cairo_line_to(cr, -1, level - 0.12);
    cairo_curve_to(cr, -0.2, level - 0.1, -0.1, level + 0.04, 0, level + 0.04);
    cairo_curve_to(cr, 0.1, level + 0.04, 0.2, level - 0.1, 1, level - 0.12);
    cairo_line_to(cr, 1, -kGlassTop - 0.1);
    cairo_close_path(cr);
    art::PaintShape(cr, kSand, {.outline = 0, .highlight = false, .shadeDepth = 0.3});
  }
  if (above > 0 && below > 0) {
    cairo_move_to(cr, 0, 0.08);
    cairo_line_to(cr, 0, -kGlassTop + room * below);
    art::Line(cr, 0.05, kSand);
  }
  cairo_restore(cr);
  cairo_move_to(cr, -kBulbHalf + 0.14, kGlassTop - 0.12);
  cairo_curve_to(cr, -kBulbHalf + 0.02, kGlassTop - 0.3, -0.2, 0.2, -0.12, 0.12);
  art::Line(cr, 0.05, palette::kWhite);
  GlassPath(cr);
  art::Line(cr, kOutline);
  Cap(cr, kCapY);
  Cap(cr, -kCapY);
  return canvas.Png();
}

}  // namespace

Artwork Sandclock() {
  Artwork art{"Sandclock.dat", {}, {}};
  for (int k = 0; k < kFrames; ++k) art.pictures.push_back(Frame(k / double(kFrames - 1)));
  std::vector<int> running(kFrames);
  for (int k = 0; k < kFrames; ++k) running[k] = kFrames - 1 - k;
  art.sheet.strips = {{"level time running out", running}};
  return art;
}

}  // namespace level
