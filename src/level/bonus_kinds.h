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
  explicit TSnow(TGame& game) : TBonus(game, kSnowLook) {}
};

class TLifePlus : public TBonus {
 public:
  explicit TLifePlus(TGame& game) : TBonus(game, kLifePlusLook) {}
};

class TClock : public TBonus {
 public:
  explicit TClock(TGame& game) : TBonus(game, kClockLook) {}
};

class TBanana : public TBonus {
 public:
  explicit TBanana(TGame& game) : TBonus(game, kBananaLook) {}
};

class TPear : public TBonus {
 public:
  explicit TPear(TGame& game) : TBonus(game, kPearLook) {}
};
