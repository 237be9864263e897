// TBonusEmitter: the collection effect of one bonus or balloon, twelve small
// copies of its picture flying out in a turning, widening, fading ring.
#pragma once

#include "engine/engine.h"
#include "kit/one_based.h"

class LevelServices;

class TBonusEmitter {
 public:
  static constexpr int kCopies = 12;

  explicit TBonusEmitter(LevelServices& services) : services_(services) {}
  ~TBonusEmitter();
  TBonusEmitter(const TBonusEmitter&) = delete;
  TBonusEmitter& operator=(const TBonusEmitter&) = delete;

  void Init(iHandle texture);
  void Start(long double x, long double y);
  void Step();
  // Hides the ring; the game asks every frame once it is over, so a hidden
  // ring is not hidden again.
  void Hide();

  OneBased<iHandle, kCopies> Sprites;
  long double Life = 0;
  long double Alpha = 0;
  long double Angle = 0;
  long double Radius = 0;
  long double X = 0, Y = 0;

 private:
  LevelServices& services_;
  bool shown_ = false;
};
