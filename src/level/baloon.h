// TBaloon: a balloon of a balloon level. It rises from below the screen
// until the hero catches it or it passes the top, then pops.
#pragma once

#include "level/bonus.h"

class TBaloon : public TBonus {
 public:
  explicit TBaloon(LevelServices& services);

  void CreateResources() override;
  void Update() override;
};
