// The four platforms the hero walks on: grassy earth, stone, ice and wooden
// planks. Each fills its 5.5 by 1 contact box exactly, its walkable top a
// hair above the box where feet and bonuses come to rest, so nothing seems
// to float or sink; the ends stop where the box stops.
#include <cairo.h>

#include "fitting.h"
#include "level_paint.h"
#include "pictures.h"

namespace level {
namespace {

using art::Rgb;
namespace palette = art::palette;

constexpr double kScaleX = 4.5, kScaleY = 2.5;
constexpr double kOutline = 0.06;
// Outlines lie outside their shapes: the shapes stop one outline short of
// the walkable top and of the box's ends.
constexpr double kLeft = -kPlatformHalfWidth + kOutline, kRight = kPlatformHalfWidth - kOutline;
constexpr double kTop = kPlatformSurfaceY - kOutline;
constexpr double kBottom = -kPlatformHalfHeight + 0.02;

const Rgb kEarth = art::Mix(palette::kBrown, palette::kOrange, 0.12);
const Rgb kGrass = art::Mix(palette::kGreen, palette::kLime, 0.45);
const Rgb kStone = art::Mix(palette::kGrey, palette::kTan, 0.28);
const Rgb kMortar = art::Mix(palette::kCharcoal, palette::kOutline, 0.4);
const Rgb kIce = art::Mix(palette::kSky, palette::kWhite, 0.45);
const Rgb kSnow = palette::kWhite;
const Rgb kPlankTop = art::Mix(palette::kTan, palette::kOrange, 0.18);
const Rgb kPlankLow = art::Mix(palette::kBrown, palette::kTan, 0.45);

// A cap lying on the body: flat top at the surface, a wavy lower edge
// between `lowY` and `lowY` + `wave`, hanging `overhang` past the ends.
void CapPath(cairo_t* cr, double lowY, double wave, double overhang, int bumps) {
  const double left = kLeft - overhang, right = kRight + overhang;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, left, kTop - 0.14);
  cairo_curve_to(cr, left, kTop - 0.03, left + 0.03, kTop, left + 0.14, kTop);
  cairo_line_to(cr, right - 0.14, kTop);
  cairo_curve_to(cr, right - 0.03, kTop, right, kTop - 0.03, right, kTop - 0.14);
  cairo_line_to(cr, right, lowY + wave);
  const double step = (right - left) / bumps;
  for (int i = 0; i < bumps; ++i) {
    const double x0 = right - i * step, x1 = x0 - step;
    const double dip = lowY - ((i % 3 == 1) ? wave * 0.8 : 0);
    cairo_curve_to(cr, x0 - step * 0.1, dip, x1 + step * 0.1, dip, x1, lowY + wave);
  }
  cairo_close_path(cr);
}

void HangingRoot(cairo_t* cr, double x, double length, double bend) {
  cairo_move_to(cr, x, kBottom + 0.08);
  cairo_curve_to(cr, x + bend, kBottom - length * 0.4, x - bend, kBottom - length * 0.7, x + bend,
                 kBottom - length);
  art::Line(cr, 0.05, art::ShadeOf(kEarth));
}

art::Bytes GrassyEarth() {
  art::Canvas canvas = art::Canvas::ForSprite(kScaleX, kScaleY);
  cairo_t* cr = canvas.cr();
  HangingRoot(cr, -1.7, 0.28, 0.05);
  HangingRoot(cr, 0.4, 0.22, -0.04);
  HangingRoot(cr, 1.9, 0.3, 0.04);
  art::RoundedRect(cr, kLeft, kBottom, kRight - kLeft, kTop - kBottom - 0.1, 0.28);
  art::PaintShape(cr, kEarth, {.outline = kOutline, .shadeDepth = 0.22});
  Dice dice(11);
  for (int i = 0; i < 9; ++i) {
    const double x = -2.4 + i * 0.6 + dice.Between(-0.12, 0.12);
    const double y = dice.Between(-0.38, -0.05);
    art::Ellipse(cr, x, y, dice.Between(0.07, 0.13), dice.Between(0.05, 0.08));
    art::PaintShape(cr, art::Mix(kEarth, palette::kTan, 0.5),
                    {.outline = 0.03, .shade = false, .highlight = false});
  }
  CapPath(cr, kTop - 0.5, 0.16, 0.0, 10);
  art::PaintShape(cr, kGrass, {.outline = kOutline, .shadeDepth = 0.25});
  // Blades drawn into the turf; nothing stands above the walkable top.
  for (int i = 0; i < 14; ++i) {
    const double x = -2.5 + i * 0.38 + dice.Between(-0.05, 0.05);
    cairo_move_to(cr, x, kTop - 0.28);
    cairo_line_to(cr, x + 0.05, kTop - 0.1);
    art::Line(cr, 0.035, art::HighlightOf(kGrass));
  }
  return canvas.Png();
}

art::Bytes Stone() {
  art::Canvas canvas = art::Canvas::ForSprite(kScaleX, kScaleY);
  cairo_t* cr = canvas.cr();
  art::RoundedRect(cr, kLeft, kBottom, kRight - kLeft, kTop - kBottom, 0.16);
  art::PaintShape(cr, kMortar, {.outline = kOutline, .shade = false, .highlight = false});
  constexpr double kJoint = 0.035;
  const double middle = (kTop + kBottom) / 2;
  const std::vector<double> upper{kLeft, -1.35, 0.15, 1.55, kRight};
  const std::vector<double> lower{kLeft, -2.0, -0.6, 0.85, 2.05, kRight};
  Dice dice(23);
  const auto row = [&](const std::vector<double>& edges, double y0, double y1) {
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
      const double x0 = edges[i] + (i == 0 ? 0 : kJoint);
      const double x1 = edges[i + 1] - (i + 2 == edges.size() ? 0 : kJoint);
      art::RoundedRect(cr, x0, y0, x1 - x0, y1 - y0, 0.12);
      const Rgb tint = art::Mix(kStone, palette::kSilver, dice.Between(-0.15, 0.3));
      art::PaintShape(cr, tint, {.outline = 0.035, .shadeDepth = 0.3});
    }
  };
  row(upper, middle + kJoint, kTop);
  row(lower, kBottom, middle - kJoint);
  // A crack and a chip or two, so the blocks look cut from real rock.
  cairo_move_to(cr, -0.5, kTop - 0.05);
  cairo_line_to(cr, -0.42, kTop - 0.2);
  cairo_line_to(cr, -0.52, kTop - 0.3);
  art::Line(cr, 0.03, art::ShadeOf(kStone));
  cairo_move_to(cr, 1.3, middle - 0.1);
  cairo_line_to(cr, 1.4, middle - 0.22);
  cairo_line_to(cr, 1.33, middle - 0.36);
  art::Line(cr, 0.03, art::ShadeOf(kStone));
  return canvas.Png();
}

void Icicle(cairo_t* cr, double x, double width, double length) {
  cairo_move_to(cr, x - width / 2, kBottom + 0.12);
  cairo_curve_to(cr, x - width * 0.3, kBottom - length * 0.5, x - 0.02, kBottom - length * 0.9, x,
                 kBottom - length);
  cairo_curve_to(cr, x + 0.02, kBottom - length * 0.9, x + width * 0.3, kBottom - length * 0.5,
                 x + width / 2, kBottom + 0.12);
  cairo_close_path(cr);
  art::PaintShape(cr, kIce, {.outline = 0.045, .shade = true, .highlight = false});
}

art::Bytes Ice() {
  art::Canvas canvas = art::Canvas::ForSprite(kScaleX, kScaleY);
  cairo_t* cr = canvas.cr();
  Icicle(cr, -2.1, 0.22, 0.3);
  Icicle(cr, -0.9, 0.3, 0.36);
  Icicle(cr, -0.55, 0.16, 0.2);
  Icicle(cr, 0.8, 0.26, 0.32);
  Icicle(cr, 2.0, 0.2, 0.24);
  art::RoundedRect(cr, kLeft, kBottom, kRight - kLeft, kTop - kBottom - 0.1, 0.2);
  art::PaintShape(cr, kIce, {.outline = kOutline, .shadeDepth = 0.3});
  // Glints frozen inside the block.
  for (const double x : {-1.9, -0.2, 1.5}) {
    cairo_move_to(cr, x, -0.32);
    cairo_line_to(cr, x + 0.3, 0.05);
    art::Line(cr, 0.07, palette::kWhite);
    cairo_move_to(cr, x + 0.22, -0.36);
    cairo_line_to(cr, x + 0.38, -0.16);
    art::Line(cr, 0.04, palette::kWhite);
  }
  CapPath(cr, kTop - 0.4, 0.13, 0.0, 9);
  art::PaintShape(cr, kSnow, {.outline = kOutline, .shadeDepth = 0.3});
  return canvas.Png();
}

void Nail(cairo_t* cr, double x, double y) {
  art::Circle(cr, x, y, 0.055);
  art::PaintShape(cr, palette::kSilver, {.outline = 0.03, .shade = false, .highlight = false});
}

// A plank from x0 to x1 between y0 and y1, with grain and a nail at each end.
void Plank(cairo_t* cr, double x0, double x1, double y0, double y1, const Rgb& wood, Dice& dice) {
  art::RoundedRect(cr, x0, y0, x1 - x0, y1 - y0, 0.1);
  art::PaintShape(cr, wood, {.outline = kOutline, .shadeDepth = 0.28});
  const double h = y1 - y0;
  for (const double share : {0.35, 0.65}) {
    const double y = y0 + h * share + dice.Between(-0.03, 0.03);
    const double a = x0 + 0.3 + dice.Between(0, 0.4);
    const double b = x1 - 0.3 - dice.Between(0, 0.4);
    cairo_move_to(cr, a, y);
    cairo_curve_to(cr, a + (b - a) * 0.3, y + 0.04, a + (b - a) * 0.6, y - 0.04, b, y);
    art::Line(cr, 0.03, art::ShadeOf(wood));
  }
  const double knotX = x0 + (x1 - x0) * dice.Between(0.3, 0.7);
  art::Ellipse(cr, knotX, y0 + h * 0.5, 0.09, 0.05);
  art::Line(cr, 0.03, art::ShadeOf(wood));
  Nail(cr, x0 + 0.16, y0 + h / 2);
  Nail(cr, x1 - 0.16, y0 + h / 2);
}

art::Bytes WoodenPlanks() {
  art::Canvas canvas = art::Canvas::ForSprite(kScaleX, kScaleY);
  cairo_t* cr = canvas.cr();
  Dice dice(37);
  const double split = 0.04;
  // The lower planks sit a little in, under the boards one walks on.
  Plank(cr, kLeft + 0.12, -0.9, kBottom, split, kPlankLow, dice);
  Plank(cr, -0.9, kRight - 0.12, kBottom, split, kPlankLow, dice);
  Plank(cr, kLeft, 0.5, split, kTop, kPlankTop, dice);
  Plank(cr, 0.5, kRight, split, kTop, kPlankTop, dice);
  return canvas.Png();
}

}  // namespace

Artwork Blocks() {
  Artwork blocks{"Blocks.dat", {GrassyEarth(), Stone(), Ice(), WoodenPlanks()}, {}};
  blocks.sheet.box = {.halfWidth = kPlatformHalfWidth, .halfHeight = kPlatformHalfHeight};
  return blocks;
}

}  // namespace level
