/*
 * Flies the raven over the menus, one flight after another. Build loads the pictures and starts
 * the first flight; Step then moves the bird, flaps it and calls NewFlight once TargetX is passed.
 * Direction and Frame together name the picture on the sprite, so each change of them sits between
 * two swaps, the old picture out and the new one in.
 */
#include "menus/menu_raven.h"

#include "engine/host.h"
#include "menus/menu_creature_rows.h"
#include "menus/menu_host.h"

namespace {

// Flights start and end 18 to 20 units out from the middle of the sky.
constexpr long double kFlightEdge = 18;
constexpr int kFlightEdgeSpread = 3;

}  // namespace

TMenuRaven::~TMenuRaven() {
  iSpriteDestroy(Sprite);
  for (const iHandle picture : Frames) iTextureDestroy(picture);
}

// Pictures count from 1, the left-flying set first: frame 2 to the right is 1 * 6 + 2 = 8.
int TMenuRaven::PictureShown() const {
  return Direction * kRavenRow.frames + Frame;
}

void TMenuRaven::SwapPicture(int picture) {
  iSpriteTextureSwap(Sprite, Frames.at(static_cast<std::size_t>(picture - 1)));
}

void TMenuRaven::Build() {
  Sprite = iSpriteCreate(kSpriteModelFile, host_.Camera());
  iSpriteScaleSet(Sprite, &kRavenRow.scale);
  Frames = LoadCreaturePictures(kRavenRow);
  Frame = 1;
  Direction = 0;
  // NewFlight begins by swapping the shown picture out, so one has to be in before it runs.
  SwapPicture(PictureShown());
  NewFlight(static_cast<std::uint8_t>(host_.RandomInt(2)));
}

void TMenuRaven::NewFlight(std::uint8_t direction) {
  SwapPicture(PictureShown());
  Frame = 1;
  Direction = direction;
  SwapPicture(PictureShown());
  // Heights run from 9.0 to 10.9 in steps of a tenth.
  Y = kRavenRow.y + host_.RandomInt(20) / 10.0L;
  if (direction == 1) {
    X = -kFlightEdge - host_.RandomInt(kFlightEdgeSpread);
    TargetX = kFlightEdge + host_.RandomInt(kFlightEdgeSpread);
  } else {
    X = kFlightEdge + host_.RandomInt(kFlightEdgeSpread);
    TargetX = -kFlightEdge - host_.RandomInt(kFlightEdgeSpread);
  }
  const Vector2 place{static_cast<float>(X), static_cast<float>(Y)};
  iSpriteLocationSet(Sprite, &place);
}

void TMenuRaven::Step() {
  X += Direction == 1 ? kRavenRow.step : -kRavenRow.step;
  const auto tick = static_cast<std::int32_t>(engine::TickCount());
  if (static_cast<std::uint32_t>(tick - LastTick) > kRavenRow.pictureMs) {
    LastTick = tick;
    SwapPicture(PictureShown());
    Frame = Frame == kRavenRow.frames ? 1 : Frame + 1;
    SwapPicture(PictureShown());
  }
  const Vector2 place{static_cast<float>(X), static_cast<float>(Y)};
  iSpriteLocationSet(Sprite, &place);
  // A flight covers 36 to 40 units at 0.1 a frame, so about 360 to 400 frames. The next direction
  // is drawn afresh and may be the same again.
  if ((Direction == 0 && X < TargetX) || (Direction == 1 && X > TargetX)) {
    NewFlight(static_cast<std::uint8_t>(host_.RandomInt(2)));
  }
}
