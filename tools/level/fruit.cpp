// The raven's fruit, worth points: a pair of bananas lying on their backs
// and a pear standing on its bottom, each touching the platform.
#include <cairo.h>

#include "fitting.h"
#include "level_paint.h"
#include "pictures.h"

namespace level {
namespace {

using art::Mix;
using art::Rgb;
namespace palette = art::palette;

constexpr double kScale = 1.6;
constexpr double kDrawnAbove = 0.5;
constexpr double kHalfBox = 0.4;
constexpr double kGround = RestLine(kDrawnAbove, kHalfBox);
constexpr double kOutline = 0.06;

const Rgb kBananaYellow = Mix(palette::kYellow, palette::kCream, 0.15);
const Rgb kPearGreen = Mix(palette::kLime, palette::kYellow, 0.35);
const Rgb kStem = Mix(palette::kBrown, palette::kOutline, 0.3);

// One banana lying on its back, its belly at `bottom`, `lift` raising the
// tips.
void Banana(cairo_t* cr, double dx, double bottom, double half, double lift) {
  const double b = bottom + kOutline;  // the outline lies outside
  cairo_move_to(cr, dx - half, b + lift);
  // Both handles a third of the lift below the belly put the curve's
  // lowest point exactly on it.
  cairo_curve_to(cr, dx - half * 0.55, b - lift / 3, dx + half * 0.55, b - lift / 3, dx + half,
                 b + lift);
  cairo_curve_to(cr, dx + half * 0.9, b + lift + 0.12, dx + half * 0.86, b + lift + 0.12,
                 dx + half * 0.78, b + lift + 0.05);
  cairo_curve_to(cr, dx + half * 0.4, b + 0.34, dx - half * 0.4, b + 0.34, dx - half * 0.82,
                 b + lift + 0.12);
  cairo_close_path(cr);
  art::PaintShape(cr, kBananaYellow, {.outline = kOutline, .shadeDepth = 0.25});
  // A ridge along the peel and the dark tips.
  cairo_move_to(cr, dx - half * 0.7, b + lift * 0.55 + 0.1);
  cairo_curve_to(cr, dx - half * 0.3, b + 0.12, dx + half * 0.3, b + 0.12, dx + half * 0.75,
                 b + lift * 0.55 + 0.08);
  art::Line(cr, 0.03, art::ShadeOf(kBananaYellow));
  art::Circle(cr, dx + half * 0.92, b + lift + 0.04, 0.06);
  Fill(cr, kStem);
  art::Capsule(cr, dx - half * 0.9, b + lift + 0.06, dx - half * 1.05, b + lift + 0.2, 0.1);
  art::PaintShape(cr, Mix(palette::kLime, palette::kBrown, 0.5),
                  {.outline = 0.04, .shade = false, .highlight = false});
}

art::Bytes Bananas() {
  art::Canvas canvas = art::Canvas::ForSprite(kScale, kScale);
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_translate(cr, 0.1, 0.2);
  cairo_rotate(cr, 0.12);
  Banana(cr, 0, kGround, 0.95, 0.55);
  cairo_restore(cr);
  Banana(cr, -0.05, kGround, 1.0, 0.5);
  return canvas.Png();
}

art::Bytes Pear() {
  art::Canvas canvas = art::Canvas::ForSprite(kScale, kScale);
  cairo_t* cr = canvas.cr();
  const double g = kGround + kOutline;  // the outline lies outside
  // Stem and leaf behind the top of the fruit.
  art::Capsule(cr, 0, g + 1.35, 0.1, g + 1.72, 0.09);
  art::PaintShape(cr, kStem, {.outline = 0.04, .highlight = false});
  cairo_save(cr);
  cairo_translate(cr, 0.32, g + 1.62);
  cairo_rotate(cr, 0.45);
  art::Ellipse(cr, 0, 0, 0.24, 0.11);
  art::PaintShape(cr, palette::kGreen, {.outline = 0.04});
  cairo_restore(cr);
  art::SmoothLoop(
      cr, {0,     g,        0.34, g + 0.03, 0.58,  g + 0.25, 0.6,   g + 0.58, 0.42,  g + 0.86,
           0.27,  g + 1.12, 0.22, g + 1.36, 0,     g + 1.46, -0.22, g + 1.36, -0.28, g + 1.1,
           -0.44, g + 0.86, -0.6, g + 0.58, -0.58, g + 0.25, -0.34, g + 0.03});
  art::PaintShape(cr, kPearGreen, {.outline = kOutline, .shadeDepth = 0.2});
  art::Ellipse(cr, 0.28, g + 0.45, 0.14, 0.1);
  Fill(cr, palette::kOrange, 0.35);
  for (const auto& [x, y] :
       {std::pair{-0.2, g + 0.3}, std::pair{0.1, g + 0.75}, std::pair{0.3, g + 0.2}}) {
    art::Circle(cr, x, y, 0.025);
    Fill(cr, art::ShadeOf(kPearGreen));
  }
  return canvas.Png();
}

Artwork Single(const char* file, art::Bytes picture) {
  Artwork art{file, {std::move(picture)}, {}};
  art.sheet.box = {.centreY = -kDrawnAbove, .halfWidth = kHalfBox, .halfHeight = kHalfBox};
  return art;
}

}  // namespace

std::vector<Artwork> Fruit() {
  return {Single("Banana.png", Bananas()), Single("Pear.png", Pear())};
}

}  // namespace level
