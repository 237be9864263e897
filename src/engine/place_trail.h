// Where a sprite was when the previous logic frame ended, so that a
// presentation lying between two logic frames can draw it part of the way
// from there to where it is now. The game runs 75 logic frames a second and a
// screen commonly shows 60; drawn where the last frame left them, moving
// sprites would skip a frame at every fourth presentation and judder.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace engine {

// A sprite moving further than this (screen units) in one logic frame has
// jumped (a teleport, a wrapped background, a respawn) and is drawn where it
// landed, never sliding there. The fastest steady motion in the game, a
// missile, covers well under one unit a frame.
constexpr float kPlaceJump = 3.0f;

struct PlaceTrail {
  Vector2 from;             // the place when logic frame `frame` began
  std::uint64_t frame = 0;  // the logic frame that last moved or snapped it
  bool snap = true;         // drawn at its place outright during `frame`
  bool placed = false;      // placed at least once
};

// The sprite moves from `place` (where it is) during logic frame `frame`.
// The first place a sprite is ever given snaps.
void TrailMove(PlaceTrail& trail, const Vector2& place, std::uint64_t frame);
// The sprite is drawn where it is at the next presentation, whatever it did
// before in this frame or the last (shown, hidden, created).
void TrailSnap(PlaceTrail& trail, std::uint64_t frame);
// Where to draw a sprite now at `place`, at `fraction` (0..1) of the way from
// the end of logic frame `frame` - 1 to the end of `frame`. A fraction of 1,
// a sprite that did not move in `frame`, and a snap give `place` exactly.
Vector2 TrailDrawnPlace(const PlaceTrail& trail, const Vector2& place, std::uint64_t frame,
                        float fraction);

}  // namespace engine
