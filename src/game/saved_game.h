// How an enemy's and the hero's states are kept in their saved records: the
// files have a flag byte for each thing they may be doing, and keep them.
#pragma once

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
