/*
 * Moves and animates one walker from the numbers in its row. Build parks it off-screen; the
 * martian later sets X and calls SetDirection to bring it into a pass, and Step carries it on from
 * there. Direction and Frame name the picture on the sprite, so the old picture is swapped out
 * before either changes.
 */
#include "menus/menu_walker.h"

#include "engine/host.h"
#include "menus/menu_host.h"

TMenuWalker::~TMenuWalker() {
  iSpriteDestroy(Sprite);
  for (const iHandle picture : Frames) iTextureDestroy(picture);
}

void TMenuWalker::CreateSprite() {
  Sprite = iSpriteCreate(kSpriteModelFile, host_.Camera());
  Frames = LoadCreaturePictures(row_);
  iSpriteScaleSet(Sprite, &row_.scale);
  Direction = 1;
  Frame = 1;
  // SetDirection swaps the shown picture out first, so one must already be in.
  SwapPicture(PictureShown());
}

void TMenuWalker::Build() {
  CreateSprite();
  X = kParkedX;
  Y = row_.y;
  SetDirection(1);
}

// Also moves the sprite to the present X and Y, so a caller sets X before calling this.
void TMenuWalker::SetDirection(std::uint8_t direction) {
  const Vector2 place{static_cast<float>(X), static_cast<float>(Y)};
  iSpriteLocationSet(Sprite, &place);
  SwapPicture(PictureShown());
  Frame = 1;
  Direction = direction;
  SwapPicture(PictureShown());
}

void TMenuWalker::Walk() {
  X += Direction == 1 ? row_.step : -row_.step;
  const Vector2 place{static_cast<float>(X), static_cast<float>(Y)};
  iSpriteLocationSet(Sprite, &place);
}

// A true answer restarts the wait, so ask once per frame and change the picture on true.
bool TMenuWalker::PictureDue() {
  const auto tick = static_cast<std::int32_t>(engine::TickCount());
  if (static_cast<std::uint32_t>(tick - LastTick) <= row_.pictureMs) return false;
  LastTick = tick;
  return true;
}

void TMenuWalker::NextPicture() {
  SwapPicture(PictureShown());
  Frame = Frame == row_.frames ? 1 : Frame + 1;
  SwapPicture(PictureShown());
}

void TMenuWalker::SwapPicture(int picture) {
  iSpriteTextureSwap(Sprite, Frames.at(static_cast<std::size_t>(picture - 1)));
}

void TMenuWalker::Step() {
  Walk();
  if (PictureDue()) NextPicture();
}
