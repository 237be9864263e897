// The extra-life bonus: a small corked bottle of red tonic with a white
// cross, standing on its flat base. Its two frames alternate every 100 ms:
// plain, then glowing.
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
constexpr double kOutline = 0.06;
// The outline is stroked outside the glass: its outer edge rests on the platform.
constexpr double kBase = RestLine(kDrawnAbove, kHalfBox) + kOutline;
constexpr double kBodyHalf = 0.5, kBodyTop = kBase + 0.95;
constexpr double kNeckHalf = 0.17, kNeckTop = kBodyTop + 0.32;
constexpr double kGlowRadius = 1.22;

const Rgb kGlass = Mix(palette::kSky, palette::kWhite, 0.72);
const Rgb kTonic = Mix(palette::kRed, palette::kPink, 0.25);
const Rgb kCork = palette::kTan;

void BottlePath(cairo_t* cr) {
  art::RoundedRect(cr, -kBodyHalf, kBase, 2 * kBodyHalf, kBodyTop - kBase, 0.34);
  art::RoundedRect(cr, -kNeckHalf, kBodyTop - 0.2, 2 * kNeckHalf, kNeckTop - kBodyTop + 0.2, 0.06);
}

art::Bytes Frame(bool glowing) {
  art::Canvas canvas = art::Canvas::ForSprite(kScale, kScale);
  cairo_t* cr = canvas.cr();
  const double middleY = (kBase + kBodyTop) / 2;
  if (glowing) {
    // A halo that starts bright right at the glass and fades outward.
    const Rgb glow = Mix(palette::kYellow, palette::kPink, 0.45);
    cairo_pattern_t* halo =
        cairo_pattern_create_radial(0, middleY + 0.15, 0.4, 0, middleY + 0.15, kGlowRadius);
    cairo_pattern_add_color_stop_rgba(halo, 0, glow.r, glow.g, glow.b, 0.95);
    cairo_pattern_add_color_stop_rgba(halo, 1, glow.r, glow.g, glow.b, 0);
    cairo_set_source(cr, halo);
    art::Circle(cr, 0, middleY + 0.15, kGlowRadius);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
  }
  BottlePath(cr);
  PaintUnion(cr, kGlass, {.outline = kOutline, .shade = false, .highlight = false});
  // The tonic fills the body up to its shoulders.
  cairo_save(cr);
  art::RoundedRect(cr, -kBodyHalf + 0.07, kBase + 0.07, 2 * kBodyHalf - 0.14,
                   kBodyTop - kBase - 0.14, 0.28);
  cairo_clip(cr);
  cairo_rectangle(cr, -1, kBase, 2, kBodyTop - kBase - 0.22);
  art::PaintShape(cr, glowing ? Mix(kTonic, palette::kPink, 0.45) : kTonic,
                  {.outline = 0, .highlight = false, .shadeDepth = 0.22});
  cairo_restore(cr);
  // The white cross of a life.
  cairo_rectangle(cr, -0.26, middleY - 0.08, 0.52, 0.16);
  cairo_rectangle(cr, -0.08, middleY - 0.26, 0.16, 0.52);
  PaintUnion(cr, palette::kWhite, {.outline = 0.035, .shade = false, .highlight = false});
  // Glass shine down the left side.
  cairo_move_to(cr, -kBodyHalf + 0.16, kBodyTop - 0.24);
  cairo_line_to(cr, -kBodyHalf + 0.16, kBase + 0.3);
  art::Line(cr, 0.07, palette::kWhite);
  art::RoundedRect(cr, -kNeckHalf - 0.05, kNeckTop - 0.06, 2 * kNeckHalf + 0.1, 0.26, 0.07);
  art::PaintShape(cr, kCork, {.outline = 0.05, .highlight = false});
  if (glowing) {
    Sparkle(cr, 0.42, kBodyTop + 0.05, 0.22);
    Sparkle(cr, -0.48, kBase + 0.2, 0.15);
  }
  return canvas.Png();
}

}  // namespace

Artwork LifeBottles() {
  Artwork art{"LifePlus.dat", {Frame(false), Frame(true)}, {}};
  art.sheet.box = {.centreY = -kDrawnAbove, .halfWidth = kHalfBox, .halfHeight = kHalfBox};
  art.sheet.strips = {{"glowing on and off, every 100 ms", {0, 1, 0, 1}}};
  return art;
}

}  // namespace level
