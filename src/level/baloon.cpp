#include "level/baloon.h"

#include "level/level_pictures.h"
#include "level/level_services.h"

namespace {

const PackEntry& BaloonImage(const LevelPictures& pictures, int k) {
  return pictures.BaloonImages[k];
}

// clang-format off
const BonusLook kBaloonLook{BonusKind::kBaloon, BaloonImage, nullptr, 1001260, 6, 3, 100,
                            3.2f, 1.0L, 1.4L, "sound\\baloon.wav"};
// clang-format on

constexpr int kFloatingPictures = 3;
constexpr int kLastPopPicture = 6;
constexpr std::uint32_t kPopPictureMs = 50;
constexpr long double kRise = 0.02L;
constexpr long double kFloatedAway = 14;

}  // namespace

TBaloon::TBaloon(LevelServices& services) : TBonus(services, kBaloonLook) {}

// Drawn in this order: the first picture, then x, then how far below the screen.
void TBaloon::CreateResources() {
  TBonus::CreateResources();
  X = services_.RandomInt(3200) / 100.0L - 16;
  Y = -13 - services_.RandomInt(1000) / 100.0L;
}

void TBaloon::Update() {
  PlaceAbove(look_.spriteAbove);
  if (!Taken) {
    if (PictureDue(look_.pictureMs)) ShowPicture(Frame % kFloatingPictures + 1);
  } else {
    // Popping: the last picture ends the balloon in the same update.
    if (Frame < kLastPopPicture && PictureDue(kPopPictureMs)) ShowPicture(Frame + 1);
    if (Frame == kLastPopPicture) Frame = kLastPopPicture + 1;
    if (Frame > kLastPopPicture) iSpriteHide(Sprite);
  }
  if (!Taken) {
    Y += kRise;
    if (Y > kFloatedAway) Taken = 1;
  }
}
