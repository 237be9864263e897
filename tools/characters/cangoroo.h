// The kangaroo: a cheeky boxer in red gloves who leans on its tail.
#pragma once

#include "critter.h"

namespace characters {

void DrawCangoroo(cairo_t* cr, const CritterPose& pose);
// 44 pictures: walk 6, jump 5, bite 6, stun 5 per direction.
FigureSheet CangorooSheet();

}  // namespace characters
