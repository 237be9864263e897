// A level of our own after the landing, with helpers that put enemies and
// bonuses where a test wants them.
#pragma once

#include <memory>

#include "level/bonus.h"
#include "level/bonus_emitter.h"
#include "level/enemy.h"
#include "level/enemy_kinds.h"
#include "level/platform.h"
#include "support/level.h"

namespace testsupport {

class InhabitantsFixture : public LevelTest {
 protected:
  void SetUp() override {
    StartLevel(1);
    FinishOpening();
  }
  // An enemy standing on `platform` at `x`.
  TEnemy& AddEnemy(std::size_t platform, long double x) {
    game().Enemies.push_back(MakeEnemy(0, game()));
    TEnemy& enemy = *game().Enemies.back();
    enemy.CreateResources();
    const TPlatform& p = *game().Platforms[platform];
    enemy.X = x;
    enemy.Y = enemy.HalfHeight + p.Y + p.HalfHeight + 0.1L;
    enemy.PlatformIndex = static_cast<std::int32_t>(platform);
    return enemy;
  }
  // A bonus of `Kind` at (x, y), first in the list, with its own effect.
  template <typename Kind>
  TBonus& AddBonus(long double x, long double y) {
    game().Bonuses.insert(game().Bonuses.begin(), std::make_unique<Kind>(game()));
    game().BonusEmitters.insert(game().BonusEmitters.begin(),
                                std::make_unique<TBonusEmitter>(game()));
    game().BonusEmitters.front()->Init(0);
    TBonus& bonus = *game().Bonuses.front();
    bonus.CreateResources();
    bonus.X = x;
    bonus.Y = y;
    return bonus;
  }
};

}  // namespace testsupport
