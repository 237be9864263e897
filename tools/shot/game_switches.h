// The game scene's developer switches: they put a running game into states
// that play would take long to reach (a balloon level, the last seconds of the
// level time, an enemy beside the hero), as a tester would set them by hand.
// They move things and set counters; they never change how the game plays.
//
//   level N        tear the level down and start level N next frame
//   time T         the level time left, in units of 75 frames
//   score S        the score
//   enemy K DX     enemy K (from 0) walks on the hero's platform, DX from
//                  the hero, facing him
//   only-enemy K   every enemy but K is parked far off to the right, out of
//                  play, so one enemy can be watched alone
//   diamond DX     the first diamond lying in the level moves beside the hero
//   only-diamond   every diamond but the first lying one is taken away, so
//                  picking that one up completes the level
//   raven X        the raven lets its parcel go at x = X, and sets off now
#pragma once

#include "scenes.h"

class TMainForm;

namespace shot {

std::map<std::string, SceneCommand> GameSwitches(TMainForm& form);

}  // namespace shot
