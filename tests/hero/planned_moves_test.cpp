// The seeking random player plans its way through a level by playing the
// hero's moves out beforehand on the platforms. Each planned move must end
// on the platform where the hero's own move, made with the same keys, ends:
// a planner that drifts from the hero's jump would send the player off
// edges.
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "engine/keys.h"
#include "level/platform.h"
#include "support/level.h"
#include "support/platform_routes.h"

namespace {

using testsupport::Arrow;
using testsupport::HeroMove;
using testsupport::HeroMoves;

struct PlannedMoveCase {
  const char* what;
  std::vector<std::pair<long double, long double>> platforms;  // the hero starts on the first
  HeroMove move;
  int endsOn;  // kNowhere for a fall out of the level
};

void PrintTo(const PlannedMoveCase& c, std::ostream* os) {
  *os << c.what;
}

HeroMove Jump(long double fromX, Arrow steer, int steerFrom) {
  HeroMove move;
  move.fromX = fromX;
  move.steer = steer;
  move.steerFrom = steerFrom;
  return move;
}

HeroMove WalkOff(Arrow edge, Arrow steer) {
  HeroMove move;
  move.walkOff = true;
  move.walk = edge;
  move.steer = steer;
  return move;
}

class PlannedMovesTest : public testsupport::LevelTest,
                         public ::testing::WithParamInterface<PlannedMoveCase> {
 protected:
  void SetUp() override {
    StartLevel(1);
    FinishOpening();
  }

  HeroMoves Planner() {
    std::vector<testsupport::PlatformShape> shapes;
    for (const auto& p : game().Platforms())
      shapes.push_back({p->X, p->Y, p->HalfWidth, p->HalfHeight});
    return HeroMoves(shapes, hero().HalfWidth, hero().HalfHeight);
  }

  void Hold(Arrow arrow) {
    backend().SetKey(keys::kLeft, arrow == Arrow::kLeft);
    backend().SetKey(keys::kRight, arrow == Arrow::kRight);
  }

  // Makes the move with the keys, as the player does; the platform the hero
  // lands on, or kNowhere when he falls out and loses a life.
  int MakeMove(const HeroMove& move, const HeroMoves& planner) {
    const std::int32_t lives = game().Lives();
    if (!move.walkOff) backend().TapKey(keys::kUp);
    bool offTheGround = false;
    for (int frame = 0; frame < 600; ++frame) {
      const bool air = hero().InAir() || hero().Crouching();
      if (!air) {
        Hold(move.walkOff ? move.walk : Arrow::kNone);
      } else {
        Hold(move.Steering(!hero().Falling(), hero().JumpCounter) ? move.steer : Arrow::kNone);
      }
      Play(1);
      offTheGround = offTheGround || hero().InAir();
      if (game().Lives() < lives) return HeroMoves::kNowhere;
      if (offTheGround && hero().Landing()) return planner.Footing(hero().X, hero().Y);
    }
    ADD_FAILURE() << "the move never ended";
    return HeroMoves::kNowhere;
  }
};

TEST_P(PlannedMovesTest, APlannedMoveEndsWhereTheHerosOwnMoveEnds) {
  const PlannedMoveCase& c = GetParam();
  OnlyPlatforms(c.platforms);
  const HeroMoves planner = Planner();
  const TPlatform& floor = *game().Platforms().front();
  const long double edge = floor.HalfWidth + hero().HalfWidth - 0.01L;
  const long double startX = !c.move.walkOff                ? c.move.fromX
                             : c.move.walk == Arrow::kRight ? floor.X + edge
                                                            : floor.X - edge;
  StandOn(0, startX);
  const int planned = planner.EndOf(0, c.move, hero().JumpCounter);
  EXPECT_EQ(planned, c.endsOn) << c.what;
  EXPECT_EQ(MakeMove(c.move, planner), planned) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, PlannedMovesTest,
    ::testing::Values(PlannedMoveCase{"up beside the platform above, then over it",
                                      {{-1.5L, -9}, {1.5L, -4}},
                                      Jump(-2.94L, Arrow::kRight, 24),
                                      1},
                      PlannedMoveCase{"steered at once, the head meets the platform above",
                                      {{-1.5L, -9}, {1.5L, -4}},
                                      Jump(-1.5L, Arrow::kRight, 0),
                                      0},
                      PlannedMoveCase{"a jump across a gap to a lower platform",
                                      {{-10, -10}, {-1, -11}},
                                      Jump(-8.0L, Arrow::kRight, 0),
                                      1},
                      PlannedMoveCase{"off the right edge onto a platform below",
                                      {{-10, -10}, {-5, -13}},
                                      WalkOff(Arrow::kRight, Arrow::kNone),
                                      1},
                      PlannedMoveCase{"off the left edge into the void",
                                      {{-10, -10}, {-5, -13}},
                                      WalkOff(Arrow::kLeft, Arrow::kLeft),
                                      HeroMoves::kNowhere}));

}  // namespace
