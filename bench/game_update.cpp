// The cost of one frame of the running game (TGame::Update) on the headless
// engine, on two busy levels, through Google Benchmark:
//   Level1InPlay:        level 1 after the landing, the hero running to and
//                        fro and jumping, with its enemies, diamonds, raven
//                        and clouds;
//   BalloonsAndMissiles: balloon level 50 (fifty balloons rising) with all 50
//                        of the hero's missiles in flight at once;
//   RulesOnly:           the same without the missiles' particle emitters
//                        (the game's rules alone).
// Each iteration is one whole headless frame (Update and the engine moving
// every particle; drawing is measured by bench_engine_draw). The counters
// update_median_us and update_p90_us are TGame::Update alone.
// Run it from the game's folder (build/game) or give that folder as the
// argument: its data/ and sound/ are copied to a temporary folder first.
// Google Benchmark's own options (--benchmark_filter,
// --benchmark_format=json, ...) work as usual.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "engine/headless_backend.h"
#include "engine/host.h"
#include "engine/keys.h"
#include "game/game.h"
#include "hero/hero.h"
#include "hero/hero_missile.h"
#include "level/baloon.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 300;
constexpr int kMeasuredFrames = 3000;

// The median and the 90th percentile, in the units given.
std::pair<double, double> Percentiles(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values[values.size() * 9 / 10]};
}

// Starts a program, then level `level`, and plays through its opening.
void StartLevel(TMainForm& form, int level) {
  form.FormCreate();
  form.ThreeImpactInit();
  const engine::FrameHandlers handlers = form.Handlers();
  while (form.Scenery().IntroTimer > 0) engine::RunFrames(handlers, 1);
  form.RunningGame().LoadResources();
  form.RunningGame().SetLevel(level - 1);
  form.StateFlow().Put(gsLevelStart);
  engine::RunFrames(handlers, 1);
  while (form.RunningGame().InOpening()) engine::RunFrames(handlers, 1);
}

using BeforeFrame = void (*)(TGame&, engine::HeadlessBackend&, int);

// Plays `level` through its warm-up, then one frame per iteration.
void Measure(benchmark::State& state, int level, BeforeFrame beforeFrame) {
  auto backend = std::make_unique<engine::HeadlessBackend>();
  engine::HeadlessBackend& keys = *backend;
  engine::Install(std::move(backend));
  std::vector<double> updates;
  {
    TMainForm form(12345, {});
    StartLevel(form, level);
    TGame& game = form.RunningGame();
    engine::FrameHandlers handlers;
    int frame = 0;
    handlers.run = [&] {
      beforeFrame(game, keys, frame);
      const auto start = Clock::now();
      game.Update();
      const auto end = Clock::now();
      if (frame >= kWarmUpFrames) {
        updates.push_back(std::chrono::duration<double, std::micro>(end - start).count());
      }
      ++frame;
    };
    engine::RunFrames(handlers, kWarmUpFrames);
    for (auto _ : state) engine::RunFrames(handlers, 1);
  }
  engine::Uninstall();
  if (!updates.empty()) {
    const auto [median, p90] = Percentiles(updates);
    state.counters["update_median_us"] = median;
    state.counters["update_p90_us"] = p90;
  }
}

// The hero never loses a life here, so that every frame is a frame of play.
void KeepPlaying(TGame& game) {
  game.SetShieldTime(1000);
  game.SetLevelTime(60);
  game.SetLives(3);
}

void RunToAndFro(TGame& game, engine::HeadlessBackend& keys, int frame) {
  KeepPlaying(game);
  const bool right = (frame / 120) % 2 == 0;
  keys.SetKey(keys::kRight, right);
  keys.SetKey(keys::kLeft, !right);
  if (frame % 90 == 0) keys.TapKey(keys::kUp);
}

void AllMissilesInFlight(TGame& game, engine::HeadlessBackend& keys, int frame) {
  RunToAndFro(game, keys, frame);
  // Balloons near the top go back below the screen: the level never ends.
  for (auto& balloon : game.Balloons()) {
    if (balloon->Y > 12) balloon->Y = -13;
  }
  THero& hero = game.Hero();
  for (auto& missile : hero.Missiles) {
    if (missile->Idle) missile->Launch(hero.X, hero.Y + 3, frame % 2);
  }
}

// The same, with the missiles' spark and flash emitters taken away: what the
// game's own rules cost, without the engine making 4000 particles a frame.
void AllMissilesWithoutSparks(TGame& game, engine::HeadlessBackend& keys, int frame) {
  for (auto& missile : game.Hero().Missiles) {
    for (iHandle& emitter : missile->SparkEmitters) emitter = 0;
    missile->BurstEmitter = 0;
  }
  AllMissilesInFlight(game, keys, frame);
}

void CopyGameFolder(const fs::path& from, const fs::path& to) {
  for (const char* sub : {"data", "sound"}) {
    if (fs::exists(from / sub)) fs::copy(from / sub, to / sub, fs::copy_options::recursive);
  }
}

void Level1InPlay(benchmark::State& state) {
  Measure(state, 1, RunToAndFro);
}
void BalloonsAndMissiles(benchmark::State& state) {
  Measure(state, 50, AllMissilesInFlight);
}
void RulesOnly(benchmark::State& state) {
  Measure(state, 50, AllMissilesWithoutSparks);
}
BENCHMARK(Level1InPlay)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BalloonsAndMissiles)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(RulesOnly)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // What Google Benchmark leaves of the arguments: the game's folder.
  const fs::path gameFolder = fs::absolute(argc > 1 ? argv[1] : ".");
  const fs::path work =
      fs::temp_directory_path() / ("tolvenyx_bench_" + std::to_string(::getpid()));
  fs::create_directories(work);
  CopyGameFolder(gameFolder, work);
  fs::current_path(work);
  if (!fs::exists("data/sprite.x")) {
    std::fprintf(stderr, "no data/sprite.x under %s: run from the game's folder\n",
                 gameFolder.c_str());
    fs::remove_all(work);
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::current_path(gameFolder);
  fs::remove_all(work);
  return 0;
}
