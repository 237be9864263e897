/*
 * Draws a boxing critter standing on hind legs and tail, and collects its walk, jump, bite and
 * stun frames into a sheet. CangorooSheet chooses the pose and the shown scale of each frame;
 * CritterShot then sets up the placement and calls DrawCangoroo with the same pose. The far arm
 * and leg are painted in a shaded fur before the body, the near ones after it, which gives depth.
 * The jaw value drives mouth, muzzle and both punching arms together.
 */
#include "cangoroo.h"

#include <cmath>

#include "art_toolkit/palette.h"

namespace characters {
namespace {

namespace pal = art::palette;

constexpr double kOutline = 0.05;
constexpr art::Rgb kFur{0.88, 0.54, 0.26};
constexpr CritterBody kBody{.feetBelowPlace = 1.1 + 0.6, .height = 3.1, .depth = 1.3};
constexpr double kNormalScale = 3.2;
// The game shows the leap and the bite at this larger scale.
constexpr double kLungeScale = 3.75;

void PaintTail(cairo_t* cr, double swing) {
  art::SmoothLoop(cr, {-0.3, 1.0, -0.55, 0.55, -1.0, 0.18 + swing, -1.55, 0.09 + swing * 0.5, -1.35,
                       0.14 + swing, -0.8, 0.45, -0.2, 0.6});
  art::PaintShape(cr, kFur, {.outline = kOutline, .highlight = false});
}

// The thigh rises by half the foot's lift, so the leg seems to fold. A tuck of 0.8 also pulls the
// foot back by 0.12 and shortens its half-length from 0.5 to 0.42.
void PaintHindLeg(cairo_t* cr, double x, double footLift, double tuck, const art::Rgb& fur) {
  art::Ellipse(cr, x - 0.05, 0.62 + footLift * 0.5, 0.36, 0.46);
  art::PaintShape(cr, fur, {.outline = kOutline, .highlight = false});
  art::Ellipse(cr, x + 0.22 - tuck * 0.15, 0.11 + footLift, 0.5 - tuck * 0.1, 0.12);
  art::PaintShape(cr, fur, {.outline = kOutline, .highlight = false});
}

void PaintArm(cairo_t* cr, Point shoulder, double reach, const art::Rgb& fur) {
  // At reach 0 the glove hangs 0.35 ahead of and 0.25 below the shoulder; at reach 1 it is 0.85
  // ahead and level with it, a straight punch.
  const Point glove{shoulder.x + 0.35 + reach * 0.5, shoulder.y - 0.25 + reach * 0.25};
  art::Capsule(cr, shoulder.x, shoulder.y, glove.x, glove.y, 0.2);
  art::PaintShape(cr, fur, {.outline = kOutline, .highlight = false});
  art::Ellipse(cr, glove.x + 0.06, glove.y, 0.2, 0.18);
  art::PaintShape(cr, pal::kRed, {.outline = kOutline});
}

void PaintHead(cairo_t* cr, const CritterPose& pose) {
  // Ears first, behind the head.
  for (const double x : {-0.05, 0.2}) {
    art::SmoothLoop(cr,
                    {x - 0.08, 2.45, x - 0.2, 2.9, x - 0.12, 3.12, x + 0.06, 2.95, x + 0.12, 2.5});
    art::PaintShape(cr, kFur, {.outline = kOutline, .highlight = false});
  }
  art::SmoothLoop(cr, {0.17, 2.92, 0.1, 2.65, 0.18, 2.55});
  art::PaintShape(cr, pal::kPink, {.outline = 0, .shade = false, .highlight = false});
  // Lower jaw, open by `jaw`.
  const double open = pose.jaw * 0.32;
  // This test and the one before the grin share the limit 0.02, so a frame shows either the open
  // mouth or the grin. A jaw of 0.15 gives 0.048 and still counts as open.
  if (open > 0.02) {
    art::SmoothLoop(cr, {0.4, 2.22, 0.95, 2.2, 1.02, 2.14 - open, 0.7, 2.05 - open, 0.42, 2.1});
    art::PaintShape(cr, pal::kRed, {.outline = kOutline, .shade = false, .highlight = false});
    art::RoundedRect(cr, 0.72, 2.05 - open * 0.3, 0.09, 0.12, 0.02);
    art::PaintShape(cr, pal::kWhite, {.outline = 0.025, .shade = false, .highlight = false});
  }
  art::Ellipse(cr, 0.32, 2.35, 0.4, 0.34);
  art::Ellipse(cr, 0.72, 2.27 + open * 0.2, 0.33, 0.19);
  art::PaintShape(cr, kFur, {.outline = kOutline});
  // The nose takes the same 0.2 share of the opening as the muzzle, so it keeps its place on the
  // muzzle as the mouth opens.
  art::Circle(cr, 1.0, 2.35 + open * 0.2, 0.08);
  art::PaintShape(cr, pal::kOutline, {.outline = 0, .shade = false});
  if (open <= 0.02) {
    // A cheeky one-sided grin.
    cairo_move_to(cr, 0.62, 2.18);
    cairo_curve_to(cr, 0.75, 2.1, 0.9, 2.12, 0.98, 2.22);
    art::Line(cr, 0.035);
  }
  const Point eye{0.42, 2.47};
  if (pose.knock > 0.5) {
    PaintCrossEye(cr, eye, 0.08);
  } else {
    art::PaintEye(cr,
                  {.x = eye.x,
                   .y = eye.y,
                   .rx = 0.12,
                   .ry = 0.15,
                   .lookX = 0.6,
                   .pupil = 0.6,
                   .lid = 0.25 + pose.blink * 0.75,
                   .lidColour = kFur},
                  0.035);
    // A mischievous brow.
    cairo_move_to(cr, 0.3, 2.68);
    cairo_line_to(cr, 0.55, 2.6);
    art::Line(cr, 0.05);
  }
  if (pose.stars) PaintDizzyStars(cr, {0.3, 3.05}, 0.5);
}

}  // namespace

void DrawCangoroo(cairo_t* cr, const CritterPose& pose) {
  const double wave = std::sin(2 * M_PI * pose.step) * pose.stride;
  // The feet rise while wave is positive and the tail while it is negative, so without a tuck one
  // of them rests on the ground as the other lifts.
  const double footLift = std::max(0.0, wave) * 0.12 + pose.tuck * 0.25;
  const art::Rgb backFur = art::ShadeOf(kFur);
  PaintTail(cr, std::max(0.0, -wave) * 0.08 + pose.tuck * 0.25);
  PaintArm(cr, {0.15, 1.75}, pose.jaw * 0.3, backFur);
  PaintHindLeg(cr, -0.12, footLift * 0.7, pose.tuck, backFur);
  art::SmoothLoop(cr,
                  {-0.5, 0.6, 0.3, 0.45, 0.58, 1.15, 0.45, 1.9, 0.1, 2.15, -0.35, 1.7, -0.58, 1.0});
  art::PaintShape(cr, kFur, {.outline = kOutline});
  art::Ellipse(cr, 0.28, 1.15, 0.24, 0.5);
  art::PaintShape(cr, pal::kCream, {.outline = 0, .highlight = false});
  PaintHindLeg(cr, 0.05, footLift, pose.tuck, kFur);
  PaintHead(cr, pose);
  // Painted last so that the near glove passes in front of the body and muzzle.
  PaintArm(cr, {0.3, 1.7}, pose.jaw, kFur);
}

FigureSheet CangorooSheet() {
  auto shot = [](double scale, const CritterPose& p) {
    return CritterShot(kBody, scale, p, DrawCangoroo);
  };
  CritterFrames f;
  for (int k = 0; k < 6; ++k) {
    CritterPose p{.step = k / 6.0, .lean = 3 * std::sin(2 * M_PI * k / 6.0)};
    p.squash = 1 + 0.03 * std::cos(2 * M_PI * k / 6.0);
    f.walk.push_back(shot(kNormalScale, p));
  }
  f.jump = {shot(kNormalScale, {.stride = 0, .squash = 0.84, .lean = 10}),
            shot(kLungeScale,
                 {.stride = 0, .squash = 1.1, .lift = 0.1, .lean = -4, .jaw = 0.3, .tuck = 0.3}),
            shot(kLungeScale,
                 {.stride = 0, .squash = 1.04, .lift = 0.2, .lean = 8, .jaw = 0.5, .tuck = 0.8}),
            shot(kLungeScale, {.stride = 0, .squash = 0.82, .lean = 12}),
            shot(kLungeScale, {.stride = 0, .squash = 0.94, .lean = 5})};
  const double jaws[] = {0.4, 0.9, 1.0, 0.15, 0.8, 0.2};
  for (const double jaw : jaws) {
    // The lean follows the jaw, from 7.5 degrees at 0.15 to 16 at 1.0, so the body lunges with
    // each snap.
    f.bite.push_back(shot(kLungeScale, {.stride = 0, .lean = 6 + 10 * jaw, .jaw = jaw}));
  }
  for (const CritterPose& p : StunPoses(5)) f.stun.push_back(shot(kNormalScale, p));
  return CritterSheet(kBody, f);
}

}  // namespace characters
