// The two drifting clouds of a level, 24 by 8 units. They drift along the
// top of the screen, half behind the panel, so their soft bellies are what
// the player sees.
#include <cairo.h>

#include <vector>

#include "level_paint.h"
#include "pictures.h"

namespace level {
namespace {

using art::Mix;
namespace palette = art::palette;

constexpr double kScaleX = 15, kScaleY = 5;

struct Puff {
  double x, y, r;
};

art::Bytes Cloud(const std::vector<Puff>& puffs, double bellyY, double halfWidth) {
  art::Canvas canvas = art::Canvas::ForSprite(kScaleX, kScaleY);
  cairo_t* cr = canvas.cr();
  const auto shape = [&] {
    for (const Puff& p : puffs) art::Circle(cr, p.x, p.y, p.r);
    art::RoundedRect(cr, -halfWidth, bellyY, 2 * halfWidth, 1.6, 0.8);
    // A core that closes every gap between the puffs and the belly.
    art::Ellipse(cr, 0, bellyY + 2.1, halfWidth * 0.75, 1.85);
  };
  // A soft blue rim instead of a dark outline: the clouds stay far away.
  // Painted in one group, the white covers the rim's inner parts wholly.
  cairo_push_group(cr);
  shape();
  cairo_save(cr);
  cairo_set_line_width(cr, 0.18);
  SetColour(cr, Mix(palette::kSky, palette::kNavy, 0.35));
  cairo_stroke(cr);
  cairo_restore(cr);
  shape();
  PaintUnion(cr, palette::kWhite, {.outline = 0, .shade = true, .shadeDepth = 0.1});
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.9);
  return canvas.Png();
}

}  // namespace

std::vector<Artwork> Clouds() {
  const art::Bytes first = Cloud({{-7.5, -1.2, 1.9},
                                  {-4.5, 0.0, 2.6},
                                  {-0.8, 0.9, 3.0},
                                  {3.0, 0.2, 2.7},
                                  {6.6, -0.9, 2.0},
                                  {8.8, -1.9, 1.2}},
                                 -3.2, 9.8);
  const art::Bytes second = Cloud({{-9.2, -2.0, 1.3},
                                   {-6.6, -0.8, 2.0},
                                   {-3.2, 0.4, 2.4},
                                   {0.0, -0.4, 2.0},
                                   {2.8, 0.7, 2.5},
                                   {6.2, -0.5, 2.2},
                                   {9.0, -1.8, 1.4}},
                                  -3.3, 10.4);
  return {{"cloud1.png", {first}, LargeSheet(1200)}, {"cloud2.png", {second}, LargeSheet(1200)}};
}

}  // namespace level
