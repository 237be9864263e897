#include "level/bonus_kinds.h"

#include "game/game.h"

namespace {

const PackEntry& SnowImage(const TGame& game, int k) {
  return game.SnowImages[k];
}
const PackEntry& LifePlusImage(const TGame& game, int k) {
  return game.LifePlusImages[k];
}

}  // namespace

// clang-format off
//                                 kind                 images         plain texture         first id  pictures first  ms   scale above box   sound
const BonusLook kSnowLook{    BonusKind::kSnow,     SnowImage,     nullptr,              1001240,  5,       3,     250, 1.6f, 0.0L, 0.4L, "sound\\allstop.wav"};
const BonusLook kLifePlusLook{BonusKind::kLifePlus, LifePlusImage, nullptr,              1001271,  2,       1,     100, 1.6f, 0.5L, 0.4L, "sound\\drinking.wav"};
const BonusLook kClockLook{   BonusKind::kClock,    nullptr,       &TGame::ClockTexture,  0,        0,       1,     0,   1.6f, 0.5L, 0.4L, "sound\\money.wav"};
const BonusLook kBananaLook{  BonusKind::kBanana,   nullptr,       &TGame::BananaTexture, 0,        0,       1,     0,   1.6f, 0.5L, 0.4L, "sound\\money.wav"};
const BonusLook kPearLook{    BonusKind::kPear,     nullptr,       &TGame::PearTexture,   0,        0,       1,     0,   1.6f, 0.5L, 0.4L, "sound\\money.wav"};
// clang-format on
