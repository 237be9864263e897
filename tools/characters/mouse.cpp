/*
 * Draws the mouse for a given pose and builds its sheet of walk, jump, bite and stun pictures.
 * MouseSheet picks the pose values and passes each pose with DrawMouse to CritterShot;
 * CritterSheet then lays the four groups out. DrawMouse paints from back to front, so the order of
 * its calls decides what hides what: tail, far limbs, body, near leg, head, near arm. The figure
 * stands with its soles near y = 0 and faces larger x.
 */
#include "mouse.h"

#include <cmath>

#include "art_toolkit/palette.h"

namespace characters {
namespace {

namespace pal = art::palette;

constexpr double kOutline = 0.05;
constexpr art::Rgb kFur{0.66, 0.66, 0.76};
// The height follows the near ear, whose top is at 2.3 + 0.33 = 2.63; moving that ear means
// looking at this number too.
constexpr CritterBody kBody{.feetBelowPlace = 1.0 + 0.6, .height = 2.6, .depth = 1.1};
constexpr double kNormalScale = 3.2;
constexpr double kBiteScale = 3.75;
constexpr double kLegLength = 0.36;

// Tucking swings the leg forward and shortens it: a tuck of 0.8 adds 40 degrees and cuts the
// length from 0.36 to 0.28. With no tuck or swing the sole is at 0.47 - 0.36 - 0.1 = 0.01, just on
// the ground.
void PaintLeg(cairo_t* cr, Point hip, double degrees, double tuck, const art::Rgb& fur) {
  const Point foot = Hang(hip, degrees + tuck * 50, kLegLength - tuck * 0.1);
  art::Capsule(cr, hip.x, hip.y, foot.x, foot.y, 0.2);
  art::PaintShape(cr, fur, {.outline = kOutline, .highlight = false});
  art::Ellipse(cr, foot.x + 0.1, foot.y - 0.0, 0.2, 0.1);
  art::PaintShape(cr, pal::kPink, {.outline = kOutline, .highlight = false});
}

// Strokes one curve twice, wide and then narrow in pink, which leaves a border of (0.16 - 0.07) /
// 2 = 0.045 on each side. The two copies of the curve must stay equal. The root is fixed and
// `swing` lifts only the rest.
void PaintTail(cairo_t* cr, double swing) {
  cairo_move_to(cr, -0.4, 0.5);
  cairo_curve_to(cr, -1.0, 0.3, -1.1, 1.0 + swing, -1.6, 1.05 + swing);
  cairo_curve_to(cr, -1.9, 1.1 + swing, -2.0, 0.8 + swing, -1.85, 0.7 + swing);
  art::Line(cr, 0.16);
  cairo_move_to(cr, -0.4, 0.5);
  cairo_curve_to(cr, -1.0, 0.3, -1.1, 1.0 + swing, -1.6, 1.05 + swing);
  cairo_curve_to(cr, -1.9, 1.1 + swing, -2.0, 0.8 + swing, -1.85, 0.7 + swing);
  art::Line(cr, 0.07, pal::kPink);
}

void PaintEar(cairo_t* cr, Point c, double r) {
  art::Circle(cr, c.x, c.y, r);
  art::PaintShape(cr, kFur, {.outline = kOutline});
  art::Circle(cr, c.x + r * 0.08, c.y - r * 0.06, r * 0.66);
  art::PaintShape(cr, pal::kPink, {.outline = 0, .highlight = false});
}

// The far ear comes first and the near ear last, so the head covers part of one and is covered by
// the other.
void PaintHead(cairo_t* cr, const CritterPose& pose) {
  PaintEar(cr, {-0.12, 2.15}, 0.36);
  const double open = pose.jaw * 0.3;
  // Below a jaw of about 0.07 the mouth counts as shut and is left out. It is painted before the
  // snout, which hides its upper edge.
  if (open > 0.02) {
    art::SmoothLoop(cr, {0.35, 1.6, 0.9, 1.55, 0.95, 1.48 - open, 0.6, 1.4 - open, 0.36, 1.48});
    art::PaintShape(cr, pal::kRed, {.outline = kOutline, .shade = false, .highlight = false});
  }
  art::SmoothLoop(cr, {-0.1, 1.75, 0.15, 2.15, 0.55, 2.1, 0.85, 1.85 + open * 0.3, 1.12,
                       1.7 + open * 0.3, 0.95, 1.55 + open * 0.2, 0.5, 1.42, 0.05, 1.45});
  art::PaintShape(cr, kFur, {.outline = kOutline});
  // Buck teeth under the nose, whiskers on the snout.
  art::RoundedRect(cr, 0.84, 1.6 - 0.17 + open * 0.15, 0.09, 0.17, 0.03);
  art::RoundedRect(cr, 0.93, 1.6 - 0.15 + open * 0.15, 0.08, 0.15, 0.03);
  art::PaintShape(cr, pal::kWhite, {.outline = 0.025, .shade = false, .highlight = false});
  art::Circle(cr, 1.12, 1.72 + open * 0.3, 0.09);
  art::PaintShape(cr, pal::kPink, {.outline = kOutline});
  // The whiskers spread toward their tips: 0.12 apart at the snout, 0.264 at the ends.
  for (const double dy : {-0.06, 0.06}) {
    cairo_move_to(cr, 0.9, 1.7 + dy + open * 0.2);
    cairo_line_to(cr, 1.32, 1.72 + dy * 2.2 + open * 0.2);
  }
  art::Line(cr, 0.02);
  const Point eye{0.55, 1.92};
  // Past the halfway point of the fall the open eye and its brow give way to the cross.
  if (pose.knock > 0.5) {
    PaintCrossEye(cr, eye, 0.08);
  } else {
    art::PaintEye(cr,
                  {.x = eye.x,
                   .y = eye.y,
                   .rx = 0.12,
                   .ry = 0.16,
                   .lookX = 0.5,
                   .pupil = 0.6,
                   .lid = 0.3 + 0.7 * pose.blink,
                   .lidColour = kFur},
                  0.035);
    cairo_move_to(cr, 0.42, 2.14);
    cairo_line_to(cr, 0.68, 2.08);
    art::Line(cr, 0.045);
  }
  PaintEar(cr, {0.25, 2.3}, 0.33);
  if (pose.stars) PaintDizzyStars(cr, {0.2, 2.75}, 0.5);
}

}  // namespace

void DrawMouse(cairo_t* cr, const CritterPose& pose) {
  // The legs get this angle with opposite signs, so they swing against each other. The tail uses
  // the cosine, a quarter cycle apart from the legs.
  const double swing = std::sin(2 * M_PI * pose.step) * pose.stride * 32;
  PaintTail(cr, 0.1 * std::cos(2 * M_PI * pose.step) + pose.tuck * 0.2);
  const art::Rgb backFur = art::ShadeOf(kFur);
  PaintLeg(cr, {-0.1, 0.47}, -swing, pose.tuck, backFur);
  // The far arm rises with the jaw: at jaw 1 its paw is at 1.2, above the shoulder at 1.15.
  art::Capsule(cr, 0.2, 1.15, 0.55 - pose.jaw * 0.1, 0.8 + pose.jaw * 0.4, 0.16);
  art::PaintShape(cr, backFur, {.outline = kOutline, .highlight = false});
  art::SmoothLoop(cr, {-0.5, 0.45, 0.3, 0.3, 0.55, 0.85, 0.35, 1.45, -0.1, 1.55, -0.52, 1.05});
  art::PaintShape(cr, kFur, {.outline = kOutline});
  art::Ellipse(cr, 0.2, 0.85, 0.24, 0.38);
  art::PaintShape(cr, pal::kWhite, {.outline = 0, .highlight = false});
  PaintLeg(cr, {0.12, 0.47}, swing, pose.tuck, kFur);
  PaintHead(cr, pose);
  art::Capsule(cr, 0.3, 1.15, 0.7 + pose.jaw * 0.1, 0.85 + pose.jaw * 0.45, 0.16);
  art::PaintShape(cr, kFur, {.outline = kOutline, .highlight = false});
}

FigureSheet MouseSheet() {
  auto shot = [](double scale, const CritterPose& p) {
    return CritterShot(kBody, scale, p, DrawMouse);
  };
  CritterFrames f;
  for (int k = 0; k < 4; ++k) {
    // The offset of an eighth keeps the legs apart in all four pictures, about 22.6 degrees either
    // way; without it, steps 0 and 0.5 would show them together.
    const double t = k / 4.0 + 0.125;
    f.walk.push_back(
        shot(kNormalScale, {.step = t, .squash = 1 + 0.03 * std::cos(4 * M_PI * t), .lean = 5}));
  }
  // The take-off runs through all five; the last is also the flight.
  f.jump = {shot(kNormalScale, {.stride = 0.3, .squash = 0.86, .lean = 8}),
            shot(kNormalScale, {.stride = 0.3, .squash = 0.76, .lean = 14}),
            shot(kNormalScale, {.stride = 0, .squash = 1.12, .lift = 0.05, .lean = -4}),
            shot(kNormalScale, {.stride = 0, .squash = 1.08, .lift = 0.15, .tuck = 0.4}),
            shot(kNormalScale,
                 {.stride = 0, .squash = 1.02, .lift = 0.2, .lean = 6, .jaw = 0.3, .tuck = 0.8})};
  // Two bites in a row, the first the wider. The body leans in with the jaw: 17 degrees at 1.0,
  // 6.8 at 0.15.
  const double jaws[] = {0.5, 1.0, 0.15, 0.9, 0.2};
  for (const double jaw : jaws) {
    f.bite.push_back(shot(kBiteScale, {.stride = 0, .lean = 5 + 12 * jaw, .jaw = jaw}));
  }
  for (const CritterPose& p : StunPoses(10)) f.stun.push_back(shot(kNormalScale, p));
  return CritterSheet(kBody, f);
}

}  // namespace characters
