#include "game/level_phase.h"

bool LevelPhaseFollows(LevelPhase from, LevelPhase to) {
  using enum LevelPhase;
  switch (from) {
    case kOpening:
      return to == kWalkOut;
    case kWalkOut:
      return to == kPlaying;
    // The hero walks out again after a lost life; the clock runs out; the
    // last life goes.
    case kPlaying:
      return to == kOpening || to == kTimeOver || to == kGameOver;
    case kTimeOver:
      return to == kGameOver;
    case kGameOver:
      return false;
  }
  return false;
}
