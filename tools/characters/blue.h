// The blue one: a round ball of blue fur with two horns and a wide mouth.
#pragma once

#include "critter.h"

namespace characters {

void DrawBlue(cairo_t* cr, const CritterPose& pose);
// 46 pictures: walk 5, jump 5, bite 6, stun 7 per direction.
FigureSheet BlueSheet();

}  // namespace characters
