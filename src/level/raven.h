// TRaven: brings the waiting bonuses into the level. It flies across the top
// of the screen with a parcel, lets it fall at a random point, and where the
// parcel lands on a platform the bonus is put down.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "kit/one_based.h"
#include "kit/picture_table.h"

class LevelMap;
class LevelServices;

class TRaven {
 public:
  TRaven(const LevelMap& map, LevelServices& services) : map_(map), services_(services) {}
  ~TRaven();
  TRaven(const TRaven&) = delete;
  TRaven& operator=(const TRaven&) = delete;

  void Init();
  void Launch();
  void Fly();
  void PlaceSprites();

  iHandle Sprite = 0;
  PictureTable FlyFrames{6};
  iHandle ParcelSprite = 0;
  OneBased<iHandle, 7> ParcelFrames;
  std::uint8_t Direction = 0;
  std::uint32_t LastTick = 0, ParcelTick = 0;
  long double X = 0, Y = 0;
  long double ParcelX = 0, ParcelY = 0;
  std::int32_t Frame = 1;
  std::int32_t ParcelFrame = 1;
  long double EndX = 0;
  long double DropX = 0;
  std::uint8_t ParcelDone = 0;
  std::uint8_t ParcelFalling = 0;
  std::uint8_t Empty = 1;
  std::int32_t BonusIndex = 0;
  long double Delay = -1;

 private:
  void ShowWings(int direction, int frame);
  void ShowParcel(int frame);
  void LoadParcel();
  void ParcelFallStep();
  bool Past(long double x) const { return Direction == 1 ? X > x : X < x; }

  const LevelMap& map_;
  LevelServices& services_;
};
