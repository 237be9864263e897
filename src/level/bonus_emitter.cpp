/*
 * Runs a ring of twelve sprite copies that spreads from one point while spinning and fading. Init
 * makes the sprites and must come before Start, which gathers them at the centre and shows them;
 * each Step then widens the ring. Step only counts Life down, and hiding the ring is left to the
 * caller.
 */
#include "level/bonus_emitter.h"

#include <array>
#include <cmath>

#include "kit/frame_step.h"
#include "kit/sprite_calls.h"
#include "level/level_services.h"

namespace {

constexpr long double kPi = 3.14159265358979323846L;
constexpr long double kLife = 3.0L;
constexpr long double kWiden = 0.1L;
constexpr long double kTurn = 0.3L;
constexpr long double kFade = 0.02L;
constexpr float kCopyScale = 0.5f;

// The copies' places on the ring, 30 degrees apart, from copy 1 at 30 degrees.
const std::array<std::array<long double, 2>, 12> kRing = [] {
  std::array<std::array<long double, 2>, 12> ring{};
  // Copy 3, at 90 degrees, sits straight above the centre; copy 12, at 360, directly toward larger
  // x.
  for (int n = 1; n <= 12; ++n) ring[n - 1] = {std::cos(n * kPi / 6), std::sin(n * kPi / 6)};
  return ring;
}();

}  // namespace

TBonusEmitter::~TBonusEmitter() {
  for (const iHandle sprite : Sprites) iSpriteDestroy(sprite);
}

void TBonusEmitter::Init(iHandle texture) {
  for (iHandle& sprite : Sprites) {
    sprite = services_.NewSprite();
    iSpriteTextureSet(sprite, texture);
    ScaleSprite(sprite, kCopyScale);
  }
}

void TBonusEmitter::Start(long double x, long double y) {
  Life = kLife;
  Alpha = 1.0L;
  Angle = 0;
  Radius = 0;
  X = x;
  Y = y;
  for (const iHandle sprite : Sprites) {
    PlaceSprite(sprite, X, Y);
    iSpriteOrientationSet(sprite, static_cast<float>(Angle));
    iSpriteColorSet(sprite, 1, 1, 1, static_cast<float>(Alpha));
    iSpriteShow(sprite);
  }
  shown_ = true;
}

void TBonusEmitter::Step() {
  Life -= kFrameStep;
  Radius += kWiden;
  // Angle turns each copy about itself; its direction from the centre stays fixed, so the copies
  // fly straight outward.
  Angle += kTurn;
  // From 1.0, fifty steps bring Alpha to about 0, with Radius then about 5.
  Alpha -= kFade;
  for (int n = 1; n <= kCopies; ++n) {
    const iHandle sprite = Sprites[n];
    PlaceSprite(sprite, X + Radius * kRing[n - 1][0], Y + Radius * kRing[n - 1][1]);
    iSpriteOrientationSet(sprite, static_cast<float>(Angle));
    iSpriteColorSet(sprite, 1, 1, 1, static_cast<float>(Alpha));
  }
}

void TBonusEmitter::Hide() {
  // Repeated calls cost no sprite calls until Start shows the ring again.
  if (!shown_) return;
  for (const iHandle sprite : Sprites) iSpriteHide(sprite);
  shown_ = false;
}
