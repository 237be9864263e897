#include "menu_scenery.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "art_toolkit/paint.h"
#include "art_toolkit/palette.h"
#include "paint_helpers.h"

namespace screens {
namespace {

using art::palette::kOutline;
constexpr double kPi = std::numbers::pi;

// Where the words of the main menu stand: the scenery keeps its detail
// outside this column.
constexpr double kMenuColumnHalfWidth = 6.5;

void Sky(cairo_t* cr) {
  art::SetLinearGradient(cr, 0, 12, 0, -8, {0.30, 0.58, 0.95}, {0.80, 0.93, 1.0});
  cairo_paint(cr);
}

// A planet with a ring, faded into the sky by distance.
void FarPlanet(cairo_t* cr, double x, double y, double r) {
  const art::Rgb sky{0.55, 0.74, 0.98};
  const art::Rgb body = art::Mix(art::palette::kPurple, sky, 0.45);
  const art::Rgb ring = art::Mix(art::palette::kCream, sky, 0.35);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, 0.35);
  // The back half of the ring, the planet, then the front half over it.
  cairo_save(cr);
  cairo_rectangle(cr, -3 * r, 0, 6 * r, 3 * r);
  cairo_clip(cr);
  art::Ellipse(cr, 0, 0, 1.9 * r, 0.45 * r);
  art::Ellipse(cr, 0, 0, 1.55 * r, 0.28 * r);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  PaintFlat(cr, ring, 0.04);
  cairo_restore(cr);
  art::Circle(cr, 0, 0, r);
  art::PaintShape(cr, body, {.outline = 0.04});
  cairo_save(cr);
  cairo_rectangle(cr, -3 * r, -3 * r, 6 * r, 3 * r);
  cairo_clip(cr);
  art::Ellipse(cr, 0, 0, 1.9 * r, 0.45 * r);
  art::Ellipse(cr, 0, 0, 1.55 * r, 0.28 * r);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  PaintFlat(cr, ring, 0.04);
  cairo_restore(cr);
  cairo_restore(cr);
}

// A soft cloud far away: no outline, only light.
void SoftCloud(cairo_t* cr, double x, double y, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size, size);
  const double puffs[][3] = {{-1.4, 0, 0.8}, {-0.5, 0.45, 1.0}, {0.6, 0.3, 0.9}, {1.4, -0.05, 0.7}};
  for (const auto& p : puffs) art::Circle(cr, p[0], p[1], p[2]);
  art::RoundedRect(cr, -2.1, -0.75, 4.2, 0.9, 0.4);
  Fill(cr, art::palette::kWhite, 0.55);
  cairo_restore(cr);
}

// A line of hills whose top runs through the given points (x, y pairs),
// closed down to the bottom of the screen.
void Hills(cairo_t* cr, const std::vector<double>& tops, const art::Rgb& colour, double outline) {
  cairo_move_to(cr, -17, -13);
  cairo_line_to(cr, tops[0], tops[1]);
  for (size_t i = 2; i + 3 < tops.size(); i += 2) {
    // Round tops: a curve through the midpoints between the given points.
    const double mx = (tops[i] + tops[i + 2]) / 2, my = (tops[i + 1] + tops[i + 3]) / 2;
    cairo_curve_to(cr, tops[i], tops[i + 1], tops[i], tops[i + 1], mx, my);
  }
  cairo_line_to(cr, tops[tops.size() - 2], tops.back());
  cairo_line_to(cr, 17, -13);
  cairo_close_path(cr);
  art::PaintShape(cr, colour, {.outline = outline, .shade = false, .highlight = false});
}

// A floating island far off, like the ones the levels are built of.
void FloatingIsland(cairo_t* cr, double x, double y, double width) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  const double h = width * 0.22;
  cairo_move_to(cr, -width / 2, 0);
  cairo_line_to(cr, width / 2, 0);
  cairo_curve_to(cr, width * 0.4, -h, width * 0.15, -h * 2.2, 0, -h * 2.8);
  cairo_curve_to(cr, -width * 0.2, -h * 2.0, -width * 0.42, -h, -width / 2, 0);
  cairo_close_path(cr);
  art::PaintShape(cr, art::Mix(art::palette::kBrown, {0.7, 0.8, 0.95}, 0.35), {.outline = 0.04});
  art::RoundedRect(cr, -width / 2 - 0.1, -0.12, width + 0.2, 0.5, 0.25);
  art::PaintShape(cr, art::Mix(art::palette::kGreen, {0.7, 0.8, 0.95}, 0.3),
                  {.outline = 0.04, .shade = false});
  cairo_restore(cr);
}

void Flower(cairo_t* cr, double x, double y, const art::Rgb& petals) {
  for (int i = 0; i < 5; ++i) {
    const double a = 2 * kPi * i / 5;
    art::Circle(cr, x + 0.17 * std::cos(a), y + 0.17 * std::sin(a), 0.13);
  }
  art::PaintShape(cr, petals, {.outline = 0.03, .shade = false, .highlight = false});
  art::Circle(cr, x, y, 0.09);
  PaintFlat(cr, art::palette::kYellow, 0.03);
}

void Meadow(cairo_t* cr) {
  // The near meadow the creatures walk along: their feet are just below the
  // screen's bottom edge, so the grass reaches up round their legs.
  Hills(cr, {-17, -9.6, -12, -9.2, -7, -10.0, -2, -9.7, 3, -10.1, 8, -9.5, 13, -9.9, 17, -9.4},
        art::palette::kGreen, 0.05);
  const art::Rgb grassLight = art::HighlightOf(art::palette::kGreen);
  for (double x = -15.5; x < 16; x += 1.35) {
    const double y = -10.6 - 0.5 * std::sin(x * 1.7) - 0.3 * std::cos(x * 0.6);
    cairo_move_to(cr, x - 0.25, y);
    cairo_curve_to(cr, x - 0.1, y + 0.2, x + 0.1, y + 0.2, x + 0.25, y);
    Line(cr, 0.06, grassLight);
  }
  const art::Rgb colours[] = {art::palette::kPink, art::palette::kWhite, art::palette::kSky};
  int k = 0;
  for (double x = -15.2; x < 16; x += 2.3) {
    // No flowers where the menu's words stand.
    if (std::abs(x) < kMenuColumnHalfWidth - 1) continue;
    Flower(cr, x, -11.2 + 0.4 * std::sin(x * 2.1), colours[k++ % 3]);
  }
}

}  // namespace

art::Canvas MenuBackground() {
  art::Canvas canvas = art::Canvas::ForSprite(20, 15);
  cairo_t* cr = canvas.cr();
  Sky(cr);
  FarPlanet(cr, 12.6, 6.2, 1.3);
  SoftCloud(cr, -12.5, -1.5, 1.1);
  SoftCloud(cr, 12.0, 2.5, 0.9);
  SoftCloud(cr, 9.5, -3.0, 0.6);
  FloatingIsland(cr, -12.0, -4.2, 3.4);
  FloatingIsland(cr, 12.8, -1.8, 2.6);
  FloatingIsland(cr, 8.6, 0.6, 1.6);
  // Far hills, pale with distance, then nearer ones.
  const art::Rgb far = art::Mix(art::palette::kTeal, {0.80, 0.93, 1.0}, 0.55);
  Hills(cr, {-17, -5.6, -13, -4.4, -8, -6.2, -3, -5.0, 2, -6.4, 7, -4.6, 12, -5.8, 17, -4.8}, far,
        0.04);
  const art::Rgb near = art::Mix(art::palette::kLime, art::palette::kGreen, 0.4);
  Hills(cr, {-17, -7.4, -11, -6.6, -5, -8.2, 1, -7.2, 6, -8.4, 11, -6.8, 17, -7.8}, near, 0.05);
  Meadow(cr);
  return canvas;
}

art::Canvas CornerTitle(const Lettering& lettering) {
  art::Canvas canvas = art::Canvas::ForSprite(7.5, 3.75);
  cairo_t* cr = canvas.cr();
  // The picture is 12 x 6 units round (12, -10): the screen shows its part
  // left of x = 4 and above y = -2 in its own units.
  constexpr double kTitleX = -1.1, kTitleY = 0.75;
  WordStyle title{.capHeight = 1.9, .fill = art::palette::kYellow, .outline = 0.13};
  lettering.FitWidth("Tolvenyx", 9.0, 0.9, &title);
  // A ring round the word, like a planet's, behind the letters.
  cairo_save(cr);
  cairo_translate(cr, kTitleX, kTitleY - 0.35);
  cairo_rotate(cr, 0.06);
  art::Ellipse(cr, 0, 0, 5.2, 1.25);
  art::Ellipse(cr, 0, 0, 4.8, 0.95);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  art::PaintShape(cr, art::palette::kSky, {.outline = 0.06, .shade = false, .highlight = false});
  cairo_restore(cr);
  // A soft shadow, then the word.
  cairo_save(cr);
  cairo_translate(cr, 0.14, -0.14);
  lettering.AddPath(cr, "Tolvenyx", kTitleX, kTitleY, title);
  cairo_set_line_width(cr, 2 * title.outline);
  SetColour(cr, kOutline, 0.45);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_restore(cr);
  lettering.Paint(cr, "Tolvenyx", kTitleX, kTitleY, title);
  Sparkle(cr, kTitleX - 4.6, kTitleY + 1.25, 0.45);
  Sparkle(cr, kTitleX + 4.5, kTitleY - 1.05, 0.3);
  return canvas;
}

art::Canvas Sun() {
  art::Canvas canvas = art::Canvas::ForSprite(6.4, 6.4);
  cairo_t* cr = canvas.cr();
  // The sun grows to 6.7 / 6.4 of this size as it pulses: all stays within
  // 4.8 units of the centre.
  art::SetRadialGradient(cr, 0, 0, 4.8, art::palette::kYellow, 0.35, art::palette::kYellow, 0);
  cairo_arc(cr, 0, 0, 4.8, 0, 2 * kPi);
  cairo_fill(cr);
  constexpr int kRays = 14;
  for (int i = 0; i < kRays; ++i) {
    const double a = 2 * kPi * i / kRays;
    const double reach = i % 2 == 0 ? 4.45 : 3.8;
    const double spread = i % 2 == 0 ? 0.2 : 0.17;
    cairo_move_to(cr, 2.6 * std::cos(a - spread), 2.6 * std::sin(a - spread));
    cairo_curve_to(cr, 3.3 * std::cos(a - spread * 0.6), 3.3 * std::sin(a - spread * 0.6),
                   reach * std::cos(a - 0.03), reach * std::sin(a - 0.03), reach * std::cos(a),
                   reach * std::sin(a));
    cairo_curve_to(cr, reach * std::cos(a + 0.03), reach * std::sin(a + 0.03),
                   3.3 * std::cos(a + spread * 0.6), 3.3 * std::sin(a + spread * 0.6),
                   2.6 * std::cos(a + spread), 2.6 * std::sin(a + spread));
    cairo_close_path(cr);
  }
  art::PaintShape(cr, art::palette::kOrange, {.outline = 0.08, .shade = false});
  art::Circle(cr, 0, 0, 2.9);
  art::PaintShape(cr, art::palette::kYellow, {.outline = 0.09});
  // The face: happy eyes, rosy cheeks and a wide smile.
  for (const double side : {-1.0, 1.0}) {
    art::PaintEye(cr,
                  {.x = side * 0.9,
                   .y = 0.55,
                   .rx = 0.34,
                   .ry = 0.46,
                   .lookX = 0.15,
                   .lookY = 0.2,
                   .lidColour = art::palette::kYellow},
                  0.07);
    art::Ellipse(cr, side * 1.65, -0.35, 0.42, 0.26);
    Fill(cr, art::palette::kPink, 0.75);
  }
  cairo_move_to(cr, -1.05, -0.55);
  cairo_curve_to(cr, -0.6, -1.55, 0.6, -1.55, 1.05, -0.55);
  cairo_curve_to(cr, 0.5, -0.85, -0.5, -0.85, -1.05, -0.55);
  cairo_close_path(cr);
  art::PaintShape(cr, art::palette::kRed, {.outline = 0.07, .shade = false, .highlight = false});
  return canvas;
}

art::Canvas MenuCloud() {
  art::Canvas canvas = art::Canvas::ForSprite(12.8, 6.4);
  cairo_t* cr = canvas.cr();
  // Seen from y = 3.9 to 12 on screen: its lower edge stays above the first
  // menu item's words (y 5), about 3 units below its centre.
  const double puffs[][3] = {{-8.4, -1.3, 1.3}, {-6.6, -0.2, 2.0}, {-4.0, 0.9, 2.4},
                             {-1.2, 0.4, 2.2},  {1.5, 1.2, 2.5},   {4.3, 0.2, 2.1},
                             {6.7, -0.6, 1.7},  {8.6, -1.4, 1.2}};
  const auto outlinePath = [&] {
    for (const auto& p : puffs) art::Circle(cr, p[0], p[1], p[2]);
    art::RoundedRect(cr, -9.4, -2.7, 18.8, 1.9, 0.9);
  };
  // Puffs overlap: the outline goes under one white union.
  outlinePath();
  cairo_set_line_width(cr, 0.14);
  SetColour(cr, art::palette::kOutline);
  cairo_stroke_preserve(cr);
  Fill(cr, art::palette::kWhite);
  cairo_save(cr);
  outlinePath();
  cairo_clip(cr);
  // The shade: the cloud less itself moved up and left, along the underside.
  cairo_push_group(cr);
  SetColour(cr, art::ShadeOf(art::palette::kWhite));
  cairo_paint(cr);
  for (const auto& p : puffs) art::Circle(cr, p[0] - 0.12 * p[2], p[1] + 0.16 * p[2], p[2]);
  art::RoundedRect(cr, -9.6, -2.3, 19.2, 1.9, 0.9);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_restore(cr);
  return canvas;
}

art::Canvas Cursor() {
  art::Canvas canvas = art::Canvas::ForSprite(1, 1);
  cairo_t* cr = canvas.cr();
  // An arrow pointing up and left, its tip on the picture's centre.
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 0.02, -0.66);
  cairo_line_to(cr, 0.18, -0.5);
  cairo_line_to(cr, 0.32, -0.76);
  cairo_line_to(cr, 0.44, -0.7);
  cairo_line_to(cr, 0.31, -0.44);
  cairo_line_to(cr, 0.52, -0.42);
  cairo_close_path(cr);
  art::PaintShape(cr, art::palette::kYellow, {.outline = 0.05, .shadeDepth = 0.12});
  return canvas;
}

}  // namespace screens
