// TSandclock: the hourglass in the top right corner. It shows the level time
// left in seven steps and pulses red, with a warning, in the last two.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "kit/one_based.h"

class LevelMap;
class LevelServices;

class TSandclock {
 public:
  static constexpr int kPictures = 7;

  TSandclock(const LevelMap& map, LevelServices& services) : map_(map), services_(services) {}
  ~TSandclock();
  TSandclock(const TSandclock&) = delete;
  TSandclock& operator=(const TSandclock&) = delete;

  void Init();
  void Step();

  iHandle Sprite = 0;
  OneBased<iHandle, kPictures> Frames;  // 7 full, 1 empty
  std::int32_t Frame = kPictures;
  long double Phase = 0;

 private:
  std::int32_t PictureForTimeLeft() const;
  void Warn() const;

  const LevelMap& map_;
  LevelServices& services_;
};
