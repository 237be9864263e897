/*
 * Paints the loading picture from back to front on one canvas, with the origin at its centre and y
 * upwards. The night sky, stars, moon and saucer come first, then a light that also tints what
 * lies under it, then the words, the game's own pictures and the sparkles. Each step covers the
 * earlier ones, so the order of calls is the depth order.
 */
#include "loading_screen.h"

#include <cmath>
#include <numbers>

#include "art_toolkit/paint.h"
#include "art_toolkit/palette.h"
#include "paint_helpers.h"

namespace screens {
namespace {

constexpr int kStars = 90;

// Stars scattered the same way on every build.
void Stars(cairo_t* cr) {
  std::uint32_t seed = 20240611;
  const auto next = [&seed] {
    // Unsigned overflow wraps, which the generator needs. The low bits of such a generator repeat
    // soonest, so the top 24 are used: 8388608 / 2^24 gives 0.5, and the result stays below 1.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / static_cast<double>(1u << 24);
  };
  for (int i = 0; i < kStars; ++i) {
    // Each star takes four numbers in a fixed order: x, y, radius, opacity. One call more or less
    // moves every later star.
    const double x = -16 + 32 * next(), y = -12 + 24 * next();
    const double r = 0.04 + 0.09 * next();
    art::Circle(cr, x, y, r);
    Fill(cr, art::palette::kWhite, 0.45 + 0.5 * next());
  }
}

void Moon(cairo_t* cr, double x, double y, double r) {
  art::Circle(cr, x, y, r);
  art::PaintShape(cr, art::palette::kCream, {.outline = 0.07});
  // Offsets and radius are shares of r: at r = 2.2 the first crater is 0.77 left, 0.55 up and 0.48
  // in radius.
  const double craters[][3] = {{-0.35, 0.25, 0.22}, {0.3, -0.3, 0.16}, {0.25, 0.45, 0.1}};
  for (const auto& c : craters) {
    art::Circle(cr, x + c[0] * r, y + c[1] * r, c[2] * r);
    Fill(cr, art::ShadeOf(art::palette::kCream), 0.8);
  }
}

// A flying saucer with its dome, like the one the hero arrives in.
void Saucer(cairo_t* cr, double x, double y, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size, size);
  cairo_rotate(cr, -0.12);
  // The dome comes first so that the hull hides its lower half.
  art::Ellipse(cr, 0, 0.35, 0.75, 0.6);
  art::PaintShape(cr, art::Mix(art::palette::kSky, art::palette::kWhite, 0.3), {.outline = 0.06});
  art::Ellipse(cr, 0, 0, 1.8, 0.45);
  art::PaintShape(cr, art::palette::kSilver, {.outline = 0.06});
  for (const double lx : {-1.1, -0.4, 0.4, 1.1}) {
    art::Circle(cr, lx, -0.05, 0.11);
    PaintFlat(cr, art::palette::kYellow, 0.03);
  }
  cairo_restore(cr);
}

}  // namespace

art::Canvas LoadingScreen(const Lettering& lettering, const GamePictures& pictures) {
  art::Canvas canvas = art::Canvas::ForSprite(20, 15);
  cairo_t* cr = canvas.cr();
  art::SetLinearGradient(cr, 0, 12, 0, -12, art::palette::kNavy, {0.42, 0.24, 0.58});
  cairo_paint(cr);
  Stars(cr);
  Moon(cr, -10.5, 7.0, 2.2);
  Saucer(cr, 10.0, 6.5, 1.6);
  // The title in the middle, on a soft light.
  art::SetRadialGradient(cr, 0, 1.5, 11, {0.55, 0.45, 0.95}, 0.45, {0.55, 0.45, 0.95}, 0);
  // The light has faded to nothing 11 units out, so painting the whole canvas leaves no visible
  // edge.
  cairo_paint(cr);
  WordStyle title{.capHeight = 4.0, .fill = art::palette::kYellow, .outline = 0.22};
  lettering.Paint(cr, "Tolvenyx", 0, 1.8, title);
  const WordStyle words{
      .capHeight = 1.2, .fill = art::palette::kWhite, .outline = 0.1, .shaded = false};
  lettering.Paint(cr, "Loading...", 0, -5.5, words);
  // The hero on his jet pack, heading for a few diamonds.
  pictures.Draw(cr, "Cosmonaut.dat", 23, -9.5, -6.0, 4.2);
  pictures.Draw(cr, "Diamond.dat", 0, 8.0, -6.2, 1.8);
  pictures.Draw(cr, "Diamond.dat", 1, 10.4, -7.8, 1.5);
  pictures.Draw(cr, "Diamond.dat", 2, 12.2, -5.6, 1.3);
  Sparkle(cr, -8.6, 4.6, 0.8);
  Sparkle(cr, 8.4, -0.8, 0.6);
  return canvas;
}

}  // namespace screens
