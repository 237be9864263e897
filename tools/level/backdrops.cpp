// The three level backgrounds: a day sky over green hills, a sunset behind
// purple mountains and an alien night with two moons. Each is a square
// sprite of 40.96 units of which the player sees the middle 32 by 24. They
// are painted soft, without outlines and with little contrast in the middle
// band, so the outlined platforms, bonuses and enemies stand out at a glance.
#include <cairo.h>

#include <cmath>
#include <functional>

#include "level_paint.h"
#include "pictures.h"

namespace level {
namespace {

using art::Mix;
using art::Rgb;
namespace palette = art::palette;

// 25.6 scale units of 1.6 sprite units each make the 40.96 units of the picture.
constexpr double kScale = 25.6;
// 1600 pixels across: smooth skies and hills need fewer pixels than figures.
constexpr double kPixelsPerUnit = 1600 / (kScale * art::kUnitsPerScale);
// Half the picture's side, 20.48: with the origin in the centre, x and y both run from -kEdge to
// kEdge.
constexpr double kEdge = kScale * art::kUnitsPerScale / 2;

using Crest = std::function<double(double)>;

// A band of land whose top follows `crest`, filled down past the bottom.
void Land(cairo_t* cr, const Crest& crest, const Rgb& colour) {
  // Starts and ends in the bottom corners so that closing the path fills everything below the
  // crest. Bands must therefore be painted from far to near, as each one covers what lies lower
  // down.
  cairo_move_to(cr, -kEdge, -kEdge);
  // Steps of 0.2 from -20.48 reach 20.32 and then 20.52, missing the edge at 20.48. The extra 0.2
  // in the limit lets 20.52 in; without it the last strip would slope down to the corner.
  for (double x = -kEdge; x <= kEdge + 0.2; x += 0.2) cairo_line_to(cr, x, crest(x));
  cairo_line_to(cr, kEdge, -kEdge);
  cairo_close_path(cr);
  Fill(cr, colour);
}

// The same band's crest traced as a faint line: the only outline the
// backgrounds have, far lighter than the figures'.
void CrestLine(cairo_t* cr, const Crest& crest, const Rgb& colour) {
  // Call this after Land for the same crest, which would otherwise cover the lower half of the
  // line, and before the next nearer band, which should hide it where it rises higher.
  cairo_move_to(cr, -kEdge, crest(-kEdge));
  for (double x = -kEdge; x <= kEdge + 0.2; x += 0.2) cairo_line_to(cr, x, crest(x));
  // Keeps the line width and colour from leaking into whatever is drawn next.
  cairo_save(cr);
  cairo_set_line_width(cr, 0.06);
  SetColour(cr, colour, 0.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// One colour of the sky at height y, in sprite units.
struct SkyStop {
  double y;
  Rgb colour;
};

// Stops are listed from top to bottom, and there must be at least two at different heights, since
// the distance from first to last is a divisor below.
void Sky(cairo_t* cr, const std::vector<SkyStop>& stops) {
  const double top = stops.front().y, bottom = stops.back().y;
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, top, 0, bottom);
  for (const SkyStop& stop : stops) {
    const Rgb& c = stop.colour;
    // Turns a height into an offset from 0 at the top stop to 1 at the bottom one. For the day
    // sky, with stops at 20.48, 6 and -6, the middle one lands at 14.48 / 26.48, about 0.55. Below
    // the last stop Cairo carries its colour on, so the paint still covers the whole picture.
    cairo_pattern_add_color_stop_rgb(sky, (top - stop.y) / (top - bottom), c.r, c.g, c.b);
  }
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  // The context holds its own reference to the pattern, so ours can be given up here.
  cairo_pattern_destroy(sky);
}

// The colour fades to nothing exactly at `radius`, so the filled circle shows no rim.
void Glow(cairo_t* cr, double x, double y, double radius, const Rgb& colour, double alpha) {
  art::SetRadialGradient(cr, x, y, radius, colour, alpha, colour, 0);
  art::Circle(cr, x, y, radius);
  cairo_fill(cr);
}

// A soft, far-off cloud: overlapping puffs in one colour.
void FarCloud(cairo_t* cr, double x, double y, double width, const Rgb& colour, double alpha) {
  // The puffs are drawn solid into a group and the group is laid down once with `alpha`. Filling
  // them one by one with alpha would show every overlap as a denser patch.
  cairo_push_group(cr);
  for (int i = 0; i < 5; ++i) {
    const double t = i / 4.0 - 0.5;
    // t runs from -0.5 to 0.5, so the puffs shrink from 0.2 of the width in the middle to 0.15 at
    // the ends: 1.4 and 1.05 for a cloud 7 wide.
    const double r = width * (0.2 - 0.1 * std::abs(t));
    art::Circle(cr, x + t * width * 0.8, y + r * 0.5, r);
  }
  art::RoundedRect(cr, x - width * 0.5, y - width * 0.05, width, width * 0.12, width * 0.06);
  Fill(cr, colour);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

// The trunk starts 0.2 below `ground` and ends inside the crown, which is painted over its top.
// Land painted afterwards has to hide the foot.
void LollipopTree(cairo_t* cr, double x, double ground, double size, const Rgb& colour) {
  cairo_rectangle(cr, x - size * 0.08, ground - 0.2, size * 0.16, size * 0.9);
  Fill(cr, art::ShadeOf(colour));
  art::Ellipse(cr, x, ground + size, size * 0.45, size * 0.55);
  Fill(cr, colour);
}

// Painted strictly from back to front: sky, clouds, then the hills from far to near, with the
// trees between the far and the middle hills.
art::Bytes Day() {
  art::Canvas canvas = SpriteCanvas(kScale, kScale, kPixelsPerUnit);
  cairo_t* cr = canvas.cr();
  Sky(cr, {{kEdge, Mix(palette::kSky, palette::kBlue, 0.4)},
           {6, Mix(palette::kSky, palette::kWhite, 0.25)},
           {-6, Mix(palette::kSky, palette::kWhite, 0.7)}});
  FarCloud(cr, -8, 5.5, 7, palette::kWhite, 0.45);
  FarCloud(cr, 9, 2.5, 5, palette::kWhite, 0.4);
  FarCloud(cr, 1, 8.5, 4, palette::kWhite, 0.35);
  // The sines bound each crest: far between -5.0 and -0.2, middle between -8.2 and -4.8, near
  // between -11.5 and -8.9. The near hill thus stays below the middle one and still shows above
  // the bottom of the visible part at -12.
  const Crest far = [](double x) {
    return -2.6 + 1.7 * std::sin(0.22 * x + 1) + 0.7 * std::sin(0.55 * x + 2);
  };
  const Crest middle = [](double x) {
    return -6.5 + 1.2 * std::sin(0.3 * x + 0.4) + 0.5 * std::sin(0.8 * x + 1.3);
  };
  const Crest near = [](double x) {
    return -10.2 + 0.9 * std::sin(0.24 * x + 2.2) + 0.4 * std::sin(0.9 * x);
  };
  const Rgb farHill = Mix(palette::kTeal, palette::kSky, 0.7);
  const Rgb middleHill = Mix(Mix(palette::kGreen, palette::kLime, 0.3), palette::kSky, 0.5);
  const Rgb nearHill = Mix(Mix(palette::kGreen, palette::kLime, 0.4), palette::kSky, 0.3);
  Land(cr, far, farHill);
  CrestLine(cr, far, art::ShadeOf(farHill));
  // Planted before the middle hill is painted: the trunks end 0.1 below its crest, and the hill
  // then covers their feet.
  for (const double x : {-13.5, -12.6, -3.0, 7.5, 8.3, 14.0}) {
    LollipopTree(cr, x, middle(x) + 0.1, 0.9, Mix(middleHill, palette::kGreen, 0.25));
  }
  Land(cr, middle, middleHill);
  CrestLine(cr, middle, art::ShadeOf(middleHill));
  Land(cr, near, nearHill);
  CrestLine(cr, near, art::ShadeOf(nearHill));
  return canvas.Png();
}

// Here x and y are the centre of the streak; a corner radius of half the height gives it fully
// round ends.
void SunsetStreak(cairo_t* cr, double x, double y, double length, double alpha) {
  art::RoundedRect(cr, x - length / 2, y - 0.18, length, 0.36, 0.18);
  Fill(cr, Mix(palette::kPink, palette::kOrange, 0.35), alpha);
}

// Jagged peaks: straight slopes between points on a smooth wave.
Crest Peaks(double base, double height, double spacing, double phase) {
  // Captures by value, because the returned function outlives the parameters.
  return [=](double x) {
    const double t = (x + kEdge) / spacing + phase;
    // A triangle wave: 0 where t is whole, 1 halfway between. The next line keeps valleys at 0.35
    // of the height and lets the slow sine scale the result by 0.5 to 1, so the crest stays
    // between base + 0.175 * height and base + height.
    const double tooth = 1 - 2 * std::abs(t - std::floor(t) - 0.5);
    return base + height * (0.35 + 0.65 * tooth) * (0.75 + 0.25 * std::sin(t * 1.7));
  };
}

art::Bytes Sunset() {
  art::Canvas canvas = SpriteCanvas(kScale, kScale, kPixelsPerUnit);
  cairo_t* cr = canvas.cr();
  Sky(cr, {{kEdge, Mix(palette::kNavy, palette::kPurple, 0.45)},
           {6, Mix(palette::kPurple, palette::kPink, 0.45)},
           {-1, Mix(palette::kPink, palette::kOrange, 0.55)},
           {-5, Mix(palette::kOrange, palette::kYellow, 0.5)}});
  const Rgb sun = Mix(palette::kYellow, palette::kCream, 0.4);
  // The glow goes under the sun's disc, and both go under the mountains. The far crest stays above
  // about -4.47, so the lower half of a sun centred at -4.5 is hidden and it appears to be
  // setting.
  Glow(cr, 6, -4.5, 10, palette::kYellow, 0.45);
  art::Circle(cr, 6, -4.5, 3);
  Fill(cr, sun);
  SunsetStreak(cr, -7, 3.0, 9, 0.55);
  SunsetStreak(cr, -4, 3.9, 5, 0.45);
  SunsetStreak(cr, 9, 1.2, 8, 0.5);
  SunsetStreak(cr, 3, 6.5, 6, 0.35);
  SunsetStreak(cr, -12, 8.0, 5, 0.3);
  // The near peaks use a closer spacing and another phase, so their tips do not line up with the
  // far ones.
  const Crest far = Peaks(-5.2, 4.2, 5.3, 0.2);
  const Crest near = Peaks(-9.3, 3.2, 3.7, 0.65);
  const Crest ground = [](double x) { return -11.2 + 0.5 * std::sin(0.35 * x + 1); };
  const Rgb farRock = Mix(Mix(palette::kPurple, palette::kPink, 0.35), palette::kOrange, 0.15);
  const Rgb nearRock = Mix(palette::kPurple, palette::kNavy, 0.5);
  const Rgb groundColour = Mix(palette::kNavy, palette::kOutline, 0.35);
  Land(cr, far, farRock);
  CrestLine(cr, far, art::HighlightOf(farRock));
  Land(cr, near, nearRock);
  CrestLine(cr, near, art::HighlightOf(nearRock));
  Land(cr, ground, groundColour);
  return canvas.Png();
}

void Stars(cairo_t* cr) {
  Dice dice(101);
  for (int i = 0; i < 220; ++i) {
    const double x = dice.Between(-kEdge, kEdge);
    // Stars reach down to -4 because the mesas, painted later, dip as low as -5.8; where the mesas
    // stand higher they cover the stars.
    const double y = dice.Between(-4, kEdge);
    const double r = dice.Between(0.03, 0.09);
    const double alpha = dice.Between(0.35, 0.95);
    art::Circle(cr, x, y, r);
    Fill(cr, palette::kWhite, alpha);
  }
  for (int i = 0; i < 14; ++i) {
    Sparkle(cr, dice.Between(-kEdge, kEdge), dice.Between(0, kEdge), dice.Between(0.18, 0.3), 0.8);
  }
}

// The halo is drawn first and reaches 2.6 radii, so the solid disc sits on top of it.
void Moon(cairo_t* cr, double x, double y, double r, const Rgb& colour, int craters) {
  Glow(cr, x, y, r * 2.6, colour, 0.35);
  art::Circle(cr, x, y, r);
  Fill(cr, colour);
  cairo_save(cr);
  art::Circle(cr, x, y, r);
  // The night shadow is a circle set off to one side that reaches about 1.65 radii from the
  // centre; without the clip it would darken the sky. The restore at the end lifts the clip again.
  cairo_clip(cr);
  // Night falls on the lower right of both moons alike.
  art::Circle(cr, x + r * 0.45, y - r * 0.4, r * 1.05);
  Fill(cr, art::ShadeOf(colour), 0.6);
  // Seeding by the crater count gives the two moons, with 7 and 3 craters, different seeds: 14 and
  // 10.
  Dice dice(7 + craters);
  for (int i = 0; i < craters; ++i) {
    // At most 0.7 of the radius out and 0.2 in size, a crater stays within 0.9 of the moon's
    // radius.
    const double a = dice.Between(0, 2 * M_PI), d = dice.Between(0, r * 0.7);
    art::Circle(cr, x + d * std::cos(a), y + d * std::sin(a), r * dice.Between(0.08, 0.2));
    Fill(cr, art::ShadeOf(colour), 0.5);
  }
  cairo_restore(cr);
}

// Tall rounded spires standing on the land.
void Spires(cairo_t* cr, const Crest& ground, const Rgb& colour) {
  // The bases lie 0.5 below the crest, so the ground must be painted after the spires to bury
  // them. The sine of x varies the heights between 2.2 and 4.6 without any dice.
  for (const double x : {-14.5, -13.4, -5.2, 3.8, 4.9, 12.8}) {
    const double base = ground(x) - 0.5;
    const double height = 2.2 + std::abs(std::sin(x)) * 2.4;
    cairo_move_to(cr, x - 0.55, base);
    // The two curves meet at the top with level tangents, which makes the tip round.
    cairo_curve_to(cr, x - 0.45, base + height * 0.6, x - 0.3, base + height, x, base + height);
    cairo_curve_to(cr, x + 0.3, base + height, x + 0.45, base + height * 0.6, x + 0.55, base);
    cairo_close_path(cr);
    Fill(cr, colour);
  }
}

art::Bytes AlienNight() {
  art::Canvas canvas = SpriteCanvas(kScale, kScale, kPixelsPerUnit);
  cairo_t* cr = canvas.cr();
  Sky(cr, {{kEdge, Mix(palette::kNavy, palette::kOutline, 0.55)},
           {4, Mix(palette::kNavy, palette::kPurple, 0.3)},
           {-6, Mix(palette::kTeal, palette::kNavy, 0.6)}});
  Stars(cr);
  Moon(cr, -8.5, 6.5, 2.6, Mix(palette::kLime, palette::kCream, 0.65), 7);
  Moon(cr, 9.5, 9.0, 1.0, Mix(palette::kPink, palette::kCream, 0.4), 3);
  // The wave is amplified and then cut off, which turns hills into mesas: from t = 0.4 upwards the
  // top is flat at -2.6, from -0.4 downwards the floor is flat at -5.8, with steep flanks between.
  const Crest mesas = [](double x) {
    const double t = std::sin(0.32 * x + 0.5) + 0.5 * std::sin(0.71 * x + 2);
    return -4.2 + 1.6 * std::clamp(t * 2.5, -1.0, 1.0);
  };
  const Crest ground = [](double x) {
    return -9.2 + 0.8 * std::sin(0.27 * x + 1.4) + 0.3 * std::sin(x);
  };
  const Rgb mesaColour = Mix(palette::kPurple, palette::kNavy, 0.55);
  const Rgb groundColour = Mix(palette::kTeal, palette::kNavy, 0.72);
  Land(cr, mesas, mesaColour);
  CrestLine(cr, mesas, art::HighlightOf(mesaColour));
  Spires(cr, ground, groundColour);
  Land(cr, ground, groundColour);
  CrestLine(cr, ground, art::HighlightOf(groundColour));
  // Glowing crystals dotted over the near ground.
  Dice dice(53);
  for (int i = 0; i < 18; ++i) {
    const double x = dice.Between(-16, 16);
    // At least 0.6 below the crest, more than the glow's radius of 0.45, so no light spills over
    // the edge of the land.
    const double y = ground(x) - dice.Between(0.6, 2.5);
    Glow(cr, x, y, 0.45, palette::kTeal, 0.7);
    art::Circle(cr, x, y, 0.09);
    Fill(cr, Mix(palette::kTeal, palette::kWhite, 0.6));
  }
  return canvas.Png();
}

}  // namespace

Artwork GameBackgrounds() {
  return {"GameBack.dat", {Day(), Sunset(), AlienNight()}, LargeSheet(640)};
}

}  // namespace level
