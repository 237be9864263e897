/*
 * Holds the data rows that make five bonuses out of the one TBonus behaviour. A row gets its
 * pictures in one of two ways: a function that picks packed images by number, or a pointer to a
 * ready texture in LevelPictures, with the other left null.
 */
#include "level/bonus_kinds.h"

#include "level/level_pictures.h"

namespace {

const PackEntry& SnowImage(const LevelPictures& pictures, int k) {
  return pictures.SnowImages[k];
}
const PackEntry& LifePlusImage(const LevelPictures& pictures, int k) {
  return pictures.LifePlusImages[k];
}

}  // namespace

// clang-format off
//                            kind                  images         plain texture                  first id pictures first ms   scale above box   sound
const BonusLook kSnowLook{    BonusKind::kSnow,     SnowImage,     nullptr,                       1001240, 5,       3,    250, 1.6f, 0.0L, 0.4L, "sound\\allstop.wav"};
const BonusLook kLifePlusLook{BonusKind::kLifePlus, LifePlusImage, nullptr,                       1001271, 2,       1,    100, 1.6f, 0.5L, 0.4L, "sound\\drinking.wav"};
// Names a member rather than a handle, since the handle is known only once the pictures are
// loaded.
const BonusLook kClockLook{   BonusKind::kClock,    nullptr,       &LevelPictures::ClockTexture,  0,       0,       1,    0,   1.6f, 0.5L, 0.4L, "sound\\money.wav"};
const BonusLook kBananaLook{  BonusKind::kBanana,   nullptr,       &LevelPictures::BananaTexture, 0,       0,       1,    0,   1.6f, 0.5L, 0.4L, "sound\\money.wav"};
const BonusLook kPearLook{    BonusKind::kPear,     nullptr,       &LevelPictures::PearTexture,   0,       0,       1,    0,   1.6f, 0.5L, 0.4L, "sound\\money.wav"};
// clang-format on
