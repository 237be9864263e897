// TPlatform: a floating block that the hero and the enemies stand on.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "level/rects.h"

class LevelServices;

class TPlatform {
 public:
  static constexpr long double kHalfHeight = 0.5L;
  static constexpr long double kHalfWidth = 2.75L;

  explicit TPlatform(LevelServices& services) : services_(services) {}
  ~TPlatform();
  TPlatform(const TPlatform&) = delete;
  TPlatform& operator=(const TPlatform&) = delete;

  // Kind 1 to 4 only chooses the picture.
  void Init(int kind);
  void Place();
  Rect Box() const { return BoxAround(X, Y, HalfWidth, HalfHeight); }

  long double X = 0;
  long double Y = -4;
  long double HalfHeight = kHalfHeight;
  long double HalfWidth = kHalfWidth;
  iHandle Sprite = 0;
  // Kept for the saved level; they change nothing in play.
  std::uint8_t Spare = 0;
  std::uint8_t Mark = 1;
  std::int32_t Number = 20;
  std::int32_t Extra = 0;

 private:
  LevelServices& services_;
};
