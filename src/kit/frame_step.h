// How far the game's own timers advance in one frame, in seconds.
#pragma once

// A frame lasts 1/75 s (0.01333 s), but the swirl, the hero's, the enemies'
// and the bonuses' timers count 0.013 a frame: every delay and animation of
// the game was tuned to that count, so it stays, about 2.5 % slower than
// the clock. The level's own time counts true seconds (see the level time).
constexpr long double kFrameStep = 0.013L;
