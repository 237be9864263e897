// The diamond, the level's goal: a cut gem standing on its point on the
// platform, its facets shimmering and a sparkle twinkling across four
// frames played every 50 ms.
#include <cairo.h>

#include <array>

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
// Comes to 0.08 - 0.1 - 0.4 - 0.5 = -0.92, the height of the platform's surface seen from the
// picture's centre.
constexpr double kTip = RestLine(kDrawnAbove, kHalfBox);
constexpr double kGirdleY = 0.0, kGirdleHalf = 0.68;
constexpr double kTableY = 0.44, kTableHalf = 0.36;
// Also the length of the twinkle table in Frame, which needs one entry per frame.
constexpr int kFrames = 4;

const Rgb kBody = Mix(palette::kSky, palette::kBlue, 0.45);
const Rgb kLight = Mix(palette::kSky, palette::kWhite, 0.55);
const Rgb kDark = Mix(palette::kBlue, palette::kNavy, 0.35);
const Rgb kMiddle = Mix(palette::kSky, palette::kBlue, 0.15);

// Takes the corners as x, y pairs and needs at least one pair, as the first is read unchecked. A
// lone number at the end is ignored.
void Facet(cairo_t* cr, std::initializer_list<double> xy, const Rgb& colour) {
  const double* p = xy.begin();
  cairo_move_to(cr, p[0], p[1]);
  for (std::size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
  cairo_close_path(cr);
  Fill(cr, colour);
}

void GemOutline(cairo_t* cr) {
  cairo_move_to(cr, -kGirdleHalf, kGirdleY);
  cairo_line_to(cr, -kTableHalf, kTableY);
  cairo_line_to(cr, kTableHalf, kTableY);
  cairo_line_to(cr, kGirdleHalf, kGirdleY);
  // The same raised tip as in Frame; the two must change together or the outline leaves the
  // facets.
  cairo_line_to(cr, 0, kTip + 0.02);
  cairo_close_path(cr);
}

art::Bytes Frame(int frame) {
  art::Canvas canvas = art::Canvas::ForSprite(kScale, kScale);
  cairo_t* cr = canvas.cr();
  // The glinting facets move one step round the gem each frame.
  const std::array<Rgb, 4> pavilion = {kLight, kBody, kMiddle, kDark};
  // The colours shift by one facet per frame and repeat after four. kLight sits on facet 0 in
  // frame 0, then on 3, 2 and 1, so the glint runs from right to left.
  auto shade = [&](int facet) { return pavilion[(facet + frame) % 4]; };
  const double g = kGirdleHalf, t = kTableHalf, gy = kGirdleY, ty = kTableY;
  const double tip = kTip + 0.02;
  // Four triangles share the tip, and each takes a quarter of the girdle.
  Facet(cr, {-g, gy, -g / 2, gy, 0, tip}, shade(0));
  Facet(cr, {-g / 2, gy, 0, gy, 0, tip}, shade(1));
  Facet(cr, {0, gy, g / 2, gy, 0, tip}, shade(2));
  Facet(cr, {g / 2, gy, g, gy, 0, tip}, shade(3));
  // The crown's sides borrow shades 1 and 3, two places apart in the cycle, so they differ in
  // every frame; the table between them just alternates.
  Facet(cr, {-g, gy, -t, ty, -t / 3, gy}, shade(1));
  Facet(cr, {-t / 3, gy, -t, ty, t, ty, t / 3, gy}, (frame % 2 == 0) ? kLight : kMiddle);
  Facet(cr, {t / 3, gy, t, ty, g, gy}, shade(3));
  // Facet edges, then the outline all round.
  for (const double x : {-g / 2, 0.0, g / 2}) {
    cairo_move_to(cr, x, gy);
    cairo_line_to(cr, 0, tip);
  }
  cairo_move_to(cr, -g, gy);
  cairo_line_to(cr, g, gy);
  cairo_move_to(cr, -t / 3, gy);
  cairo_line_to(cr, -t, ty);
  cairo_move_to(cr, t / 3, gy);
  cairo_line_to(cr, t, ty);
  art::Line(cr, 0.03, Mix(kDark, palette::kOutline, 0.4));
  // Drawn after the inner edges, so the thicker outline covers their ends.
  GemOutline(cr);
  art::Line(cr, 0.07);
  // A shine on the table and one twinkle that wanders and breathes.
  cairo_move_to(cr, -t * 0.7, ty - 0.1);
  cairo_line_to(cr, -t * 0.2, ty - 0.1);
  art::Line(cr, 0.07, palette::kWhite);
  struct Twinkle {
    double x, y, r;
  };
  // The first two entries share a place and only grow from 0.32 to 0.5; then the sparkle jumps
  // elsewhere. `frame` indexes this table directly, so it must be from 0 to 3.
  constexpr std::array<Twinkle, kFrames> twinkles = {
      {{-0.3, 0.42, 0.32}, {-0.3, 0.42, 0.5}, {0.58, 0.08, 0.34}, {0.2, -0.45, 0.22}}};
  const Twinkle& tw = twinkles[frame];
  Sparkle(cr, tw.x, tw.y, tw.r);
  return canvas.Png();
}

}  // namespace

Artwork Diamonds() {
  Artwork art{"Diamond.dat", {}, {}};
  // Added in playing order, since the strip below names the pictures by index.
  for (int f = 0; f < kFrames; ++f) art.pictures.push_back(Frame(f));
  art.sheet.box = {.centreY = -kDrawnAbove, .halfWidth = kHalfBox, .halfHeight = kHalfBox};
  art.sheet.strips = {{"sparkle, every 50 ms", {0, 1, 2, 3, 0, 1, 2, 3}}};
  return art;
}

}  // namespace level
