// THeroMissile: the hero's shot, a glowing ball of particles that flies
// straight, knocks out the first enemy it meets and is absorbed by platforms.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/engine.h"
#include "kit/one_based.h"
#include "level/rects.h"

class LevelMap;
class LevelServices;

class THeroMissile {
 public:
  THeroMissile(const LevelMap& map, LevelServices& services) : map_(map), services_(services) {}
  ~THeroMissile();
  THeroMissile(const THeroMissile&) = delete;
  THeroMissile& operator=(const THeroMissile&) = delete;

  void Init();
  // Sends the missile off from (x, y) facing `direction` (1 toward larger x).
  void Launch(long double x, long double y, int direction);
  // One flight step; a frame has four. The platforms' boxes do not change
  // during a frame: the hero works them out once for all four passes.
  void Step(std::span<const Rect> platformBoxes);
  void Step() { Step(PlatformBoxes(map_)); }
  static std::vector<Rect> PlatformBoxes(const LevelMap& map);

  OneBased<iHandle, 4> Sparks;
  OneBased<iHandle, 4> SparkEmitters;
  iHandle Burst = 0, BurstEmitter = 0;
  long double BurstTime = -1;
  long double X = 0, Y = 0;
  long double HalfHeight = 0.44L, HalfWidth = 0.44L;
  std::int32_t Age = 0;
  long double Angle = 0;
  std::uint8_t Idle = 1;
  long double Spin = 0;

 private:
  bool HitEnemy(const Rect& missile);
  static bool HitPlatform(const Rect& missile, std::span<const Rect> platformBoxes);

  const LevelMap& map_;
  LevelServices& services_;
  long double stepX_ = 0, stepY_ = 0;  // one step of flight
};
