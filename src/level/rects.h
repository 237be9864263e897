// The contact test every touch in a level goes through: hero and platforms,
// missiles and enemies, enemies and diamonds, the raven's parcel.
#pragma once

// A box in sprite units, as 64-bit floats.
struct Rect {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
};

// The box around a centre with half sizes, shifted by (dx, dy); computed in
// extended precision, then rounded once.
Rect BoxAround(long double x, long double y, long double halfWidth, long double halfHeight,
               long double dx = 0, long double dy = 0);

// True when an edge of one box lies within the other's range both across and
// up (edges included). Two boxes that cross like a plus sign, each reaching
// past the other on both sides, do not touch by this test: the game's
// contacts have always worked that way.
bool RectsTouch(const Rect& a, const Rect& b);
