// The contact test every touch in a level goes through: hero and platforms,
// missiles and enemies, enemies and diamonds, the raven's parcel. Written
// inline: a busy frame makes thousands of these tests.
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
inline Rect BoxAround(long double x, long double y, long double halfWidth, long double halfHeight,
                      long double dx = 0, long double dy = 0) {
  return Rect{static_cast<double>(y + halfHeight + dy), static_cast<double>(x - halfWidth + dx),
              static_cast<double>(y - halfHeight + dy), static_cast<double>(x + halfWidth + dx)};
}

namespace rects_detail {

inline bool Within(double value, double low, double high) {
  return value >= low && value <= high;
}

// Whether an edge of `b` lies within `a` across and an edge of `b` lies within `a` up.
inline bool EdgeOfInside(const Rect& a, const Rect& b) {
  const bool across = Within(b.left, a.left, a.right) || Within(b.right, a.left, a.right);
  const bool up = Within(b.top, a.bottom, a.top) || Within(b.bottom, a.bottom, a.top);
  return across && up;
}

}  // namespace rects_detail

// True when an edge of one box lies within the other's range both across and
// up (edges included). Two boxes that cross like a plus sign, each reaching
// past the other on both sides, do not touch by this test: the game's
// contacts have always worked that way.
inline bool RectsTouch(const Rect& a, const Rect& b) {
  // Boxes apart on either axis have no edge in the other (the common case).
  const bool overlap =
      a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
  return overlap && (rects_detail::EdgeOfInside(a, b) || rects_detail::EdgeOfInside(b, a));
}
