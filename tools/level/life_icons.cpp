// The life icons of the top panel: the hero's round glass helmet with his
// face in it, one per life left (entry 1), and an empty, faded helmet for a
// life lost (entry 0).
#include <cairo.h>

#include <cmath>

#include "level_paint.h"
#include "pictures.h"

namespace level {
namespace {

using art::Mix;
using art::Rgb;
namespace palette = art::palette;

constexpr double kScale = 1.25;
constexpr double kBubbleY = 0.05, kBubbleR = 0.62;
constexpr double kOutline = 0.06;

const Rgb kGlass = Mix(palette::kSky, palette::kWhite, 0.35);
const Rgb kHair = Mix(palette::kOrange, palette::kBrown, 0.55);

// Spans y -0.77 to -0.45, so its top reaches past the bubble's bottom at -0.57; the glass, drawn
// later, covers that overlap.
void Collar(cairo_t* cr, const Rgb& colour) {
  art::RoundedRect(cr, -0.5, kBubbleY - kBubbleR - 0.2, 1.0, 0.32, 0.14);
  art::PaintShape(cr, colour, {.outline = kOutline});
}

// The rod starts just inside the bubble and stops 0.04 short of the tip's centre, so glass and tip
// hide both its ends.
void Antenna(cairo_t* cr, const Rgb& tip) {
  cairo_move_to(cr, 0.12, kBubbleY + kBubbleR - 0.02);
  cairo_line_to(cr, 0.2, kBubbleY + kBubbleR + 0.24);
  art::Line(cr, 0.06);
  art::Circle(cr, 0.2, kBubbleY + kBubbleR + 0.28, 0.09);
  art::PaintShape(cr, tip, {.outline = 0.045});
}

void Face(cairo_t* cr) {
  const double y = kBubbleY - 0.04;
  art::Ellipse(cr, 0, y, 0.42, 0.44);
  art::PaintShape(cr, palette::kSkin, {.outline = 0.045, .highlight = false});
  // Hair under the helmet's brow.
  cairo_new_sub_path(cr);
  // The arc runs over the top of the head from right to left, and the curve then comes back as the
  // hairline.
  cairo_arc(cr, 0, y, 0.43, 0.35, M_PI - 0.35);
  cairo_curve_to(cr, -0.2, y + 0.3, 0.1, y + 0.32, 0.4, y + 0.15);
  cairo_close_path(cr);
  art::PaintShape(cr, kHair, {.outline = 0.04, .shade = false, .highlight = false});
  for (const double side : {-1.0, 1.0}) {
    // Only x is mirrored by side; lookX stays 0.2 for both, so the eyes look the same way.
    art::PaintEye(
        cr, {.x = side * 0.15, .y = y + 0.02, .rx = 0.1, .ry = 0.13, .lookX = 0.2, .pupil = 0.6},
        0.03);
  }
  // The negative direction takes the short way through the bottom of the circle, which makes a
  // smile.
  cairo_arc_negative(cr, 0, y - 0.12, 0.14, -0.4, -M_PI + 0.4);
  art::Line(cr, 0.04);
}

void Glass(cairo_t* cr, double alpha) {
  art::Circle(cr, 0, kBubbleY, kBubbleR);
  Fill(cr, kGlass, alpha);
}

void GlassShine(cairo_t* cr) {
  cairo_arc(cr, 0, kBubbleY, kBubbleR * 0.8, M_PI * 0.6, M_PI * 0.9);
  art::Line(cr, 0.08, palette::kWhite);
  art::Circle(cr, kBubbleR * 0.42, kBubbleY + kBubbleR * 0.5, 0.05);
  Fill(cr, palette::kWhite);
}

// Order matters: opaque glass first, then the face, then a 25% coat that tints the face as if
// behind glass. The rim comes last and covers the edges where the parts meet.
art::Bytes Life() {
  art::Canvas canvas = art::Canvas::ForSprite(kScale, kScale);
  cairo_t* cr = canvas.cr();
  Antenna(cr, palette::kRed);
  Collar(cr, palette::kWhite);
  Glass(cr, 1);
  Face(cr);
  Glass(cr, 0.25);
  GlassShine(cr);
  art::Circle(cr, 0, kBubbleY, kBubbleR);
  art::Line(cr, 2 * kOutline);
  return canvas.Png();
}

// The helmet is built opaque in a group and faded once to 55%; fading each part separately would
// let the collar and antenna show through the glass.
art::Bytes LostLife() {
  art::Canvas canvas = art::Canvas::ForSprite(kScale, kScale);
  cairo_t* cr = canvas.cr();
  cairo_push_group(cr);
  Antenna(cr, palette::kGrey);
  Collar(cr, palette::kSilver);
  Glass(cr, 1);
  art::Circle(cr, 0, kBubbleY, kBubbleR);
  Fill(cr, palette::kGrey, 0.35);
  GlassShine(cr);
  art::Circle(cr, 0, kBubbleY, kBubbleR);
  art::Line(cr, 2 * kOutline);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.55);
  return canvas.Png();
}

}  // namespace

// The scene picks entry 1 while the icon's index is below the lives left, so this order must hold.
Artwork LifeIcons() {
  return {"Interface.dat", {LostLife(), Life()}, {}};
}

}  // namespace level
