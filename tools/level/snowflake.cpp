// The snow bonus: an icy snowflake that turns a twelfth of a turn over its
// five frames, so the cycle joins up. Its lowest arm reaches down to the
// platform.
#include <cairo.h>

#include <cmath>

#include "fitting.h"
#include "level_paint.h"
#include "pictures.h"

namespace level {
namespace {

using art::Mix;
namespace palette = art::palette;

constexpr double kScale = 1.6;
constexpr double kDrawnAbove = 0.0;
constexpr double kHalfBox = 0.4;
constexpr double kRadius = 0.84;  // to the outside of the outline
constexpr double kCentreY = RestLine(kDrawnAbove, kHalfBox) + kRadius;
constexpr double kArmWidth = 0.1;
constexpr double kOutline = 0.045;
constexpr int kFrames = 5;
// Six arms repeat every 60 degrees: five steps of 12 close the loop.
constexpr double kStepDegrees = 60.0 / kFrames;

void Arm(cairo_t* cr, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const auto at = [&](double along, double across, double* x, double* y) {
    *x = along * c - across * s;
    *y = kCentreY + along * s + across * c;
  };
  double x0, y0, x1, y1;
  at(0, 0, &x0, &y0);
  at(kRadius - kOutline - kArmWidth / 2, 0, &x1, &y1);
  art::Capsule(cr, x0, y0, x1, y1, kArmWidth);
  for (const auto& [along, length] : {std::pair{0.3, 0.26}, std::pair{0.52, 0.17}}) {
    for (const double side : {-1.0, 1.0}) {
      double bx, by, ex, ey;
      at(along, 0, &bx, &by);
      at(along + length * 0.7, side * length * 0.72, &ex, &ey);
      art::Capsule(cr, bx, by, ex, ey, kArmWidth * 0.8);
    }
  }
}

art::Bytes Frame(int frame) {
  art::Canvas canvas = art::Canvas::ForSprite(kScale, kScale);
  cairo_t* cr = canvas.cr();
  // Frame 0 has an arm pointing straight down onto the platform.
  const double turn = (-90 + frame * kStepDegrees) * M_PI / 180;
  for (int arm = 0; arm < 6; ++arm) Arm(cr, turn + arm * M_PI / 3);
  art::Circle(cr, 0, kCentreY, 0.15);
  PaintUnion(cr, Mix(palette::kSky, palette::kWhite, 0.62),
             {.outline = kOutline, .shadeDepth = 0.06});
  // An icy heart and a cold glint.
  cairo_new_path(cr);
  for (int i = 0; i < 6; ++i) {
    const double a = turn + i * M_PI / 3;
    const double x = 0.09 * std::cos(a), y = kCentreY + 0.09 * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  Fill(cr, Mix(palette::kSky, palette::kBlue, 0.3));
  Sparkle(cr, -0.3, kCentreY + 0.34, 0.18, 0.9);
  return canvas.Png();
}

}  // namespace

Artwork Snowflakes() {
  Artwork art{"Snow.dat", {}, {}};
  for (int f = 0; f < kFrames; ++f) art.pictures.push_back(Frame(f));
  art.sheet.box = {.centreY = -kDrawnAbove, .halfWidth = kHalfBox, .halfHeight = kHalfBox};
  art.sheet.strips = {{"turning, every 250 ms", {0, 1, 2, 3, 4, 0}}};
  return art;
}

}  // namespace level
