#include "level/sandclock.h"

#include <algorithm>
#include <cmath>

#include "kit/sprite_calls.h"
#include "kit/texture_pack.h"
#include "level/level_map.h"
#include "level/level_services.h"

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
  Sprite = services_.NewSprite();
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
  if (services_.SoundOn()) iSoundPlayNow(services_.TimeWarningSound(), 0);
}

// The picture for the share of the level time left: 7 for the full time, 1
// for its last seventh, 0 and below once the time has run out. Times that
// make no share at all (a total of 0 from a damaged saved level) keep the
// picture shown, and a share far out of reach counts as just out of it.
std::int32_t TSandclock::PictureForTimeLeft() const {
  const long double share = map_.TimeLeft() / map_.TimeTotal();
  if (std::isnan(share)) return Frame;
  return static_cast<std::int32_t>(std::trunc(std::clamp(share, -1.0L, 2.0L) * kPictures)) + 1;
}

void TSandclock::Step() {
  const std::int32_t k = PictureForTimeLeft();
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
