// TDiamond: the level's goal. It sparkles on its platform, dips into it and
// comes back up, hides for a while when an enemy kicks it, and leaves a
// sparkle behind when collected.
#pragma once

#include <cstdint>

#include "level/bonus.h"

class TDiamond : public TBonus {
 public:
  explicit TDiamond(LevelServices& services);
  ~TDiamond() override;

  void CreateResources() override;
  void Update() override;
  // Counts for the end of the level: collected, and not hiding after a kick.
  bool Collected() const { return Taken && HideTime < 0 && SinkStep == 0; }
  // An enemy walked into it: it hides for a while.
  void Kick();

  long double HideTime = 0;
  std::int32_t SinkStep = 0;
};
