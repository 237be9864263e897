// Toothy: a round purple gobbler that is mostly mouth and teeth.
#pragma once

#include "critter.h"

namespace characters {

void DrawToothy(cairo_t* cr, const CritterPose& pose);
// 40 pictures: walk 4, jump 5, bite 5, stun 6 per direction.
FigureSheet ToothySheet();

}  // namespace characters
