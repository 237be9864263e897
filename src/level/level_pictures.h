// LevelPictures: what the level's inhabitants are drawn with, loaded once
// with the game's resources: the platforms' blocks and the plain bonus
// pictures as textures, and the packs the creatures and the animated
// bonuses make their own pictures from, kept in memory.
#pragma once

#include "engine/engine.h"
#include "kit/one_based.h"
#include "kit/pack_entry.h"

struct LevelPictures {
  OneBased<iHandle, 4> BlockTextures;
  iHandle LifePlusTexture = 0, BananaTexture = 0, PearTexture = 0, ClockTexture = 0,
          DiamondTexture = 0, SnowTexture = 0, BaloonTexture = 0;
  OneBased<PackEntry, 12> RavenImages;
  OneBased<PackEntry, 7> BankaImages;
  OneBased<PackEntry, 6> BaloonImages;
  OneBased<PackEntry, 2> LifePlusImages;
  OneBased<PackEntry, 4> DiamondImages;
  OneBased<PackEntry, 5> SnowImages;
  OneBased<PackEntry, 44> CangorooImages;
  OneBased<PackEntry, 48> MouseImages;
  OneBased<PackEntry, 46> BlueImages;
  OneBased<PackEntry, 40> ToothyImages;
};
