// Where the level's figures meet their platforms, from the game's numbers:
// a platform's contact box is 5.5 by 1 around its place, things are put
// 0.1 above the top of that box (the hero lands 0.05 above it), and each
// bonus is drawn a fixed amount above its own place.
#pragma once

namespace level {

constexpr double kPlatformHalfWidth = 2.75;
constexpr double kPlatformHalfHeight = 0.5;
// The walkable surface is drawn this far above the contact box, between the
// hero's landing height and the height things are set down at.
constexpr double kSurfaceAboveBox = 0.08;
constexpr double kPlatformSurfaceY = kPlatformHalfHeight + kSurfaceAboveBox;
// Objects are placed this far above the box top.
constexpr double kRestGap = 0.1;

// The line, in units below the centre of a bonus's picture, where its
// figure must touch the platform it lies on.
constexpr double RestLine(double drawnAbove, double halfBox) {
  return kSurfaceAboveBox - kRestGap - halfBox - drawnAbove;
}

}  // namespace level
