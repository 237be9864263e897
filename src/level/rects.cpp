#include "level/rects.h"

namespace {

bool Within(double value, double low, double high) {
  return value >= low && value <= high;
}

// Whether an edge of `b` lies within `a` across and an edge of `b` lies within `a` up.
bool EdgeOfInside(const Rect& a, const Rect& b) {
  const bool across = Within(b.left, a.left, a.right) || Within(b.right, a.left, a.right);
  const bool up = Within(b.top, a.bottom, a.top) || Within(b.bottom, a.bottom, a.top);
  return across && up;
}

}  // namespace

Rect BoxAround(long double x, long double y, long double halfWidth, long double halfHeight,
               long double dx, long double dy) {
  return Rect{static_cast<double>(y + halfHeight + dy), static_cast<double>(x - halfWidth + dx),
              static_cast<double>(y - halfHeight + dy), static_cast<double>(x + halfWidth + dx)};
}

bool RectsTouch(const Rect& a, const Rect& b) {
  return EdgeOfInside(a, b) || EdgeOfInside(b, a);
}
