// The cost of one frame of the running game (TGame::Update) on the headless
// engine, on two busy levels:
//   level:     level 1 after the landing, the hero running to and fro and
//              jumping, with its enemies, diamonds, raven and clouds;
//   inhabited: balloon level 50 (fifty balloons rising) with all 50 of the
//              hero's missiles in flight at once, and once more without the
//              missiles' particle emitters (the game's rules alone).
// Run it from the game's folder (build/game) or give that folder as the
// argument: its data/ and sound/ are copied to a temporary folder first.
// Prints the median and the 90th percentile in microseconds per frame.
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

struct Result {
  double median = 0;
  double p90 = 0;
};

// Starts a program, then level `level`, and plays through its opening.
void StartLevel(TMainForm& form, int level) {
  form.FormCreate();
  form.ThreeImpactInit();
  const engine::FrameHandlers handlers = form.Handlers();
  while (form.IntroTimer > 0) engine::RunFrames(handlers, 1);
  form.Game->LoadResources();
  form.Game->SetLevel(level - 1);
  form.GameState = gsLevelStart;
  engine::RunFrames(handlers, 1);
  while (form.Game->IntroRunning) engine::RunFrames(handlers, 1);
}

template <typename BeforeFrame>
Result Measure(int level, BeforeFrame beforeFrame) {
  auto backend = std::make_unique<engine::HeadlessBackend>();
  engine::HeadlessBackend& keys = *backend;
  engine::Install(std::move(backend));
  std::vector<double> micros;
  {
    TMainForm form(12345, {});
    StartLevel(form, level);
    TGame& game = *form.Game;
    engine::FrameHandlers handlers;
    int frame = 0;
    handlers.run = [&] {
      beforeFrame(game, keys, frame);
      const auto start = Clock::now();
      game.Update();
      const auto end = Clock::now();
      if (frame >= kWarmUpFrames) {
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
      }
      ++frame;
    };
    engine::RunFrames(handlers, kWarmUpFrames + kMeasuredFrames);
  }
  engine::Uninstall();
  std::sort(micros.begin(), micros.end());
  return {micros[micros.size() / 2], micros[micros.size() * 9 / 10]};
}

// The hero never loses a life here, so that every frame is a frame of play.
void KeepPlaying(TGame& game) {
  game.ShieldTime = 1000;
  game.LevelTime = 60;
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
  for (auto& balloon : game.Balloons) {
    if (balloon->Y > 12) balloon->Y = -13;
  }
  THero& hero = *game.Hero;
  for (auto& missile : hero.Missiles) {
    if (missile->Idle) missile->Launch(hero.X, hero.Y + 3, frame % 2);
  }
}

// The same, with the missiles' spark and flash emitters taken away: what the
// game's own rules cost, without the engine making 8000 particles a frame.
void AllMissilesWithoutSparks(TGame& game, engine::HeadlessBackend& keys, int frame) {
  for (auto& missile : game.Hero->Missiles) {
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

}  // namespace

int main(int argc, char** argv) {
  const fs::path gameFolder = fs::absolute(argc > 1 ? argv[1] : ".");
  const fs::path work =
      fs::temp_directory_path() / ("tolvenyx_bench_" + std::to_string(::getpid()));
  fs::create_directories(work);
  CopyGameFolder(gameFolder, work);
  fs::current_path(work);
  if (!fs::exists("data/sprite.x")) {
    std::fprintf(stderr, "no data/sprite.x under %s: run from the game's folder\n",
                 gameFolder.c_str());
    return 1;
  }

  const Result level = Measure(1, RunToAndFro);
  const Result inhabited = Measure(50, AllMissilesInFlight);
  const Result rulesOnly = Measure(50, AllMissilesWithoutSparks);
  std::printf("TGame::Update, level 1 in play:                median %.2f us, p90 %.2f us\n",
              level.median, level.p90);
  std::printf("TGame::Update, 50 balloons and 50 missiles:    median %.2f us, p90 %.2f us\n",
              inhabited.median, inhabited.p90);
  std::printf("  the same without the missiles' particles:    median %.2f us, p90 %.2f us\n",
              rulesOnly.median, rulesOnly.p90);
  fs::current_path(gameFolder);
  fs::remove_all(work);
  return 0;
}
