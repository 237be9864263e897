// How evenly steadily moving things move on screen when the game's 75 logic
// frames a second are presented at a display's own rate: a sprite, the
// camera (seen as a still point moving across the screen) and a flying
// particle, each covering the same 8 px a logic frame. It runs the host's
// frame clock and present rule over simulated presentation times (no window,
// no waiting) and takes where the display shows them at each refresh (the
// last picture presented); the figure is how much their on-screen speed (the
// step from one refresh to the next over the time between them) varies. A
// presentation's time is off from its refresh by the jitter. The first
// second is left out: a sprite's first place snaps.
// Three ways of presenting are compared:
//   "where the frame left it": everything drawn at the last logic frame's
//       places, one present after each batch of logic frames;
//   "blended, after frames": drawn part of the way between the last two
//       logic frames, still presenting only after logic frames (so above
//       75 Hz, or when a 75 Hz refresh falls just short of a frame, the
//       display shows some pictures twice);
//   "blended, every refresh": as the game now presents.
// An even motion has a spread near 0.
//
// Usage: bench_frame_pacing [seconds]. Run from anywhere: it reads the
// sprite model from the built game's folder.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "engine/headless_backend.h"
#include "engine/host.h"

namespace {

namespace fs = std::filesystem;

// The sprite moves this far (screen units) every logic frame: the hero's
// walk is of this order. The screen is 32 units across; at 1280 pixels
// across a unit is 40 pixels.
constexpr float kStep = 0.2f;
constexpr float kPixelsPerUnit = 40;

struct Spread {
  double mean = 0, deviation = 0;    // of the on-screen speed, units a second
  double smallest = 0, largest = 0;  // of the steps, units
};

Spread SpreadOf(const std::vector<double>& steps, const std::vector<double>& speeds) {
  Spread spread;
  if (steps.empty()) return spread;
  for (const double speed : speeds) spread.mean += speed;
  spread.mean /= static_cast<double>(speeds.size());
  for (const double speed : speeds) {
    spread.deviation += (speed - spread.mean) * (speed - spread.mean);
  }
  spread.deviation = std::sqrt(spread.deviation / static_cast<double>(speeds.size()));
  const auto [smallest, largest] = std::minmax_element(steps.begin(), steps.end());
  spread.smallest = *smallest;
  spread.largest = *largest;
  return spread;
}

// One moving thing's drawn places, one a presentation, in screen units.
struct Track {
  std::vector<double> steps, speeds;
  double last = 0, lastTime = 0;
  bool before = false;
  void Add(double drawn, double now, bool counted) {
    if (before && counted) {
      steps.push_back(drawn - last);
      speeds.push_back((drawn - last) / (now - lastTime));
    }
    last = drawn;
    lastTime = now;
    before = true;
  }
};

enum class Presenting { kUnblended, kBlendedAfterFrames, kBlendedEveryRefresh };

struct Spreads {
  Spread sprite, camera, particle;
};

// Presents at `presentsPerSecond` for `seconds`, each presentation time off
// by up to `jitterMs` either way, and measures the drawn steps.
Spreads Measure(double presentsPerSecond, double jitterMs, Presenting presenting, int seconds) {
  engine::Install(std::make_unique<engine::HeadlessBackend>());
  engine::World& world = engine::CurrentWorld();
  const iHandle sprite = iSpriteCreate("data\\sprite.x", 0);
  if (sprite == 0) {
    std::fprintf(stderr, "bench: build the assets first (data/sprite.x)\n");
    std::exit(1);
  }
  iSpriteShow(sprite);
  const iHandle camera = iCameraCreate(0, 0, 1, 1);
  iCameraFovSet(camera, 45);
  Vector cameraPlace{0, 0, -10};
  iCameraLocationSet(camera, &cameraPlace);
  // A world unit on the sprites' plane is this many screen units.
  Vector2 unit;
  world.Project({1, 0, 0}, &unit, nullptr);
  const float worldStep = kStep / unit.x;

  const iHandle system = iParticleCreate("data\\particle_none.dds", 1);
  iParticleLifeTimeSet(system, 1e6f);
  const iHandle emitter = iParticleEmitterCreate(system);
  const Vector along{1, 0, 0};
  iParticleEmitterDirectionSet(emitter, &along, &along);
  const float particleSpeed = worldStep * engine::kFramesPerSecond;
  iParticleEmitterSpeedSet(emitter, particleSpeed, particleSpeed);
  iParticleEmitterEmit(emitter, 1, 1);

  float x = -16;
  engine::FrameHandlers handlers;
  handlers.run = [&] {
    x += kStep;
    const Vector2 place{x, 0};
    iSpriteLocationSet(sprite, &place);
    cameraPlace.y += worldStep;
    iCameraLocationSet(camera, &cameraPlace);
  };
  std::mt19937 random(23);
  std::uniform_real_distribution<double> jitter(-jitterMs / 1000, jitterMs / 1000);
  const double start = 10.0;
  engine::FrameClock clock(start);
  Track spriteTrack, cameraTrack, particleTrack;
  double lastPresent = start;
  const bool blend = presenting != Presenting::kUnblended;
  const double refreshRate =
      presenting == Presenting::kBlendedEveryRefresh ? presentsPerSecond : 0.0;
  const int presents = static_cast<int>(presentsPerSecond * seconds);
  double shownSprite = 0, shownCamera = 0, shownParticle = 0;
  for (int i = 1; i <= presents; ++i) {
    const double refresh = start + i / presentsPerSecond;
    const double now = refresh + jitter(random);
    const int due = clock.FramesDue(now);
    for (int frame = 0; frame < due; ++frame) engine::RunFrame(handlers);
    if (engine::PresentDue(due, now - lastPresent, refreshRate)) {
      lastPresent = now;
      world.SetDrawFraction(blend ? clock.Fraction() : 1.0f);
      shownSprite = world.DrawnPlace(*world.Sprite(sprite)).x;
      // The camera rising: a still point sinks across the screen.
      Vector2 still;
      world.Project({0, 0, 0}, world.DrawnCameraPlace(), &still, nullptr);
      shownCamera = -still.y;
      engine::Particle particle;
      world.ForEachDrawnParticle(world.particleSystems().at(system),
                                 [&](const engine::Particle& p, std::size_t) { particle = p; });
      Vector2 flying;
      world.Project({particle.place.x, 0, particle.place.z}, world.DrawnCameraPlace(), &flying,
                    nullptr);
      shownParticle = flying.x;
    }
    // What the display shows at this refresh: the last picture presented.
    const bool counted = refresh - start > 1.0;
    spriteTrack.Add(shownSprite, refresh, counted);
    cameraTrack.Add(shownCamera, refresh, counted);
    particleTrack.Add(shownParticle, refresh, counted);
  }
  engine::Uninstall();
  return {SpreadOf(spriteTrack.steps, spriteTrack.speeds),
          SpreadOf(cameraTrack.steps, cameraTrack.speeds),
          SpreadOf(particleTrack.steps, particleTrack.speeds)};
}

void Print(const char* what, const Spread& spread) {
  const double px = kPixelsPerUnit;
  std::printf(
      "    %-9s speed %4.0f px/s, spread (sd) %4.0f px/s = %5.1f%%; steps %5.2f to %5.2f px\n",
      what, spread.mean * px, spread.deviation * px,
      spread.mean > 0 ? 100 * spread.deviation / spread.mean : 0.0, spread.smallest * px,
      spread.largest * px);
}

void Print(const char* how, const Spreads& spreads) {
  std::printf("  %s:\n", how);
  Print("sprite", spreads.sprite);
  Print("camera", spreads.camera);
  Print("particle", spreads.particle);
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  std::error_code failed;
  fs::current_path(TOLVENYX_GAME_DIR, failed);
  if (failed) {
    std::fprintf(stderr, "bench: no game folder at %s\n", TOLVENYX_GAME_DIR);
    return 1;
  }
  std::printf("things moving %.0f px every logic frame (75 a second), %d s of presentations\n",
              kStep * kPixelsPerUnit, seconds);
  struct Rate {
    double perSecond;
    double jitterMs;
  };
  for (const Rate rate : {Rate{60, 0}, Rate{60, 1}, Rate{144, 0}, Rate{75, 1}}) {
    std::printf("%.0f Hz presentations, times off by up to %.0f ms:\n", rate.perSecond,
                rate.jitterMs);
    Print("where the frame left it",
          Measure(rate.perSecond, rate.jitterMs, Presenting::kUnblended, seconds));
    Print("blended, after frames",
          Measure(rate.perSecond, rate.jitterMs, Presenting::kBlendedAfterFrames, seconds));
    Print("blended, every refresh",
          Measure(rate.perSecond, rate.jitterMs, Presenting::kBlendedEveryRefresh, seconds));
  }
  return 0;
}
