// The hero: a small cosmonaut in a white suit, a round glass helmet and a
// red jet pack.
#pragma once

#include "figure_sheet.h"

namespace characters {

enum class Face { kSmile, kGrin, kOh, kWince, kDazed };

// Angles in degrees: legs and arms from straight down, positive forward;
// knee and elbow bends relative to their upper bone.
struct CosmonautPose {
  double legFront = 0, legBack = 0;
  double kneeFront = 0, kneeBack = 0;
  double armFront = 0, armBack = 0;
  double elbowFront = 20, elbowBack = 20;
  double lean = 0;       // the body tips forward about the hips
  double crouch = 0;     // hips lowered by bending the knees (units)
  double bob = 0;        // the whole figure up (units)
  double spin = 0;       // the whole figure turned about its middle (death)
  double drop = 0;       // the turned figure lowered toward the ground (units)
  bool grounded = true;  // the lower foot rests on the ground
  bool holdsDiamond = false;
  Face face = Face::kSmile;
  double blink = 0;
  double lookX = 0.4, lookY = 0;
};

void DrawCosmonaut(cairo_t* cr, const CosmonautPose& pose);

// The 48 pictures in the hero's order: walk 8, jump 5, pick-up 5, death 6,
// each direction 0 then 1.
FigureSheet CosmonautSheet();

}  // namespace characters
