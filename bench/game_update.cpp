// The cost of one frame of the running game (TGame::Update) on the headless
// engine, on two busy levels:
//   level:     level 1 after the landing, the hero running to and fro and
//              jumping, with its enemies, diamonds, raven and clouds;
//   inhabited: balloon level 50 (fifty balloons rising) with all 50 of the
//              hero's missiles in flight at once, and once more without the
//              missiles' particle emitters (the game's rules alone).
// Run it from the game's folder (build/game) or give that folder as the
// argument: its data/ and sound/ are copied to a temporary folder first.
// Prints the median and the 90th percentile in microseconds per frame, for
// TGame::Update alone and for the whole headless frame (Update and the
// engine moving every particle; drawing is measured by bench_engine_draw).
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

struct Figure {
  double median = 0;
  double p90 = 0;
};

struct Result {
  Figure update;  // TGame::Update alone
  Figure frame;   // the whole frame: Update, then the engine moving the particles
};

Figure Percentiles(std::vector<double> micros) {
  std::sort(micros.begin(), micros.end());
  return {micros[micros.size() / 2], micros[micros.size() * 9 / 10]};
}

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
  std::vector<double> updates;
  std::vector<double> frames;
  {
    TMainForm form(12345, {});
    StartLevel(form, level);
    TGame& game = *form.Game;
    engine::FrameHandlers handlers;
    int frame = 0;
    Clock::time_point lastStart;
    const auto micros = [](Clock::time_point from, Clock::time_point to) {
      return std::chrono::duration<double, std::micro>(to - from).count();
    };
    handlers.run = [&] {
      // From one Update's start to the next frame's handler: Update and the
      // engine's particle step.
      const auto handlerStart = Clock::now();
      if (frame > kWarmUpFrames) frames.push_back(micros(lastStart, handlerStart));
      beforeFrame(game, keys, frame);
      const auto start = Clock::now();
      game.Update();
      const auto end = Clock::now();
      if (frame >= kWarmUpFrames) updates.push_back(micros(start, end));
      lastStart = start;
      ++frame;
    };
    engine::RunFrames(handlers, kWarmUpFrames + kMeasuredFrames);
  }
  engine::Uninstall();
  return {Percentiles(updates), Percentiles(frames)};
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
  const auto print = [](const char* what, const Figure& figure) {
    std::printf("%-48s median %.2f us, p90 %.2f us\n", what, figure.median, figure.p90);
  };
  print("TGame::Update, level 1 in play:", level.update);
  print("TGame::Update, 50 balloons and 50 missiles:", inhabited.update);
  print("  the same without the missiles' particles:", rulesOnly.update);
  print("Whole frame with the particles' motion, level 1:", level.frame);
  print("  50 balloons and 50 missiles:", inhabited.frame);
  fs::current_path(gameFolder);
  fs::remove_all(work);
  return 0;
}
