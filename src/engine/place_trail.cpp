/*
 * Draws a sprite part of the way between its places in two logic frames. TrailMove must get the
 * old place, before the sprite is moved: from x 0 to 2, a fraction of 0.25 draws it at 0.5.
 */
#include "engine/place_trail.h"

#include <cmath>

namespace engine {

void TrailMove(PlaceTrail& trail, const Vector2& place, std::uint64_t frame) {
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

// Stamping the frame makes a later TrailMove in it return early, so the snap holds.
void TrailSnap(PlaceTrail& trail, std::uint64_t frame) {
  trail.snap = true;
  trail.frame = frame;
}

Vector2 TrailDrawnPlace(const PlaceTrail& trail, const Vector2& place, std::uint64_t frame,
                        float fraction) {
  if (fraction >= 1.0f || trail.snap || trail.frame != frame) return place;
  const float dx = place.x - trail.from.x;
  const float dy = place.y - trail.from.y;
  if (std::hypot(dx, dy) > kPlaceJump) return place;
  const float t = fraction <= 0.0f ? 0.0f : fraction;
  return {trail.from.x + dx * t, trail.from.y + dy * t};
}

}  // namespace engine
