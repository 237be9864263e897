// The saucer the hero arrives in. It comes down to hover over the first
// start platform with its flame nozzle at the flame's place under its
// centre; the hero appears one unit right of that, under an open hatch whose
// light reaches down to the platform, and walks out to the right.
#include <cairo.h>

#include <cmath>

#include "fitting.h"
#include "level_paint.h"
#include "pictures.h"

namespace level {
namespace {

using art::Mix;
using art::Rgb;
namespace palette = art::palette;

constexpr double kScale = 6.4;
// Where the game leaves the saucer and stands the hero, in level units.
constexpr double kUfoX = -11, kUfoY = -6;
constexpr double kStartPlatformY = -10.3;
constexpr double kHeroX = -10;
constexpr double kGroundY = kStartPlatformY + kPlatformSurfaceY - kUfoY;
constexpr double kHatchX = kHeroX - kUfoX;
constexpr double kNozzleMouthY = -2.0;  // the flame comes out here
constexpr double kHullY = 0.55, kHullRx = 4.9, kHullRy = 1.0;
constexpr double kDeckRise = 0.32;  // the silver deck sits this far up the rim
constexpr double kBellyY = -0.3, kBellyRx = 3.2, kBellyRy = 0.75;
constexpr double kDomeY = 1.1, kDomeRx = 2.05, kDomeRy = 1.85;
constexpr double kOutline = 0.08;

const Rgb kHull = Mix(palette::kSilver, palette::kSky, 0.15);
const Rgb kBand = Mix(palette::kPurple, palette::kNavy, 0.2);
const Rgb kBelly = Mix(palette::kGrey, palette::kNavy, 0.2);
const Rgb kDome = Mix(palette::kSky, palette::kWhite, 0.35);
const Rgb kLight = Mix(palette::kYellow, palette::kCream, 0.3);

double BellyBottom(double x) {
  return kBellyY - kBellyRy * std::sqrt(std::max(0.0, 1 - (x * x) / (kBellyRx * kBellyRx)));
}

void Beam(cairo_t* cr) {
  const double top = BellyBottom(kHatchX) + 0.1;
  cairo_move_to(cr, kHatchX - 0.55, top);
  cairo_line_to(cr, kHatchX + 0.55, top);
  cairo_line_to(cr, kHatchX + 1.25, kGroundY);
  cairo_line_to(cr, kHatchX - 1.05, kGroundY);
  cairo_close_path(cr);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, top, 0, kGroundY);
  cairo_pattern_add_color_stop_rgba(fade, 0, kLight.r, kLight.g, kLight.b, 0.5);
  cairo_pattern_add_color_stop_rgba(fade, 1, kLight.r, kLight.g, kLight.b, 0.08);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
}

void Nozzle(cairo_t* cr) {
  const double top = BellyBottom(0) + 0.2;
  cairo_move_to(cr, -0.3, top);
  cairo_line_to(cr, 0.3, top);
  cairo_curve_to(cr, 0.32, top - 0.5, 0.42, kNozzleMouthY + 0.2, 0.46, kNozzleMouthY);
  cairo_line_to(cr, -0.46, kNozzleMouthY);
  cairo_curve_to(cr, -0.42, kNozzleMouthY + 0.2, -0.32, top - 0.5, -0.3, top);
  cairo_close_path(cr);
  art::PaintShape(cr, palette::kCharcoal, {.outline = kOutline});
  art::Ellipse(cr, 0, kNozzleMouthY, 0.44, 0.12);
  art::PaintShape(cr, palette::kOrange, {.outline = 0.05, .shade = false, .highlight = false});
}

void Hatch(cairo_t* cr) {
  const double y = BellyBottom(kHatchX) + 0.12;
  art::Ellipse(cr, kHatchX, y, 0.62, 0.2);
  art::PaintShape(cr, kLight, {.outline = 0.05, .shade = false, .highlight = false});
  // The hatch door hangs open from its right hinge.
  cairo_save(cr);
  cairo_translate(cr, kHatchX + 0.62, y);
  cairo_rotate(cr, -1.2);
  art::RoundedRect(cr, -1.15, -0.09, 1.15, 0.18, 0.08);
  art::PaintShape(cr, kBelly, {.outline = 0.05});
  cairo_restore(cr);
}

void Dome(cairo_t* cr) {
  art::Ellipse(cr, 0, kDomeY, kDomeRx, kDomeRy);
  art::PaintShape(cr, kDome, {.outline = kOutline, .highlight = false, .shadeDepth = 0.1});
  cairo_arc(cr, 0, kDomeY, kDomeRx * 0.78, M_PI * 0.58, M_PI * 0.86);
  art::Line(cr, 0.14, palette::kWhite);
  art::Circle(cr, kDomeRx * 0.3, kDomeY + kDomeRy * 0.62, 0.1);
  Fill(cr, palette::kWhite);
  cairo_move_to(cr, 0, kDomeY + kDomeRy - 0.02);
  cairo_line_to(cr, 0, kDomeY + kDomeRy + 0.22);
  art::Line(cr, 0.08);
  art::Circle(cr, 0, kDomeY + kDomeRy + 0.3, 0.13);
  art::PaintShape(cr, palette::kRed, {.outline = 0.05});
}

void Hull(cairo_t* cr) {
  // A coloured rim under a silver deck, the rim lights along it.
  art::Ellipse(cr, 0, kHullY, kHullRx, kHullRy);
  art::PaintShape(cr, kBand, {.outline = kOutline, .highlight = false, .shadeDepth = 0.2});
  cairo_save(cr);
  art::Ellipse(cr, 0, kHullY, kHullRx, kHullRy);
  cairo_clip(cr);
  art::Ellipse(cr, 0, kHullY + kDeckRise, kHullRx * 0.99, kHullRy * 0.8);
  art::PaintShape(cr, kHull, {.outline = 0.05, .shadeDepth = 0.25});
  cairo_restore(cr);
  for (int i = -3; i <= 3; ++i) {
    const double x = i * 1.22;
    const double hullBottom = kHullY - kHullRy * std::sqrt(1 - (x * x) / (kHullRx * kHullRx));
    const double deckBottom =
        kHullY + kDeckRise - kHullRy * 0.8 * std::sqrt(1 - (x * x) / (kHullRx * kHullRx * 0.98));
    art::Circle(cr, x, (hullBottom + deckBottom) / 2, 0.15);
    art::PaintShape(cr, i % 2 == 0 ? kLight : palette::kLime, {.outline = 0.04, .shade = false});
  }
}

art::Bytes Saucer() {
  art::Canvas canvas = art::Canvas::ForSprite(kScale, kScale);
  cairo_t* cr = canvas.cr();
  Nozzle(cr);
  art::Ellipse(cr, 0, kBellyY, kBellyRx, kBellyRy);
  art::PaintShape(cr, kBelly, {.outline = kOutline});
  Hatch(cr);
  Dome(cr);
  Hull(cr);
  Beam(cr);
  return canvas.Png();
}

}  // namespace

Artwork Ufo() {
  Artwork art{"UFO.png", {Saucer()}, {}};
  // On the sheet: the hero's box where he appears under the hatch.
  art.sheet.box = {
      .centreX = kHatchX, .centreY = kGroundY + 1.6, .halfWidth = 0.8, .halfHeight = 1.6};
  return art;
}

}  // namespace level
