// A shape over time given by breakpoints ("0:0 0.01:1 0.3:0"): held before
// the first point and after the last, and joined in between either by
// straight lines (volumes) or by steady ratios (pitches and cut-offs, so a
// sweep sounds even to the ear).
#pragma once

#include <vector>

namespace synth {

class Envelope {
 public:
  enum class Curve { kLinear, kExponential };
  struct Point {
    double time;
    double value;
  };

  Envelope() = default;
  Envelope(Curve curve, std::vector<Point> points);
  static Envelope Constant(double value) { return Envelope(Curve::kLinear, {{0.0, value}}); }

  bool Empty() const { return points_.empty(); }
  double At(double time) const;
  double EndTime() const { return points_.empty() ? 0.0 : points_.back().time; }
  const std::vector<Point>& Points() const { return points_; }

 private:
  Curve curve_ = Curve::kLinear;
  std::vector<Point> points_;
};

}  // namespace synth
