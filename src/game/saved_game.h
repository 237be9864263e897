// How an enemy's state is kept in its saved record: the file has six flag
// bytes and the direction the stun pictures play in, and keeps them.
#pragma once

#include "game/saved_level.h"
#include "level/enemy.h"

void WriteEnemyState(EnemyState state, SavedEnemyRecord& record);

// A damaged or hand-made record may set more than one flag. The enemy then
// takes the first of knocked out, taking off, landing, in flight, biting and
// stunned, the order in which its step has always looked at them; stunned is
// falling over unless the stun plays backward.
EnemyState ReadEnemyState(const SavedEnemyRecord& record);
