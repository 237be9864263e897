// LevelServices: what the level lends its inhabitants (the hero, the
// platforms, enemies, raven, bonuses, balloons, rings and the hourglass):
// new sprites, whether sound is on, the game's random numbers and the
// pictures they are drawn with.
#pragma once

#include "engine/engine.h"

struct LevelPictures;

class LevelServices {
 public:
  // A new hidden sprite on the sprite model, seen through the level's camera.
  virtual iHandle NewSprite() = 0;
  virtual bool SoundOn() const = 0;
  // A number in 0..n-1 from the game's one generator (0 when n is 1 or less):
  // every draw an inhabitant makes is part of what one seed plays.
  virtual int RandomInt(int n) = 0;
  virtual const LevelPictures& Pictures() const = 0;
  // The hourglass's warning that the time is running out.
  virtual iHandle TimeWarningSound() const = 0;

 protected:
  LevelServices() = default;
  ~LevelServices() = default;
};
