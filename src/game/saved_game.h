// How an enemy's and the hero's states are kept in their saved records: the
// files have a flag byte for each thing they may be doing, and keep them.
#pragma once

#include "game/level_phase.h"
#include "game/saved_level.h"
#include "hero/hero.h"
#include "level/enemy.h"

void WriteEnemyState(EnemyState state, SavedEnemyRecord& record);

// A damaged or hand-made record may set more than one flag. The enemy then
// takes the first of knocked out, taking off, landing, in flight, biting and
// stunned, the order in which its step has always looked at them; stunned is
// falling over unless the stun plays backward.
EnemyState ReadEnemyState(const SavedEnemyRecord& record);

// The hero's record has a flag for each of walking, falling, rising, dying,
// crouching, landing and picking up, and a spare flag written as 0. Dying is
// set beside the pose the hero was bitten in.
void WriteHeroState(HeroState state, SavedHeroRecord& record);

// A damaged or hand-made record may set flags that no hero in play could
// have. Dying then wins, over the first of crouching, landing, picking up
// and walking as the pose (the end of a bite clears the air anyway); a hero
// not dying takes the first of falling, rising, crouching, landing, picking
// up and walking. The spare flag is not read.
HeroState ReadHeroState(const SavedHeroRecord& record);

// The game record has a flag for each of the opening, the hero shown (its
// walk-out), the hero lost, the game over, the time over and the level
// done. The opening and its walk-out set the first two, the time over and the
// game over their own; the level's two facts set the hero lost and the level
// done beside any phase.
void WriteLevelProgress(const LevelProgress& progress, SavedGameRecord& record);

// A damaged or hand-made record may set phase flags that no level in play
// could have. The phase is then the first of the game over, the opening
// (with its walk-out when the hero is shown) and the time over, the order in
// which the level's step has always looked at them; the two facts are read
// as they stand.
LevelProgress ReadLevelProgress(const SavedGameRecord& record);
