#include "level/sandclock.h"

#include <cmath>

#include "game/game.h"
#include "game/sprite_calls.h"
#include "game/texture_pack.h"

namespace {

constexpr long double kPi = 3.14159265358979323846L;
constexpr long double kPulseStep = 0.1L;
constexpr std::int32_t kFirstId = 1000060;
// From this picture down the hourglass pulses red.
constexpr std::int32_t kLastCalmPicture = 3;

}  // namespace

TSandclock::~TSandclock() {
  iSpriteDestroy(Sprite);
  for (const iHandle picture : Frames) iTextureDestroy(picture);
}

void TSandclock::Init() {
  Sprite = game_.NewSprite();
  ScaleSprite(Sprite, 1.25f);
  PlaceSprite(Sprite, 14, 10.8L);
  for (int k = 1; k <= kPictures; ++k) {
    Frames[k] = LoadPackedTexture("Data\\Sandclock.dat", k - 1, kFirstId + k - 1);
  }
  Frame = kPictures;
  iSpriteTextureSwap(Sprite, Frames[kPictures]);
  Phase = 0;
}

void TSandclock::Warn() const {
  if (game_.SoundOn()) iSoundPlayNow(game_.OutOfTimeSound, 0);
}

void TSandclock::Step() {
  const std::int32_t k =
      static_cast<std::int32_t>(std::trunc(game_.LevelTime / game_.LevelTimeTotal * kPictures)) + 1;
  if (k >= 1 && k <= kPictures && k != Frame) {
    iSpriteTextureSwap(Sprite, Frames[Frame]);
    if (Frame == kLastCalmPicture && k == kLastCalmPicture - 1) Warn();
    Frame = k;
    iSpriteTextureSwap(Sprite, Frames[Frame]);
  }
  if (Frame > kLastCalmPicture - 1) {
    iSpriteColorSet(Sprite, 1, 1, 1, 1);
    return;
  }
  Phase += kPulseStep;
  if (Phase > 2 * kPi) {
    Phase = 0;
    Warn();
  }
  const float fade = static_cast<float>(std::sin(Phase));
  iSpriteColorSet(Sprite, 1, fade, fade, 1);
}
