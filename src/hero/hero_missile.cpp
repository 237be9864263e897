#include "hero/hero_missile.h"

#include <array>
#include <cmath>
#include <vector>

#include "kit/frame_step.h"
#include "kit/particles.h"
#include "level/enemy.h"
#include "level/level_map.h"
#include "level/level_services.h"
#include "level/platform.h"

namespace {

constexpr long double kPi = 3.14159265358979323846L;
constexpr long double kLeftward = 3.1415L;
constexpr long double kSpeed = 0.1L;
constexpr long double kSpinStep = 0.9L;
constexpr double kSparkRadius = 0.2;
constexpr double kWorldPerUnit = static_cast<double>(kWorldPerSpriteUnit);
constexpr long double kQuarterTurn = 1.57075L;
constexpr std::int32_t kLifeSteps = 240;
constexpr long double kBurstTime = 0.2L;
// Each spark and the launch flash show the particles of their last ten steps:
// a system holds ten steps' worth, and the newest take the oldest's places.
// Within a step the particles are thrown from one spot and overlap almost
// wholly, adding up to white; a few a step show the same glowing ball as
// many did, and cost the frame a fraction of the particles.
constexpr int kStepsShown = 10;
constexpr int kParticlesPerStep = 5;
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

// The spin after each step, with its cosine and sine.
struct SpinAngle {
  long double spin = 0;
  double cos = 1;
  double sin = 0;
};

long double NextSpin(long double spin) {
  spin += kSpinStep;
  return spin > 2 * kPi ? 0 : spin;
}

// From 0 the spin runs through the same seven angles again and again (0, 0.9,
// ... 5.4): their cosines and sines are worked out once, not every step.
const std::vector<SpinAngle> kSpinCycle = [] {
  std::vector<SpinAngle> cycle;
  long double spin = 0;
  do {
    cycle.push_back(
        {spin, std::cos(static_cast<double>(spin)), std::sin(static_cast<double>(spin))});
    spin = NextSpin(spin);
  } while (spin != 0);
  return cycle;
}();

SpinAngle Turn(long double spin) {
  for (const SpinAngle& known : kSpinCycle) {
    if (known.spin == spin) return known;
  }
  return {spin, std::cos(static_cast<double>(spin)), std::sin(static_cast<double>(spin))};
}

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
    spark.maxParticles = kParticlesPerStep * kStepsShown;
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
  burst.maxParticles = kParticlesPerStep * kStepsShown;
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

std::vector<Rect> THeroMissile::PlatformBoxes(const LevelMap& map) {
  std::vector<Rect> boxes;
  boxes.reserve(map.Platforms().size());
  for (const auto& platform : map.Platforms()) boxes.push_back(platform->Box());
  return boxes;
}

void THeroMissile::Step(std::span<const Rect> platformBoxes) {
  if (BurstTime > 0) {
    iParticleEmitterEmit(BurstEmitter, kParticlesPerStep, 1);
    BurstTime -= kFrameStep;
  }
  X += stepX_;
  Y += stepY_;
  Spin = NextSpin(Spin);
  // Spark k circles at Spin + (k - 1) quarter turns, turned by the sums of
  // angles; the particles only need floats, so this is done in doubles.
  const SpinAngle spin = Turn(Spin);
  const double x = static_cast<double>(X);
  const double y = static_cast<double>(Y);
  for (std::size_t k = 1; k <= 4; ++k) {
    const double turnCos = kSparkTurns[k - 1][0];
    const double turnSin = kSparkTurns[k - 1][1];
    const double cosA = spin.cos * turnCos - spin.sin * turnSin;
    const double sinA = spin.sin * turnCos + spin.cos * turnSin;
    const Vector place{static_cast<float>((x + kSparkRadius * cosA) * kWorldPerUnit),
                       static_cast<float>((y + kSparkRadius * sinA) * kWorldPerUnit), 0};
    iParticleEmitterLocationSet(SparkEmitters[k], &place);
    iParticleEmitterEmit(SparkEmitters[k], kParticlesPerStep, 1);
  }
  ++Age;
  if (Age > kLifeSteps) Idle = 1;
  const Rect missile = BoxAround(X, Y, HalfWidth, HalfHeight);
  if (HitEnemy(missile)) return;
  if (HitPlatform(missile, platformBoxes)) Idle = 1;
}

// Only an enemy on its feet stands in the way: one jumping, stunned or lying
// knocked out is passed over. A biting enemy takes the missile but ignores
// the hit.
bool THeroMissile::HitEnemy(const Rect& missile) {
  for (const auto& enemy : map_.Enemies()) {
    TEnemy& e = *enemy;
    if (e.State() != EnemyState::kWalking && e.State() != EnemyState::kBiting) continue;
    const Rect target{static_cast<double>(e.Y + e.HalfHeight + kEnemyReachAbove),
                      static_cast<double>(e.X - e.HalfWidth),
                      static_cast<double>(e.Y - e.HalfHeight),
                      static_cast<double>(e.X + e.HalfWidth)};
    if (!RectsTouch(missile, target)) continue;
    e.Stun();
    if (services_.SoundOn()) iSoundPlayNow(e.DieSound, 0);
    Idle = 1;
    return true;
  }
  return false;
}

bool THeroMissile::HitPlatform(const Rect& missile, std::span<const Rect> platformBoxes) {
  for (const Rect& platform : platformBoxes) {
    if (RectsTouch(missile, platform)) return true;
  }
  return false;
}
