/*
 * Draws a ball-shaped biter for a given pose and builds its sheet of walk, jump, bite and stun
 * pictures. ToothySheet picks the pose values and passes each with DrawToothy to CritterShot, then
 * hands the four groups to CritterSheet. DrawToothy paints from back to front, with the ball over
 * the far leg and the foot of the hair, and the face and near leg over the ball. The jaw value
 * drives the mouth and also lifts the ball slightly.
 */
#include "toothy.h"

#include <cmath>

#include "art_toolkit/palette.h"

namespace characters {
namespace {

namespace pal = art::palette;

constexpr double kOutline = 0.05;
constexpr art::Rgb kSkin{0.72, 0.36, 0.86};
constexpr CritterBody kBody{.feetBelowPlace = 1.0 + 0.6, .height = 2.1, .depth = 1.7};
constexpr double kNormalScale = 2.5;
// The leap and the bite are shown larger.
constexpr double kLungeScale = 3.2;
// Hair, mouth, eyes and brows are placed relative to this centre, so they follow a change of it;
// the hips do not and stay at 0.5.
constexpr double kBodyY = 1.05, kBodyRadius = 0.82;

// A tuck of 0.8 turns the leg 32 degrees further forward and shortens it from 0.34 to about 0.28.
void PaintLeg(cairo_t* cr, double x, double degrees, double tuck, const art::Rgb& skin) {
  const Point hip{x, 0.5};
  const Point foot = Hang(hip, degrees + tuck * 40, 0.34 - tuck * 0.08);
  art::Capsule(cr, hip.x, hip.y, foot.x, foot.y, 0.16);
  art::PaintShape(cr, skin, {.outline = kOutline, .highlight = false});
  art::Ellipse(cr, foot.x + 0.1, foot.y + 0.0, 0.24, 0.13);
  art::PaintShape(cr, pal::kOrange, {.outline = kOutline, .highlight = false});
}

// The sign of `height` picks the side: positive teeth stand up from y, negative ones hang below
// it. Each tooth is 0.02 narrower than its share of the row, which leaves a gap between
// neighbours.
void PaintTeethRow(cairo_t* cr, double x0, double x1, double y, double height, int count) {
  const double w = (x1 - x0) / count;
  for (int i = 0; i < count; ++i) {
    art::RoundedRect(cr, x0 + i * w + 0.01, height > 0 ? y : y + height, w - 0.02, std::abs(height),
                     0.04);
  }
  art::PaintShape(cr, pal::kWhite, {.outline = 0.03, .shade = false, .highlight = false});
}

void PaintMouth(cairo_t* cr, double open) {
  // The lip line runs around the front of the ball; the jaw drops below it.
  const double gape = 0.08 + 0.5 * open;
  const double x0 = -0.05, x1 = 0.95, y = kBodyY - 0.05;
  art::SmoothLoop(cr, {x0, y, 0.5, y + 0.06, x1, y + 0.1, x1 - 0.05, y - gape, 0.45,
                       y - gape - 0.12, x0 + 0.05, y - gape * 0.4});
  art::PaintShape(cr, pal::kRed, {.outline = kOutline, .shade = false, .highlight = false});
  // The upper row stays put, its tips at 0.87, while the lower row drops with the gape. Shut, the
  // lower teeth reach 1.0 and overlap the upper ones in front; at jaw 1 they end at 0.54, well
  // clear.
  PaintTeethRow(cr, 0.15, 0.9, y + 0.07, -0.2, 4);
  PaintTeethRow(cr, 0.25, 0.85, y - gape - 0.06, 0.14 + open * 0.04, 3);
}

}  // namespace

void DrawToothy(cairo_t* cr, const CritterPose& pose) {
  // At most 30 degrees each way at full stride; the legs take it with opposite signs.
  const double swing = std::sin(2 * M_PI * pose.step) * pose.stride * 30;
  PaintLeg(cr, -0.22, -swing, pose.tuck, art::ShadeOf(kSkin));
  // A tuft of hair and the ball of a body.
  art::SmoothLoop(cr, {-0.15, kBodyY + 0.72, -0.05, kBodyY + 1.1, 0.05, kBodyY + 0.85, 0.18,
                       kBodyY + 1.05, 0.2, kBodyY + 0.72});
  art::PaintShape(cr, pal::kOrange, {.outline = kOutline, .highlight = false});
  // Hides the base of the hair, which starts 0.72 above the centre, inside the radius of 0.82.
  art::Ellipse(cr, 0, kBodyY + pose.jaw * 0.03, kBodyRadius * 1.04, kBodyRadius);
  art::PaintShape(cr, kSkin, {.outline = kOutline});
  PaintMouth(cr, pose.jaw);
  const Point eyes[] = {{0.05, kBodyY + 0.45}, {0.42, kBodyY + 0.4}};
  for (const Point& e : eyes) {
    // Past half the fall both eyes become crosses. Otherwise the lid runs from 0.35 when awake to
    // 1 at a full blink.
    if (pose.knock > 0.5) {
      PaintCrossEye(cr, e, 0.09);
      continue;
    }
    art::PaintEye(cr,
                  {.x = e.x,
                   .y = e.y,
                   .rx = 0.14,
                   .ry = 0.18,
                   .lookX = 0.5,
                   .pupil = 0.55,
                   .lid = 0.35 + 0.65 * pose.blink,
                   .lidColour = kSkin},
                  0.04);
  }
  // Frowning brows make the grin a threat.
  cairo_move_to(cr, -0.1, kBodyY + 0.7);
  cairo_line_to(cr, 0.18, kBodyY + 0.6);
  cairo_move_to(cr, 0.3, kBodyY + 0.6);
  cairo_line_to(cr, 0.56, kBodyY + 0.66);
  art::Line(cr, 0.055);
  PaintLeg(cr, 0.2, swing, pose.tuck, kSkin);
  if (pose.stars) PaintDizzyStars(cr, {0.05, kBodyY + 1.2}, 0.55);
}

FigureSheet ToothySheet() {
  auto shot = [](double scale, const CritterPose& p) {
    return CritterShot(kBody, scale, p, DrawToothy);
  };
  CritterFrames f;
  for (int k = 0; k < 4; ++k) {
    // Starting an eighth into the cycle keeps the legs about 21 degrees from the middle in all
    // four pictures.
    const double t = k / 4.0 + 0.125;
    f.walk.push_back(
        shot(kNormalScale, {.step = t, .squash = 1 + 0.04 * std::cos(4 * M_PI * t), .lean = 4}));
  }
  // The take-off runs through all five; the last is also the flight.
  f.jump = {shot(kNormalScale, {.stride = 0, .squash = 0.86, .lean = 6}),
            shot(kLungeScale, {.stride = 0, .squash = 0.76, .lean = 10}),
            shot(kLungeScale, {.stride = 0, .squash = 1.12, .lift = 0.05, .jaw = 0.3}),
            shot(kLungeScale, {.stride = 0, .squash = 1.08, .lift = 0.15, .jaw = 0.5, .tuck = 0.4}),
            shot(kLungeScale, {.stride = 0, .squash = 1.02, .lift = 0.2, .jaw = 0.6, .tuck = 0.8})};
  // Two snaps, the first the wider; the lean follows the jaw, 14 degrees at 1.0 and 5 at 0.1.
  const double jaws[] = {0.5, 1.0, 0.1, 0.9, 0.2};
  for (const double jaw : jaws) {
    f.bite.push_back(shot(kLungeScale, {.stride = 0, .lean = 4 + 10 * jaw, .jaw = jaw}));
  }
  // Six steps of falling are kept at the walking scale, so these pictures are smaller than the
  // bite's: 200 pixels across instead of 256.
  for (const CritterPose& p : StunPoses(6)) f.stun.push_back(shot(kNormalScale, p));
  return CritterSheet(kBody, f);
}

}  // namespace characters
