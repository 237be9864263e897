/*
 * Gives a block its sprite and puts it on screen: Init makes the sprite and resets the fields,
 * then the caller sets X and Y and calls Place to move it.
 */
#include "level/platform.h"

#include "level/level_pictures.h"
#include "level/level_services.h"

TPlatform::~TPlatform() {
  iSpriteDestroy(Sprite);
}

void TPlatform::Init(int kind) {
  X = 0;
  Y = -4;
  HalfHeight = kHalfHeight;
  HalfWidth = kHalfWidth;
  Sprite = services_.NewSprite();
  const Vector2 scale{4.5f, 2.5f};
  iSpriteScaleSet(Sprite, &scale);
  iSpriteTextureSet(Sprite, services_.Pictures().BlockTextures[kind]);
  Spare = 0;
  Mark = 1;
  Number = 20;
  Extra = 0;
}

void TPlatform::Place() {
  const Vector2 place{static_cast<float>(X), static_cast<float>(Y)};
  iSpriteLocationSet(Sprite, &place);
}
