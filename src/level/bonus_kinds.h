// The bonuses the raven brings: snow, an extra life, the clock and two
// fruits. Each is a row of data for the behaviour of TBonus.
#pragma once

#include "level/bonus.h"

extern const BonusLook kSnowLook;
extern const BonusLook kLifePlusLook;
extern const BonusLook kClockLook;
extern const BonusLook kBananaLook;
extern const BonusLook kPearLook;

class TSnow : public TBonus {
 public:
  explicit TSnow(LevelServices& services) : TBonus(services, kSnowLook) {}
};

class TLifePlus : public TBonus {
 public:
  explicit TLifePlus(LevelServices& services) : TBonus(services, kLifePlusLook) {}
};

class TClock : public TBonus {
 public:
  explicit TClock(LevelServices& services) : TBonus(services, kClockLook) {}
};

class TBanana : public TBonus {
 public:
  explicit TBanana(LevelServices& services) : TBonus(services, kBananaLook) {}
};

class TPear : public TBonus {
 public:
  explicit TPear(LevelServices& services) : TBonus(services, kPearLook) {}
};
