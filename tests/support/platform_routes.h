// How the hero gets from one platform to another, as a player learns it by
// playing: a jump from some spot, with an arrow held from some point of the
// rise on, or a walk off an edge. Each such move is played out beforehand on
// the level's platforms, frame by frame as the hero moves, to see which
// platform it ends on; the routes between platforms are made of the moves
// that end on the same platform from the spots either side too, so that a
// take-off a little off its spot still gets there.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "level/rects.h"

namespace testsupport {

// A platform as the hero meets it: its centre and half sizes.
struct PlatformShape {
  long double x = 0, y = 0, halfWidth = 0, halfHeight = 0;
};

enum class Arrow { kNone, kLeft, kRight };

// One way off a platform.
struct HeroMove {
  bool walkOff = false;
  Arrow walk = Arrow::kNone;  // the edge walked off
  long double fromX = 0;      // the take-off spot of a jump
  Arrow steer = Arrow::kNone;
  // The arrow is held from this point of the rise (the hero's jump counter)
  // and all through the fall; a walk off holds it as soon as he falls.
  int steerFrom = 0;

  // Whether the arrow is held now, in the air or crouching for a jump.
  bool Steering(bool rising, int jumpCounter) const {
    return steer != Arrow::kNone && (!rising || jumpCounter >= steerFrom);
  }
};

// The hero's moves, played out on the platforms of one level.
class HeroMoves {
 public:
  static constexpr int kNowhere = -1;

  HeroMoves(std::vector<PlatformShape> platforms, long double halfWidth, long double halfHeight)
      : platforms_(std::move(platforms)), halfWidth_(halfWidth), halfHeight_(halfHeight) {
    for (const PlatformShape& p : platforms_) boxes_.push_back(BoxOf(p));
  }

  const std::vector<PlatformShape>& Platforms() const { return platforms_; }

  // The platform a hero centred at (x, y) stands on, or kNowhere.
  int Footing(long double x, long double y) const {
    const Rect hero = BoxAround(x, y, halfWidth_, halfHeight_);
    for (std::size_t i = 0; i < platforms_.size(); ++i) {
      const PlatformShape& p = platforms_[i];
      const Rect reach{static_cast<double>(p.y + p.halfHeight + kFootingReach),
                       static_cast<double>(p.x - p.halfWidth),
                       static_cast<double>(p.y - p.halfHeight),
                       static_cast<double>(p.x + p.halfWidth)};
      if (RectsTouch(hero, reach)) return static_cast<int>(i);
    }
    return kNowhere;
  }

  // Where a hero who landed on `platform` stands, up and down.
  long double StandingY(int platform) const {
    const PlatformShape& p = platforms_[platform];
    return p.y + p.halfHeight + halfHeight_ + kLandingGap;
  }

  // The platform the move from `platform` ends on, or kNowhere for a fall
  // out of the level (or a move that never ends). A jump rises from the
  // jump counter the hero has: it is cleared by a landing, not by the walk
  // out of the UFO, and a jump from further up the rise ends lower.
  int EndOf(int platform, const HeroMove& move, int counter, long double offset = 0) const {
    const long double y = StandingY(platform);
    if (move.walkOff) return WalkOff(platform, move, y, offset);
    if (Footing(move.fromX, y) != platform || Collides(move.fromX, y, 0, 0)) return kNowhere;
    return Fly(move.fromX, y, counter, true, move);
  }

  // Plays out the rest of a flight from (x, y): rising or falling, with the
  // jump counter where it is. `first` is the arrow held in the first frame,
  // when that is not the move's own: a walk off an edge falls with the
  // walking arrow still held.
  int Fly(long double x, long double y, int counter, bool rising, const HeroMove& move,
          std::optional<Arrow> first = std::nullopt) const {
    for (int frame = 0; frame < kLongestMove; ++frame) {
      const Arrow arrow = frame == 0 && first ? *first : move.steer;
      const bool held =
          frame == 0 && first ? *first != Arrow::kNone : move.Steering(rising, counter);
      if (rising) {
        if (counter >= kFullRise) {
          rising = false;
        } else {
          const long double dy = RiseStep(counter);
          if (!Collides(x, y, 0, dy)) {
            y += dy;
            ++counter;
          } else {
            rising = false;  // head against a platform
          }
          if (held) Steps(x, y, arrow, kRiseSteerSteps);
        }
      }
      if (!rising) {
        --counter;
        const long double dy = RiseStep(counter);
        if (held) {
          Steps(x, y, arrow, arrow == Arrow::kRight ? kFallSteerStepsRight : kFallSteerStepsLeft);
        }
        const Rect below = BoxAround(x, y, halfWidth_, halfHeight_, 0, -dy);
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
          if (RectsTouch(below, boxes_[i])) return static_cast<int>(i);
        }
        y -= dy;
        if (y < kFallenOut) return kNowhere;
      }
    }
    return kNowhere;
  }

 private:
  static constexpr long double kStep = 0.03L;
  static constexpr long double kScreenEdge = 16;
  static constexpr int kWalkSteps = 4;
  static constexpr int kRiseSteerSteps = 4;
  static constexpr int kFallSteerStepsRight = 3;
  static constexpr int kFallSteerStepsLeft = 5;
  static constexpr int kFullRise = 42;
  static constexpr long double kFootingReach = 0.1L;
  static constexpr long double kLandingGap = 0.05L;
  static constexpr long double kFallenOut = -14;
  static constexpr int kLongestMove = 400;

  static Rect BoxOf(const PlatformShape& p) {
    return BoxAround(p.x, p.y, p.halfWidth, p.halfHeight);
  }

  // How far one frame of the rise lifts the hero; the fall runs it backwards.
  static long double RiseStep(int counter) {
    if (counter > 40) return 0;
    if (counter >= 36) return 0.05L;
    if (counter >= 31) return 0.08L;
    if (counter >= 26) return 0.1L;
    if (counter >= 11) return 0.14L;
    return 0.2L;
  }

  bool Collides(long double x, long double y, long double dx, long double dy) const {
    const Rect hero = BoxAround(x, y, halfWidth_, halfHeight_, dx, dy);
    for (const Rect& box : boxes_) {
      if (RectsTouch(hero, box)) return true;
    }
    return false;
  }

  void Steps(long double& x, long double y, Arrow arrow, int count) const {
    for (int n = 0; n < count; ++n) {
      if (arrow == Arrow::kRight) {
        if (Collides(x, y, kStep, 0) || x >= kScreenEdge) continue;
        x += kStep;
      } else {
        if (Collides(x, y, -kStep, 0) || x <= -kScreenEdge) continue;
        x -= kStep;
      }
    }
  }

  // Walks from just inside the edge (less `offset`) until the footing goes,
  // then falls with the move's arrow.
  int WalkOff(int platform, const HeroMove& move, long double y, long double offset) const {
    const PlatformShape& p = platforms_[platform];
    const bool right = move.walk == Arrow::kRight;
    long double x = right ? p.x + p.halfWidth + halfWidth_ - 0.01L - offset
                          : p.x - p.halfWidth - halfWidth_ + 0.01L + offset;
    for (int frame = 0; frame < kLongestMove; ++frame) {
      if (Footing(x, y) == kNowhere) return Fly(x, y, 0, false, move, move.walk);
      const long double before = x;
      Steps(x, y, move.walk, kWalkSteps);
      if (x == before) return kNowhere;  // against a wall
    }
    return kNowhere;
  }

  std::vector<PlatformShape> platforms_;
  std::vector<Rect> boxes_;
  long double halfWidth_, halfHeight_;
};

// A move that ends on `to`, and how far either side of its take-off spot the
// same move still ends there (in take-off spots).
struct RouteStep {
  HeroMove move;
  int to = HeroMoves::kNowhere;
  int margin = 0;
};

// The moves between the platforms of one level, worked out as they are
// needed, and the shortest ways through them.
class PlatformRoutes {
 public:
  explicit PlatformRoutes(HeroMoves moves) : moves_(std::move(moves)) {}

  const HeroMoves& Moves() const { return moves_; }

  // The moves off `platform` that end on another platform, for a hero with
  // `counter` on his jump counter.
  const std::vector<RouteStep>& StepsFrom(int platform, int counter = 0) {
    auto& steps = steps_[{platform, counter}];
    if (!steps) steps = WorkOutSteps(platform, counter);
    return *steps;
  }

  // The platform nearest in moves from `from` among `goals` (first in the
  // order of the goals for a tie), with the first platform on the way; none
  // when no goal can be reached.
  struct Way {
    int goal = HeroMoves::kNowhere;
    int next = HeroMoves::kNowhere;
  };
  std::optional<Way> Nearest(int from, const std::vector<int>& goals, int counter) {
    const std::size_t count = moves_.Platforms().size();
    std::vector<int> firstStep(count, HeroMoves::kNowhere);
    std::vector<int> distance(count, -1);
    std::deque<int> queue{from};
    distance[from] = 0;
    while (!queue.empty()) {
      const int here = queue.front();
      queue.pop_front();
      for (const int goal : goals) {
        if (goal == here) return Way{goal, here == from ? from : firstStep[here]};
      }
      for (const RouteStep& step : StepsFrom(here, here == from ? counter : 0)) {
        if (distance[step.to] >= 0) continue;
        distance[step.to] = distance[here] + 1;
        firstStep[step.to] = here == from ? step.to : firstStep[here];
        queue.push_back(step.to);
      }
    }
    return std::nullopt;
  }

 private:
  // Take-off spots are this far apart.
  static constexpr long double kSpotStep = 0.24L;
  // The arrow is held from one of these points of the rise (the full rise
  // counts 41: from the last, only in the fall).
  static constexpr int kSteerStarts[] = {0, 12, 24, 32, 38, 42};
  // Walks off an edge are tried from so many points of the last step.
  static constexpr long double kWalkOffOffsets[] = {0, 0.04L, 0.08L};

  std::vector<HeroMove> Ways() const {
    std::vector<HeroMove> ways{HeroMove{}};
    for (const Arrow arrow : {Arrow::kLeft, Arrow::kRight}) {
      for (const int from : kSteerStarts) {
        HeroMove move;
        move.steer = arrow;
        move.steerFrom = from;
        ways.push_back(move);
      }
    }
    return ways;
  }

  std::vector<RouteStep> WorkOutSteps(int platform, int counter) const {
    std::vector<RouteStep> steps;
    const PlatformShape& p = moves_.Platforms()[platform];
    const int spots = static_cast<int>(std::floor((p.halfWidth + 0.8L) / kSpotStep));
    for (const HeroMove& way : Ways()) {
      std::vector<int> ends;
      for (int k = -spots; k <= spots; ++k) {
        HeroMove move = way;
        move.fromX = p.x + k * kSpotStep;
        ends.push_back(moves_.EndOf(platform, move, counter));
      }
      // The spots whose neighbours end on the same platform.
      for (std::size_t k = 1; k + 1 < ends.size(); ++k) {
        const int to = ends[k];
        if (to == HeroMoves::kNowhere || to == platform) continue;
        if (ends[k - 1] != to || ends[k + 1] != to) continue;
        int margin = 1;
        while (margin < 3 && k >= static_cast<std::size_t>(margin + 1) &&
               k + margin + 1 < ends.size() && ends[k - margin - 1] == to &&
               ends[k + margin + 1] == to) {
          ++margin;
        }
        HeroMove move = way;
        move.fromX = p.x + (static_cast<int>(k) - spots) * kSpotStep;
        steps.push_back({move, to, margin});
      }
    }
    for (const Arrow edge : {Arrow::kLeft, Arrow::kRight}) {
      for (const Arrow steer : {Arrow::kNone, Arrow::kLeft, Arrow::kRight}) {
        HeroMove move;
        move.walkOff = true;
        move.walk = edge;
        move.steer = steer;
        const int to = moves_.EndOf(platform, move, counter, kWalkOffOffsets[0]);
        if (to == HeroMoves::kNowhere || to == platform) continue;
        bool same = true;
        for (const long double offset : kWalkOffOffsets) {
          same = same && moves_.EndOf(platform, move, counter, offset) == to;
        }
        if (same) steps.push_back({move, to, 1});
      }
    }
    return steps;
  }

  HeroMoves moves_;
  std::map<std::pair<int, int>, std::optional<std::vector<RouteStep>>> steps_;
};

}  // namespace testsupport
