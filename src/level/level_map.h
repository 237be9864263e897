// LevelMap: what the level is made of, as its inhabitants see it: the
// platforms, enemies and bonuses in the order they were built, where the
// hero is, and the level's time. The hero's moves are reported here too, and
// the game applies its rules to them (points, lives, the end of the game).
#pragma once

#include <memory>
#include <vector>

#include "level/rects.h"

class TPlatform;
class TEnemy;
class TBonus;

class LevelMap {
 public:
  // The first platform is the lowest step of the start area.
  virtual const std::vector<std::unique_ptr<TPlatform>>& Platforms() const = 0;
  virtual const std::vector<std::unique_ptr<TEnemy>>& Enemies() const = 0;
  // The diamonds, then the five bonuses the raven brings.
  virtual const std::vector<std::unique_ptr<TBonus>>& Bonuses() const = 0;

  // The hero, as the enemies see it.
  virtual long double HeroX() const = 0;
  virtual long double HeroY() const = 0;
  virtual Rect HeroBox() const = 0;
  // On its feet in a level that plays: not in the air, not walking out of
  // the UFO, not between a lost life and the walk-out.
  virtual bool HeroWithinBite() const = 0;
  virtual void BiteHero(int value) = 0;

  // The level's time left and its whole, for the hourglass.
  virtual long double TimeLeft() const = 0;
  virtual long double TimeTotal() const = 0;

  // The hero's shield after a bite or a lost life.
  virtual bool HeroShielded() const = 0;
  virtual void ShieldHero(long double time) = 0;

  // What the hero sets off. Collects the first uncollected bonus the hero
  // touches (true for a diamond), and the first balloon.
  virtual bool CollectBonus() = 0;
  virtual void CollectBalloons() = 0;
  // The hero lost a life: true while lives remain and the hero comes back.
  virtual bool HeroLostLife() = 0;

 protected:
  LevelMap() = default;
  ~LevelMap() = default;
};
