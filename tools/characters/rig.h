// Small pieces shared by the figures: limbs that bend at one joint, and
// angles in degrees.
#pragma once

#include <cairo.h>

#include <cmath>

#include "art_toolkit/paint.h"

namespace characters {

struct Point {
  double x = 0, y = 0;
};

inline double Radians(double degrees) {
  return degrees * M_PI / 180;
}

// The end of a bone of `length` hanging from `from`, turned `degrees` from
// straight down toward larger x.
inline Point Hang(Point from, double degrees, double length) {
  return {from.x + std::sin(Radians(degrees)) * length,
          from.y - std::cos(Radians(degrees)) * length};
}

// A limb of two bones (thigh and shin, upper arm and forearm) as one painted
// shape; `bend` turns the second bone relative to the first. Returns the end.
inline Point PaintLimb(cairo_t* cr, Point root, double degrees, double bend, double upper,
                       double lower, double thickness, const art::Rgb& colour, double outline) {
  const Point joint = Hang(root, degrees, upper);
  const Point end = Hang(joint, degrees + bend, lower);
  art::Capsule(cr, root.x, root.y, joint.x, joint.y, thickness);
  art::Capsule(cr, joint.x, joint.y, end.x, end.y, thickness * 0.92);
  art::PaintShape(cr, colour, {.outline = outline, .shade = true, .highlight = false});
  return end;
}

// Turns the drawing about `pivot` by `degrees` (positive tips forward,
// toward larger x).
inline void TurnAbout(cairo_t* cr, Point pivot, double degrees) {
  cairo_translate(cr, pivot.x, pivot.y);
  cairo_rotate(cr, -Radians(degrees));
  cairo_translate(cr, -pivot.x, -pivot.y);
}

}  // namespace characters
