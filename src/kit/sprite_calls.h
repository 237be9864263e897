// Short forms of the sprite calls the level's objects make all the time.
#pragma once

#include "engine/engine.h"

inline void PlaceSprite(iHandle sprite, long double x, long double y) {
  const Vector2 place{static_cast<float>(x), static_cast<float>(y)};
  iSpriteLocationSet(sprite, &place);
}

inline void ScaleSprite(iHandle sprite, float x, float y) {
  const Vector2 scale{x, y};
  iSpriteScaleSet(sprite, &scale);
}

inline void ScaleSprite(iHandle sprite, float s) {
  ScaleSprite(sprite, s, s);
}
