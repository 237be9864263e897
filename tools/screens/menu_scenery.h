// The main menu's scenery: the sky behind it, the title in the lower right
// corner, the sun, the cloud along the top and the mouse pointer.
#pragma once

#include "art_toolkit/canvas.h"
#include "lettering.h"

namespace screens {

// Entry 1 of the background pack: the whole screen, 20 x 15 sprite scale.
art::Canvas MenuBackground();
// Entry 0: the game's title, shown at scale (7.5, 3.75) with its centre at
// (12, -10), so only its upper left part lies on the screen.
art::Canvas CornerTitle(const Lettering& lettering);
// A friendly sun, shown at scale 6.4; it pulses and turns slowly.
art::Canvas Sun();
// The cloud along the top of the menu, shown at (12.8, 6.4) centred at (0, 9).
art::Canvas MenuCloud();
// The pointer, shown at scale 1 centred on the pointer: the tip is the
// picture's centre.
art::Canvas Cursor();

}  // namespace screens
