// The four walking enemies: one behaviour (TEnemy), four rows of numbers.
#pragma once

#include <memory>

#include "level/enemy.h"

extern const EnemyKind kCangorooKind;
extern const EnemyKind kMouseKind;
extern const EnemyKind kBlueKind;
extern const EnemyKind kToothyKind;

class TCangoroo : public TEnemy {
 public:
  explicit TCangoroo(LevelMap& map, LevelServices& services)
      : TEnemy(map, services, kCangorooKind) {}
};

class TMouse : public TEnemy {
 public:
  explicit TMouse(LevelMap& map, LevelServices& services) : TEnemy(map, services, kMouseKind) {}
};

class TBlue : public TEnemy {
 public:
  explicit TBlue(LevelMap& map, LevelServices& services) : TEnemy(map, services, kBlueKind) {}
};

class TToothy : public TEnemy {
 public:
  explicit TToothy(LevelMap& map, LevelServices& services) : TEnemy(map, services, kToothyKind) {}
};

// Kind 0 a kangaroo, 1 a mouse, 2 a blue one, 3 a toothy one.
std::unique_ptr<TEnemy> MakeEnemy(int kind, LevelMap& map, LevelServices& services);
