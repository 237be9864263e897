// The level's phase: what its main line does in each frame, one phase at a
// time, and the two facts about a level that outlast the phase they began in.
#pragma once

#include <cstdint>

enum class LevelPhase : std::uint8_t {
  kOpening,   // the UFO comes down, or has landed and the hero is about to show
  kWalkOut,   // the hero walks out of the UFO
  kPlaying,   // the player has the hero
  kTimeOver,  // "TIME IS OVER!", then the same level again or the end
  kGameOver,  // the last life is gone, or no level has started yet: nothing
              // on the main line runs, while the enemies, the raven and the
              // clouds go on
};

// Whether play ever takes the level straight from `from` to `to`. A level
// start begins at the opening whatever came before, and is not a move.
bool LevelPhaseFollows(LevelPhase from, LevelPhase to);

// Where the level stands. Both facts can hold in any phase: a level without
// diamonds is complete while the UFO still lands; the hero may have fallen on
// the frame the time ran out, or with his last life.
struct LevelProgress {
  LevelPhase phase = LevelPhase::kGameOver;
  // Every diamond collected, or every balloon gone: the level-complete panel
  // shows and the enemies stop. When the main line is free (playing), the
  // panel's time runs down and the next level starts.
  bool complete = false;
  // The hero fell or was bitten to death: he is off the level, no enemy
  // bites him, and when the main line is free he walks out of the UFO again.
  bool heroDown = false;
};
