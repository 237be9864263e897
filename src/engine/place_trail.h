// Where a sprite, an emitter or the camera was when the previous logic frame
// ended, so that a presentation lying between two logic frames can draw it
// part of the way from there to where it is now. The game runs 75 logic
// frames a second and a screen commonly shows 60; drawn where the last frame
// left them, moving things would skip a frame at every fourth presentation
// and judder.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace engine {

// A sprite moving further than this (screen units) in one logic frame has
// jumped (a teleport, a wrapped background, a respawn) and is drawn where it
// landed, never sliding there. The fastest steady motion in the game, a
// missile, covers well under one unit a frame.
constexpr float kPlaceJump = 3.0f;

template <typename Point>
struct Trail {
  Point from;               // the place when logic frame `frame` began
  std::uint64_t frame = 0;  // the logic frame that last moved or snapped it
  bool snap = true;         // drawn at its place outright during `frame`
  bool placed = false;      // placed at least once
};
// A sprite's, in screen units.
using PlaceTrail = Trail<Vector2>;
// An emitter's or the camera's, in world units.
using PointTrail = Trail<Vector>;

// Squared, to spare a square root: emitters are moved and asked hundreds of
// times a frame.
inline float SquaredDistance(const Vector2& a, const Vector2& b) {
  return (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
}
inline float SquaredDistance(const Vector& a, const Vector& b) {
  return (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z);
}
// `t` of the way from `from` to `to`.
inline Vector2 PartWay(const Vector2& from, const Vector2& to, float t) {
  return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}
inline Vector PartWay(const Vector& from, const Vector& to, float t) {
  return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
}

// The thing is drawn where it is at the next presentation, whatever it did
// before in this frame or the last (shown, hidden, created).
template <typename Point>
void TrailSnap(Trail<Point>& trail, std::uint64_t frame) {
  trail.snap = true;
  trail.frame = frame;
}

// The thing moves from `place` (where it is) during logic frame `frame`.
// The first place it is ever given snaps.
template <typename Point>
void TrailMove(Trail<Point>& trail, const Point& place, std::uint64_t frame) {
  if (!trail.placed) {
    trail.placed = true;
    TrailSnap(trail, frame);
    return;
  }
  if (trail.frame == frame) return;  // moved before in this frame: keep where it began
  trail.snap = false;
  trail.from = place;
  trail.frame = frame;
}

// Whether a thing now at `place` slides during logic frame `frame`: it moved
// in that frame, neither snapped nor jumped further than `jump`.
template <typename Point>
bool TrailSlides(const Trail<Point>& trail, const Point& place, std::uint64_t frame, float jump) {
  return !trail.snap && trail.frame == frame && SquaredDistance(trail.from, place) <= jump * jump;
}

// Where to draw a thing now at `place`, at `fraction` (0..1) of the way from
// the end of logic frame `frame` - 1 to the end of `frame`. A fraction of 1,
// a thing that did not move in `frame`, a snap and a jump further than
// `jump` give `place` exactly.
template <typename Point>
Point TrailDrawnPlace(const Trail<Point>& trail, const Point& place, std::uint64_t frame,
                      float fraction, float jump) {
  if (fraction >= 1.0f || !TrailSlides(trail, place, frame, jump)) return place;
  return PartWay(trail.from, place, fraction <= 0.0f ? 0.0f : fraction);
}

inline Vector2 TrailDrawnPlace(const PlaceTrail& trail, const Vector2& place, std::uint64_t frame,
                               float fraction) {
  return TrailDrawnPlace(trail, place, frame, fraction, kPlaceJump);
}

}  // namespace engine
