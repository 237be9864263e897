#include "hero/hero_missile.h"

#include <array>
#include <cmath>

#include "game/game.h"
#include "game/particles.h"
#include "level/enemy.h"
#include "level/platform.h"
#include "level/rects.h"

namespace {

constexpr long double kPi = 3.14159265358979323846L;
constexpr long double kLeftward = 3.1415L;
constexpr long double kSpeed = 0.1L;
constexpr long double kSpinStep = 0.9L;
constexpr long double kSparkRadius = 0.2L;
constexpr long double kQuarterTurn = 1.57075L;
constexpr std::int32_t kLifeSteps = 240;
constexpr long double kBurstTime = 0.2L;
constexpr long double kTimerStep = 0.013L;
// A missile passing just over an enemy's head still hits it.
constexpr long double kEnemyReachAbove = 1.5L;

// Cosine and sine of each spark's offset, (k - 1) x 1.57075.
const std::array<std::array<double, 2>, 4> kSparkTurns = [] {
  std::array<std::array<double, 2>, 4> turns{};
  for (int k = 0; k < 4; ++k) {
    turns[k] = {std::cos(static_cast<double>(k * kQuarterTurn)),
                std::sin(static_cast<double>(k * kQuarterTurn))};
  }
  return turns;
}();

constexpr std::array<Vector, 4> kSparkColours{{{0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1}}};

}  // namespace

THeroMissile::~THeroMissile() {
  for (std::size_t k = 1; k <= 4; ++k) DestroyParticles({Sparks[k], SparkEmitters[k]});
  DestroyParticles({Burst, BurstEmitter});
}

void THeroMissile::Init() {
  for (std::size_t k = 1; k <= 4; ++k) {
    ParticleLook spark;
    spark.renderMode = 4;
    spark.colourFrom = kSparkColours[k - 1];
    spark.colourTo = {1, 0, 0};
    spark.lifeTime = 0.1f;
    spark.scaleFrom = spark.scaleTo = {0.4f, 0.4f};
    spark.renderModeAgain = false;
    const ParticleHandles handles = CreateParticles(spark);
    Sparks[k] = handles.system;
    SparkEmitters[k] = handles.emitter;
  }
  ParticleLook burst;
  burst.renderMode = 4;
  burst.colourFrom = {1, 0, 0};
  burst.colourTo = {0, 1, 0};
  burst.scaleFrom = burst.scaleTo = {1.4f, 1.4f};
  burst.renderModeAgain = false;
  const ParticleHandles handles = CreateParticles(burst);
  Burst = handles.system;
  BurstEmitter = handles.emitter;
  BurstTime = -1;
  X = Y = 0;
  HalfHeight = HalfWidth = 0.44L;
  Age = 0;
  Idle = 1;
  Spin = 0;
}

void THeroMissile::Launch(long double x, long double y, int direction) {
  X = x;
  Y = y;
  Idle = 0;
  Age = 0;
  BurstTime = kBurstTime;
  MoveEmitter(BurstEmitter, X + (2 * direction - 1) * 0.5L, Y);
  Angle = direction == 1 ? 0 : kLeftward;
  stepX_ = std::cos(Angle) * kSpeed;
  stepY_ = std::sin(Angle) * kSpeed;
}

void THeroMissile::Step() {
  if (BurstTime > 0) {
    iParticleEmitterEmit(BurstEmitter, 10, 1);
    BurstTime -= kTimerStep;
  }
  X += stepX_;
  Y += stepY_;
  Spin += kSpinStep;
  if (Spin > 2 * kPi) Spin = 0;
  // Spark k circles at Spin + (k - 1) quarter turns: one sine and cosine per
  // step, turned by the sums of angles (the particles only need floats).
  const double spinCos = std::cos(static_cast<double>(Spin));
  const double spinSin = std::sin(static_cast<double>(Spin));
  for (std::size_t k = 1; k <= 4; ++k) {
    const double turnCos = kSparkTurns[k - 1][0];
    const double turnSin = kSparkTurns[k - 1][1];
    const double cosA = spinCos * turnCos - spinSin * turnSin;
    const double sinA = spinSin * turnCos + spinCos * turnSin;
    MoveEmitter(SparkEmitters[k], X + kSparkRadius * cosA, Y + kSparkRadius * sinA);
    iParticleEmitterEmit(SparkEmitters[k], 10, 1);
  }
  ++Age;
  if (Age > kLifeSteps) Idle = 1;
  if (HitEnemy()) return;
  if (HitPlatform()) Idle = 1;
}

// A biting enemy is not passed over: it takes the missile but ignores the hit.
bool THeroMissile::HitEnemy() {
  const Rect missile = BoxAround(X, Y, HalfWidth, HalfHeight);
  for (const auto& enemy : game_.Enemies) {
    TEnemy& e = *enemy;
    if (e.KnockedOut || e.Stunned || e.InFlight || e.TakingOff || e.Landing) continue;
    const Rect target{static_cast<double>(e.Y + e.HalfHeight + kEnemyReachAbove),
                      static_cast<double>(e.X - e.HalfWidth),
                      static_cast<double>(e.Y - e.HalfHeight),
                      static_cast<double>(e.X + e.HalfWidth)};
    if (!RectsTouch(missile, target)) continue;
    e.Stun();
    if (game_.SoundOn()) iSoundPlayNow(e.DieSound, 0);
    Idle = 1;
    return true;
  }
  return false;
}

bool THeroMissile::HitPlatform() const {
  const Rect missile = BoxAround(X, Y, HalfWidth, HalfHeight);
  for (const auto& platform : game_.Platforms) {
    if (RectsTouch(missile, platform->Box())) return true;
  }
  return false;
}
