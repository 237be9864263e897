/*
 * Finds the first breakpoint later than the given time and interpolates from the one before it;
 * the points must be in time order.
 */
#include "envelope.h"

#include <cmath>
#include <utility>

namespace synth {

Envelope::Envelope(Curve curve, std::vector<Point> points)
    : curve_(curve), points_(std::move(points)) {}

double Envelope::At(double time) const {
  if (points_.empty()) return 0.0;
  if (time <= points_.front().time) return points_.front().value;
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const Point& from = points_[i - 1];
    const Point& to = points_[i];
    if (time >= to.time) continue;
    const double span = to.time - from.time;
    const double part = span > 0.0 ? (time - from.time) / span : 1.0;
    // A ratio needs two positive ends; otherwise the line below is used. Halfway from 100 to 400
    // gives 200, not 250.
    if (curve_ == Curve::kExponential && from.value > 0.0 && to.value > 0.0) {
      return from.value * std::pow(to.value / from.value, part);
    }
    return from.value + (to.value - from.value) * part;
  }
  return points_.back().value;
}

}  // namespace synth
