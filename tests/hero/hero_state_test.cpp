// The hero is in one state at a time and moves on only as play takes him:
// on the ground, into the air and down again, and through a bite.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "hero/hero.h"
#include "support/level.h"

namespace {

using enum HeroState;

constexpr std::array kStates{kStanding,     kWalking,        kCrouching,    kRising,
                             kFalling,      kLanding,        kPickingUp,    kDyingStanding,
                             kDyingWalking, kDyingCrouching, kDyingLanding, kDyingPickingUp};

std::string Name(HeroState state) {
  static const std::array<const char*, kStates.size()> kNames{
      "standing",      "walking",         "crouching",     "rising",
      "falling",       "landing",         "picking up",    "dying standing",
      "dying walking", "dying crouching", "dying landing", "dying picking up"};
  return kNames[static_cast<std::size_t>(state)];
}

// Every move play makes; any other pair is refused.
constexpr std::pair<HeroState, HeroState> kMoves[] = {
    {kStanding, kWalking},              // a side key held
    {kStanding, kCrouching},            // the up key
    {kStanding, kPickingUp},            // a diamond underfoot
    {kStanding, kFalling},              // no footing
    {kStanding, kDyingStanding},        // a bite
    {kWalking, kStanding},              // the side keys let go
    {kWalking, kCrouching},             // the up key
    {kWalking, kPickingUp},             // a diamond underfoot
    {kWalking, kFalling},               // off an edge
    {kWalking, kDyingWalking},          // a bite
    {kCrouching, kRising},              // the take-off pictures shown
    {kCrouching, kStanding},            // the level torn down
    {kCrouching, kDyingCrouching},      // a bite
    {kRising, kFalling},                // the top, a platform overhead or the down key
    {kRising, kStanding},               // the level torn down
    {kFalling, kLanding},               // a platform below
    {kFalling, kStanding},              // fallen out, and a life left to come back
    {kLanding, kStanding},              // the landing pictures shown
    {kLanding, kDyingLanding},          // a bite
    {kPickingUp, kStanding},            // the pick-up pictures shown
    {kPickingUp, kDyingPickingUp},      // a bite
    {kDyingStanding, kStanding},        // the dying pictures shown
    {kDyingStanding, kDyingWalking},    // the walk out of the UFO
    {kDyingWalking, kWalking},          // the dying pictures shown: the walk is kept
    {kDyingWalking, kDyingStanding},    // the walk out over, or the level torn down
    {kDyingCrouching, kStanding},       // the dying pictures shown
    {kDyingCrouching, kDyingStanding},  // the level torn down
    {kDyingLanding, kStanding},
    {kDyingLanding, kDyingStanding},
    {kDyingPickingUp, kStanding},
    {kDyingPickingUp, kDyingStanding},
};

bool IsMove(HeroState from, HeroState to) {
  return std::find(std::begin(kMoves), std::end(kMoves), std::pair{from, to}) != std::end(kMoves);
}

TEST(HeroStateTest, OnlyTheMovesOfPlayFollowOneAnother) {
  for (const HeroState from : kStates) {
    for (const HeroState to : kStates) {
      EXPECT_EQ(HeroStateFollows(from, to), IsMove(from, to)) << Name(from) << " -> " << Name(to);
    }
  }
}

// A bite plays the dying pictures over a pose on the ground; in the air, or
// already dying, there is none to bite.
TEST(HeroStateTest, ABiteKeepsThePoseOnTheGroundAndNoneInTheAir) {
  for (const HeroState state : kStates) {
    SCOPED_TRACE(Name(state));
    const std::optional<HeroState> bitten = BittenIn(state);
    const bool onTheGround = state == kStanding || state == kWalking || state == kCrouching ||
                             state == kLanding || state == kPickingUp;
    ASSERT_EQ(bitten.has_value(), onTheGround);
    if (bitten) {
      EXPECT_EQ(PoseOf(*bitten), state);
    }
  }
}

class HeroStateChangeTest : public testsupport::LevelTest {
 protected:
  void SetUp() override {
    StartLevel(1);
    FinishOpening();
  }
};

// A move of play is made; any other is refused and the hero keeps his state.
TEST_F(HeroStateChangeTest, SetStateMakesTheMovesOfPlayAndRefusesTheRest) {
  for (const HeroState from : kStates) {
    for (const HeroState to : kStates) {
      SCOPED_TRACE(Name(from) + " -> " + Name(to));
      hero().RestoreState(from);
      const bool move = IsMove(from, to);
      EXPECT_EQ(hero().SetState(to), move);
      EXPECT_EQ(hero().State(), move ? to : from);
    }
  }
}

// Bitten as he walked, the hero is still walking once the dying pictures are
// shown; any other pose is lost with the life.
TEST_F(HeroStateChangeTest, TheEndOfABiteKeepsOnlyTheWalk) {
  OnlyPlatforms({{-10, -10}});
  for (const HeroState pose : {kStanding, kWalking, kCrouching, kLanding, kPickingUp}) {
    SCOPED_TRACE(Name(pose));
    FinishOpening();
    ASSERT_FALSE(game().InOpening());
    game().SetLives(3);
    StandOn(0, -10);
    game().SetShieldTime(-1);
    hero().RestoreState(pose);
    hero().Hit(10);
    ASSERT_TRUE(hero().Dying());
    EXPECT_EQ(PoseOf(hero().State()), pose);
    for (int frame = 0; frame < 400 && hero().Dying(); ++frame) Play(1);
    ASSERT_FALSE(hero().Dying());
    EXPECT_EQ(hero().State(), pose == kWalking ? kWalking : kStanding);
  }
}

}  // namespace
