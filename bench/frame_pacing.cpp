// How evenly a steadily moving sprite moves on screen when the game's 75
// logic frames a second are presented at a display's own rate. It runs the
// host's frame clock over simulated presentation times (no window, no
// waiting) and takes where each presentation draws the sprite; the figure is
// how much the sprite's on-screen speed (its step from one presentation to
// the next over the time between them) varies.
// "drawn where the frame left it" is the drawing without blending (fraction
// 1); "blended" draws each sprite part of the way between its last two logic
// frames, as the game now does. An even motion has a spread near 0.
// The host presents only after at least one logic frame, so above 75 Hz (or
// when a 75 Hz presentation falls just short of a frame) a display shows some
// pictures twice; the speeds are taken at the presentations the host makes.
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

// Presents at `presentsPerSecond` for `seconds`, each presentation time off
// by up to `jitterMs` either way, and measures the sprite's drawn steps.
Spread Measure(double presentsPerSecond, double jitterMs, bool blend, int seconds) {
  engine::Install(std::make_unique<engine::HeadlessBackend>());
  engine::World& world = engine::CurrentWorld();
  const iHandle sprite = iSpriteCreate("data\\sprite.x", 0);
  if (sprite == 0) {
    std::fprintf(stderr, "bench: build the assets first (data/sprite.x)\n");
    std::exit(1);
  }
  iSpriteShow(sprite);
  float x = -16;
  engine::FrameHandlers handlers;
  handlers.run = [&] {
    x += kStep;
    const Vector2 place{x, 0};
    iSpriteLocationSet(sprite, &place);
  };
  std::mt19937 random(23);
  std::uniform_real_distribution<double> jitter(-jitterMs / 1000, jitterMs / 1000);
  const double start = 10.0;
  engine::FrameClock clock(start);
  std::vector<double> steps, speeds;
  double lastDrawn = 0, lastTime = 0;
  bool drawnBefore = false;
  const int presents = static_cast<int>(presentsPerSecond * seconds);
  for (int i = 1; i <= presents; ++i) {
    const double now = start + i / presentsPerSecond + jitter(random);
    const int due = clock.FramesDue(now);
    for (int frame = 0; frame < due; ++frame) engine::RunFrame(handlers);
    if (due == 0) continue;  // the host presents only after a frame
    world.SetDrawFraction(blend ? clock.Fraction() : 1.0f);
    const double drawn = world.DrawnPlace(*world.Sprite(sprite)).x;
    if (drawnBefore) {
      steps.push_back(drawn - lastDrawn);
      speeds.push_back((drawn - lastDrawn) / (now - lastTime));
    }
    lastDrawn = drawn;
    lastTime = now;
    drawnBefore = true;
  }
  engine::Uninstall();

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

void Print(const char* what, const Spread& spread) {
  const double px = kPixelsPerUnit;
  std::printf(
      "  %-30s speed %4.0f px/s, spread (sd) %4.0f px/s = %5.1f%%; steps %5.2f to %5.2f px\n", what,
      spread.mean * px, spread.deviation * px,
      spread.mean > 0 ? 100 * spread.deviation / spread.mean : 0.0, spread.smallest * px,
      spread.largest * px);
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
  std::printf("a sprite moving %.0f px every logic frame (75 a second), %d s of presentations\n",
              kStep * kPixelsPerUnit, seconds);
  struct Rate {
    double perSecond;
    double jitterMs;
  };
  for (const Rate rate : {Rate{60, 0}, Rate{60, 1}, Rate{144, 0}, Rate{75, 1}}) {
    std::printf("%.0f Hz presentations, times off by up to %.0f ms:\n", rate.perSecond,
                rate.jitterMs);
    Print("drawn where the frame left it", Measure(rate.perSecond, rate.jitterMs, false, seconds));
    Print("blended", Measure(rate.perSecond, rate.jitterMs, true, seconds));
  }
  return 0;
}
