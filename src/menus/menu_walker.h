// A creature that walks along the bottom of the menus: the martian's
// companions, and the martian itself.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "menus/menu_creature_rows.h"

class MenuHost;

class TMenuWalker {
 public:
  TMenuWalker(MenuHost& host, const CreatureRow& row) : host_(host), row_(row) {}
  virtual ~TMenuWalker();
  TMenuWalker(const TMenuWalker&) = delete;
  TMenuWalker& operator=(const TMenuWalker&) = delete;

  // Creates the sprite and pictures and parks the walker far off-screen,
  // facing right.
  virtual void Build();
  // Turns to `direction` (1 right, 0 left) at its first picture.
  void SetDirection(std::uint8_t direction);
  // One frame of walking with the martian.
  virtual void Step();
  void Show() { iSpriteShow(Sprite); }
  void Hide() { iSpriteHide(Sprite); }

  iHandle Sprite = 0;
  std::vector<iHandle> Frames;
  std::uint8_t Direction = 1;
  std::int32_t Frame = 1;
  std::int32_t LastTick = 0;
  long double X = 0;
  long double Y = 0;

 protected:
  static constexpr long double kParkedX = 100;

  void CreateSprite();
  void Walk();
  // Whether the picture is due for a change; if so the clock is taken.
  bool PictureDue();
  void NextPicture();
  // Swaps a picture in or out (the same swap does both).
  void SwapPicture(int picture);
  int PictureShown() const { return Direction * row_.frames + Frame; }

  MenuHost& host_;
  const CreatureRow& row_;
};
