// What the four walking enemies share: one pose type, the way a pose is
// placed on the ground of the contact box, and the layout of their packs
// (walk, jump, bite, stun; direction 0 before 1 in each).
#pragma once

#include <functional>
#include <vector>

#include "figure_sheet.h"
#include "rig.h"

namespace characters {

struct CritterPose {
  double step = 0;     // walk cycle, 0..1
  double stride = 1;   // how far the legs swing, share of a full step
  double squash = 1;   // body height factor: below 1 squashed, above stretched
  double lift = 0;     // off the ground (units)
  double lean = 0;     // forward tilt in degrees
  double jaw = 0;      // mouth open, 0..1
  double tuck = 0;     // legs drawn up, 0..1 (in the air)
  double knock = 0;    // 0 upright .. 1 lying on its back, knocked out
  bool stars = false;  // stars circling a knocked-out head
  double blink = 0;
};

// The kind's numbers: where its feet are and how big it is.
struct CritterBody {
  double feetBelowPlace;  // "drawn above" offset + half box height
  double height;          // from the feet to the top of the head
  double depth;           // front to back when lying down
};

using CritterDrawing = std::function<void(cairo_t*, const CritterPose&)>;

// A shot of the figure at `shownScale`, the ground at its feet.
Shot CritterShot(const CritterBody& body, double shownScale, const CritterPose& pose,
                 const CritterDrawing& draw);

// Stars circling above a knocked-out head at `centre`.
void PaintDizzyStars(cairo_t* cr, Point centre, double radius);
// Dazed eyes: a spiral-free cartoon X.
void PaintCrossEye(cairo_t* cr, Point centre, double size);

struct CritterFrames {
  std::vector<Shot> walk, jump, bite, stun;
};
// The contact box of every walking enemy: 1.6 by 1.2 around its Y.
FigureSheet CritterSheet(const CritterBody& body, const CritterFrames& frames);

// The stun sequence: falling over step by step, the last picture lying
// knocked out with stars; the game plays it backward to get up.
std::vector<CritterPose> StunPoses(int count);

}  // namespace characters
