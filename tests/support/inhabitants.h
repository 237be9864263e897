// A level of our own after the landing, with helpers that put enemies and
// bonuses where a test wants them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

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
  // An enemy standing on `platform` at `x`; a kangaroo unless `kind` (as
  // MakeEnemy numbers them) says otherwise.
  TEnemy& AddEnemy(std::size_t platform, long double x, int kind = 0) {
    TEnemy& enemy = game().AddEnemy(MakeEnemy(kind, game().Map(), game().Services()));
    enemy.CreateResources();
    const TPlatform& p = *game().Platforms()[platform];
    enemy.X = x;
    enemy.Y = enemy.HalfHeight + p.Y + p.HalfHeight + 0.1L;
    enemy.PlatformIndex = static_cast<std::int32_t>(platform);
    return enemy;
  }
  // A bonus of `Kind` at (x, y), first in the list, with its own effect.
  template <typename Kind>
  TBonus& AddBonus(long double x, long double y) {
    TBonus& bonus = game().AddBonus(std::make_unique<Kind>(game().Services()), true);
    bonus.Ring().Init(0);
    bonus.CreateResources();
    bonus.X = x;
    bonus.Y = y;
    return bonus;
  }
};

// The same situation for each of the four enemy kinds in turn: AddEnemy makes
// the kind under test.
class EnemyKindFixture : public InhabitantsFixture, public ::testing::WithParamInterface<int> {
 protected:
  TEnemy& AddEnemy(std::size_t platform, long double x) {
    return InhabitantsFixture::AddEnemy(platform, x, GetParam());
  }
};

// Names the kind in a test's name: Kangaroo, Mouse, Blue, Toothy.
std::string EnemyKindName(const ::testing::TestParamInfo<int>& info);

}  // namespace testsupport
