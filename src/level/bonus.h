// TBonus: something the hero picks up. Each kind is a row of data (its
// pictures, animation, size and sound); the diamond and the balloon add
// behaviour of their own. Each carries the ring of copies it leaves when
// collected.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "level/bonus_emitter.h"

class LevelServices;
struct LevelPictures;
struct PackEntry;

// The kinds, numbered as the saved level stores them.
enum class BonusKind { kDiamond = 1, kSnow, kLifePlus, kClock, kBanana, kPear, kBaloon };

// What tells one kind of bonus from another.
struct BonusLook {
  BonusKind kind;
  // Image k (from 1) of the kind's pictures in the game's memory; none for a
  // kind shown with one of the game's own textures.
  const PackEntry& (*image)(const LevelPictures& pictures, int k);
  iHandle LevelPictures::*texture;  // the one picture of a kind without animation
  std::int32_t firstTextureId;
  int pictures;             // 0 for a kind with one plain texture
  int firstPictureChoices;  // the first picture is drawn from 1..this (1: always 1)
  std::uint32_t pictureMs;  // animation step
  float scale;
  long double spriteAbove;  // the sprite is drawn this much above Y
  long double halfBox;
  const char* soundFile;
};

class TBonus {
 public:
  TBonus(LevelServices& services, const BonusLook& look) : services_(services), look_(look) {}
  virtual ~TBonus();
  TBonus(const TBonus&) = delete;
  TBonus& operator=(const TBonus&) = delete;

  virtual void CreateResources();
  virtual void Update();
  BonusKind Kind() const { return look_.kind; }
  // Puts the sprite where the bonus is.
  void Place() { PlaceAbove(look_.spriteAbove); }
  // Makes the ring of copies of `texture`, set off once out of sight so that
  // it starts hidden.
  void MakeRing(iHandle texture);
  TBonusEmitter& Ring() { return ring_; }
  const TBonusEmitter& Ring() const { return ring_; }

  iHandle Sprite = 0;
  iHandle Sound = 0;
  long double X = 0, Y = 0;
  long double HalfHeight = 0, HalfWidth = 0;
  std::uint8_t Taken = 0;
  iHandle Particles = 0, Emitter = 0;
  long double EmitTime = 0;

 protected:
  // Shows picture `number` of the kind, taking away the one shown.
  void ShowPicture(int number);
  // Whether more than `ms` passed since the last picture step; if so, now is
  // the last step.
  bool PictureDue(std::uint32_t ms);
  void PlaceAbove(long double above);

  LevelServices& services_;
  const BonusLook& look_;
  TBonusEmitter ring_{services_};
  std::vector<iHandle> Frames;  // picture n is Frames[n - 1]
  int Frame = 0;
  std::uint32_t LastTick = 0;
};
