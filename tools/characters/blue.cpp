/*
 * Draws a round furry critter with cairo and gathers its animation frames into one sheet.
 * BlueSheet fills in pose values, and CritterShot wraps each in a shot that places, tilts and
 * squashes the figure before calling DrawBlue. DrawBlue paints from back to front, so the order of
 * its calls decides what covers what. Coordinates have y pointing up, the ground at y = 0 and the
 * face toward positive x.
 */
#include "blue.h"

#include <cmath>

#include "art_toolkit/palette.h"

namespace characters {
namespace {

namespace pal = art::palette;

constexpr double kOutline = 0.05;
constexpr art::Rgb kFur{0.26, 0.52, 0.95};
// CritterSheet puts the bottom of its box feetBelowPlace under the sprite's place: here the box
// runs from -1.1 to 0.1, with the feet on its lower edge.
constexpr CritterBody kBody{.feetBelowPlace = 0.5 + 0.6, .height = 2.2, .depth = 1.9};
constexpr double kScale = 3.2;
constexpr double kBodyY = 1.05, kBodyRadius = 0.88;

// The furry outline: a ring of soft tufts.
void FurPath(cairo_t* cr, double cx, double cy, double r, double phase) {
  constexpr int kTufts = 18;
  std::vector<double> xy;
  for (int i = 0; i < 2 * kTufts; ++i) {
    // The 36 points lie 10 degrees apart and alternate between 1.09 and 0.97 of the radius, for
    // 0.88 about 0.96 and 0.85; the smooth loop through them rounds the 18 peaks into tufts.
    const double a = 2 * M_PI * i / (2 * kTufts) + phase;
    const double rr = (i % 2 == 0) ? r * 1.09 : r * 0.97;
    xy.push_back(cx + std::cos(a) * rr);
    xy.push_back(cy + std::sin(a) * rr);
  }
  art::SmoothLoop(cr, xy);
}

void PaintFoot(cairo_t* cr, double x, double lift) {
  art::Ellipse(cr, x, 0.13 + lift, 0.26, 0.14);
  art::PaintShape(cr, pal::kOrange, {.outline = kOutline, .highlight = false});
}

void PaintHorn(cairo_t* cr, double x, double lean) {
  art::SmoothLoop(cr, {x - 0.12, kBodyY + 0.72, x + 0.12, kBodyY + 0.74, x + 0.04 + lean,
                       kBodyY + 1.12, x - 0.02 + lean, kBodyY + 1.14});
  art::PaintShape(cr, pal::kYellow, {.outline = kOutline, .highlight = false});
}

void PaintFace(cairo_t* cr, const CritterPose& pose) {
  const double open = pose.jaw;
  // The wide mouth on the front of the ball.
  const Point m{0.5, kBodyY - 0.2};
  if (open > 0.05) {
    art::SmoothLoop(cr, {m.x - 0.3, m.y + 0.06, m.x + 0.42, m.y + 0.14, m.x + 0.36,
                         m.y - 0.3 * open, m.x - 0.05, m.y - 0.42 * open});
    art::PaintShape(cr, pal::kRed, {.outline = kOutline, .shade = false, .highlight = false});
    art::Ellipse(cr, m.x + 0.05, m.y - 0.3 * open, 0.16, 0.07 * open + 0.02);
    art::PaintShape(cr, pal::kPink, {.outline = 0, .shade = false, .highlight = false});
    for (const double x : {m.x - 0.12, m.x + 0.22}) {
      cairo_move_to(cr, x - 0.06, m.y + 0.08);
      cairo_line_to(cr, x + 0.06, m.y + 0.1);
      cairo_line_to(cr, x + 0.01, m.y - 0.08);
      cairo_close_path(cr);
    }
    art::PaintShape(cr, pal::kWhite, {.outline = 0.025, .shade = false, .highlight = false});
  } else {
    cairo_move_to(cr, m.x - 0.3, m.y + 0.08);
    cairo_curve_to(cr, m.x - 0.1, m.y - 0.14, m.x + 0.25, m.y - 0.12, m.x + 0.42, m.y + 0.14);
    art::Line(cr, 0.05);
    cairo_move_to(cr, m.x + 0.1, m.y - 0.06);
    cairo_line_to(cr, m.x + 0.18, m.y - 0.2);
    cairo_line_to(cr, m.x + 0.25, m.y - 0.04);
    art::PaintShape(cr, pal::kWhite, {.outline = 0.025, .shade = false, .highlight = false});
  }
  const Point eyes[] = {{0.12, kBodyY + 0.38}, {0.5, kBodyY + 0.34}};
  for (const Point& e : eyes) {
    // With seven stun poses knock is 0.44 in the fifth and 0.69 in the sixth, so the crosses start
    // at the sixth; the fifth shows closed lids, since its blink is already 1.
    if (pose.knock > 0.5) {
      PaintCrossEye(cr, e, 0.1);
      continue;
    }
    art::PaintEye(cr,
                  {.x = e.x,
                   .y = e.y,
                   .rx = 0.15,
                   .ry = 0.2,
                   .lookX = 0.6,
                   .lookY = -0.1,
                   .pupil = 0.55,
                   .lid = 0.2 + 0.8 * pose.blink,
                   .lidColour = kFur},
                  0.04);
  }
  if (pose.stars) PaintDizzyStars(cr, {0.1, kBodyY + 1.25}, 0.55);
}

}  // namespace

void DrawBlue(cairo_t* cr, const CritterPose& pose) {
  const double wave = std::sin(2 * M_PI * pose.step) * pose.stride;
  const double tuck = pose.tuck * 0.2;
  // The far foot and horn come before the ball so the fur hides their inner ends. At step 0.25
  // with stride 1, wave is 1: the feet stand at -0.48 and 0.48 and the near one is 0.1 up.
  PaintFoot(cr, -0.3 - wave * 0.18, std::max(0.0, -wave) * 0.1 + tuck);
  PaintHorn(cr, -0.35, -0.12);
  FurPath(cr, 0, kBodyY, kBodyRadius, pose.step * 0.35);
  art::PaintShape(cr, kFur, {.outline = kOutline});
  PaintHorn(cr, 0.25, 0.1);
  // A little arm waving at the side.
  art::Ellipse(cr, -0.2 + pose.jaw * 0.3, kBodyY - 0.45 + wave * 0.08, 0.2, 0.13);
  art::PaintShape(cr, art::ShadeOf(kFur), {.outline = kOutline, .highlight = false});
  PaintFace(cr, pose);
  PaintFoot(cr, 0.3 + wave * 0.18, std::max(0.0, wave) * 0.1 + tuck);
}

FigureSheet BlueSheet() {
  auto shot = [](const CritterPose& p) { return CritterShot(kBody, kScale, p, DrawBlue); };
  CritterFrames f;
  // The steps stop at 0.8 because 1.0 would repeat the first picture; the squash runs through two
  // cycles per walk, one for each footfall.
  for (int k = 0; k < 5; ++k) {
    const double t = k / 5.0;
    f.walk.push_back(shot({.step = t, .squash = 1 + 0.04 * std::cos(4 * M_PI * t), .lean = 4}));
  }
  f.jump = {shot({.stride = 0, .squash = 0.8, .lean = 6}),
            shot({.stride = 0, .squash = 1.12, .lift = 0.08, .jaw = 0.3, .tuck = 0.3}),
            shot({.stride = 0, .squash = 1.04, .lift = 0.2, .jaw = 0.5, .tuck = 0.8}),
            shot({.stride = 0, .squash = 0.78, .lean = 4}), shot({.stride = 0, .squash = 0.92})};
  const double jaws[] = {0.4, 0.9, 1.0, 0.15, 0.85, 0.3};
  for (const double jaw : jaws) f.bite.push_back(shot({.stride = 0, .lean = 8 * jaw, .jaw = jaw}));
  for (const CritterPose& p : StunPoses(7)) f.stun.push_back(shot(p));
  return CritterSheet(kBody, f);
}

}  // namespace characters
