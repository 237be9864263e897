// An enemy is in one state at a time and moves on only along its cycle:
// walking, then a jump, a bite or a stun, and back to walking.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "level/enemy.h"
#include "support/inhabitants.h"

namespace {

using enum EnemyState;

constexpr std::array kStates{kWalking, kTakingOff,   kInFlight,   kLanding,
                             kBiting,  kFallingOver, kKnockedOut, kGettingUp};

std::string Name(EnemyState state) {
  static const std::array<const char*, kStates.size()> kNames{
      "walking", "taking off",   "in flight",   "landing",
      "biting",  "falling over", "knocked out", "getting up"};
  return kNames[static_cast<std::size_t>(state)];
}

// Every move play makes; any other pair is refused.
constexpr std::pair<EnemyState, EnemyState> kMoves[] = {
    {kWalking, kTakingOff},       // a jump planned at an edge, or a diamond kicked
    {kWalking, kBiting},          // the hero touched
    {kWalking, kFallingOver},     // hit by a missile
    {kTakingOff, kInFlight},      // the take-off pictures shown
    {kInFlight, kLanding},        // the end of the path
    {kLanding, kWalking},         // the landing pictures shown
    {kBiting, kWalking},          // the bite pictures shown
    {kFallingOver, kKnockedOut},  // the last stun picture
    {kKnockedOut, kGettingUp},    // the lying time over
    {kGettingUp, kWalking},       // back at the first stun picture
};

bool IsMove(EnemyState from, EnemyState to) {
  return std::find(std::begin(kMoves), std::end(kMoves), std::pair{from, to}) != std::end(kMoves);
}

TEST(EnemyStateTest, OnlyTheMovesOfPlayFollowOneAnother) {
  for (const EnemyState from : kStates) {
    for (const EnemyState to : kStates) {
      EXPECT_EQ(EnemyStateFollows(from, to), IsMove(from, to)) << Name(from) << " -> " << Name(to);
    }
  }
}

class EnemyStateChangeTest : public testsupport::InhabitantsFixture {
 protected:
  // Every picture of a sheet its own texture, to tell them apart.
  void SetUp() override {
    WriteLevelAssets();
    InhabitantsFixture::SetUp();
  }
};

// A move of play is made; any other is refused and the enemy keeps its state.
TEST_F(EnemyStateChangeTest, SetStateMakesTheMovesOfPlayAndRefusesTheRest) {
  OnlyPlatforms({{-10, -10}, {0, -10}});
  TEnemy& enemy = AddEnemy(1, 0);
  for (const EnemyState from : kStates) {
    for (const EnemyState to : kStates) {
      SCOPED_TRACE(Name(from) + " -> " + Name(to));
      enemy.RestoreState(from);
      const bool move = IsMove(from, to);
      EXPECT_EQ(enemy.SetState(to), move);
      EXPECT_EQ(enemy.State(), move ? to : from);
    }
  }
}

// Only a walking enemy falls over when stunned: one jumping, biting, already
// stunned or lying knocked out takes no notice and shows what it showed.
TEST_F(EnemyStateChangeTest, OnlyAWalkingEnemyFallsOverWhenStunned) {
  OnlyPlatforms({{-10, -10}, {0, -10}});
  TEnemy& enemy = AddEnemy(1, 0);
  for (const EnemyState from : kStates) {
    SCOPED_TRACE(Name(from));
    enemy.RestoreState(from);
    enemy.Frame = 2;
    enemy.Spare = 1;
    const iHandle shown = world().Sprite(enemy.Sprite)->texture;
    enemy.Stun();
    if (from == kWalking) {
      EXPECT_EQ(enemy.State(), kFallingOver);
      EXPECT_EQ(enemy.Frame, 1);
      EXPECT_EQ(enemy.Spare, 0);
      EXPECT_EQ(world().Sprite(enemy.Sprite)->texture, enemy.StunFrames(enemy.Direction, 1));
    } else {
      EXPECT_EQ(enemy.State(), from);
      EXPECT_EQ(enemy.Frame, 2);
      EXPECT_EQ(enemy.Spare, 1);
      EXPECT_EQ(world().Sprite(enemy.Sprite)->texture, shown);
    }
  }
}

}  // namespace
