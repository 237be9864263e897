// The raven that crosses the menus' sky, again and again, at a new height
// and in a new direction each time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.h"

class MenuHost;

class TMenuRaven {
 public:
  explicit TMenuRaven(MenuHost& host) : host_(host) {}
  ~TMenuRaven();
  TMenuRaven(const TMenuRaven&) = delete;
  TMenuRaven& operator=(const TMenuRaven&) = delete;

  void Build();
  // Starts a flight across the sky in `direction` (1 right, 0 left).
  void NewFlight(std::uint8_t direction);
  void Step();
  void Show() { iSpriteShow(Sprite); }
  void Hide() { iSpriteHide(Sprite); }

  iHandle Sprite = 0;
  std::vector<iHandle> Frames;
  std::uint8_t Direction = 0;
  std::int32_t Frame = 1;
  std::int32_t LastTick = 0;
  long double X = 0;
  long double Y = 0;
  long double TargetX = 0;

 private:
  void SwapPicture(int picture);
  int PictureShown() const;

  MenuHost& host_;
};
