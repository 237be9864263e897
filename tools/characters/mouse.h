// The mouse: big round ears, a pink nose and a pair of buck teeth.
#pragma once

#include "critter.h"

namespace characters {

void DrawMouse(cairo_t* cr, const CritterPose& pose);
// 48 pictures: walk 4, jump 5, bite 5, stun 10 per direction.
FigureSheet MouseSheet();

}  // namespace characters
