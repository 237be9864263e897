// The soak: a long run of random play on the headless engine, to show that
// nothing piles up. A player presses keys at random (walking, jumping,
// firing, pausing, the menus' Enter and arrows, Escape); every level is left
// for the next after a while, and now and then the level time runs out, so
// lives are lost and games end in the name entry and the high-score table.
//
// Reported at the start and every 10,000 frames: the engine handles alive
// (sprites, textures, particle systems, emitters, sounds, fonts), the
// process's resident memory, and the processor time of a frame (mean over
// the last 10,000 frames).
//
//   bench_soak [game folder] [frames]   (defaults: ., 100000)
// The game folder's data/ and sound/ are copied to a temporary folder first.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/main_form.h"
#include "app/state_table.h"
#include "engine/headless_backend.h"
#include "engine/host.h"
#include "engine/keys.h"
#include "game/game.h"
#include "game/game_state.h"
#include "support/random_player.h"

namespace {

namespace fs = std::filesystem;

constexpr int kReportEvery = 10000;
// A level is left for the next after this many frames (about 16 s of play).
constexpr int kFramesPerLevel = 1200;

double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

void Report(long frame, int levels, int games, double frameMicros) {
  const engine::World& world = engine::CurrentWorld();
  std::printf(
      "%7ld frames %4d levels %3d games | sprites %4zu textures %4zu particles %3zu "
      "emitters %3zu sounds %3zu fonts %zu | rss %6ld KiB | %7.1f us/frame\n",
      frame, levels, games, world.sprites().size(), world.textures().size(),
      world.particleSystems().size(), world.emitters().size(), world.sounds().size(),
      world.fonts().size(), ResidentKiB(), frameMicros);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path gameFolder = fs::absolute(argc > 1 ? argv[1] : ".");
  const long frames = argc > 2 ? std::stol(argv[2]) : 100000;
  if (!fs::exists(gameFolder / "data")) {
    std::fprintf(stderr, "bench_soak: no data folder in %s\n", gameFolder.c_str());
    return 1;
  }
  const fs::path work = fs::temp_directory_path() / ("tolvenyx_soak_" + std::to_string(::getpid()));
  fs::create_directories(work);
  for (const char* sub : {"data", "sound"}) {
    if (fs::exists(gameFolder / sub)) {
      fs::copy(gameFolder / sub, work / sub, fs::copy_options::recursive);
    }
  }
  fs::current_path(work);

  // Like the real program, a run that ends (the player left, or a display
  // switch restarts the game) is followed by a fresh program on the same
  // folder, which resumes what the restart record says.
  engine::HeadlessBackend* backend = nullptr;
  std::unique_ptr<TMainForm> form;
  engine::FrameHandlers handlers;
  int runs = 0;
  const auto startProgram = [&] {
    form.reset();
    engine::Uninstall();
    auto owned = std::make_unique<engine::HeadlessBackend>();
    backend = owned.get();
    engine::Install(std::move(owned));
    form = std::make_unique<TMainForm>(20261215 + runs, DesktopServices{});
    if (form->FormCreate() == EngineStart::kOnActivation) form->FormActivate();
    form->ThreeImpactInit();
    handlers = form->Handlers();
    ++runs;
  };
  startProgram();
  {
    testsupport::RandomPlayer player(7);

    int levels = 0, games = 0;
    int lastLevel = 0;
    long levelFrames = 0;
    bool inGame = false;
    double since = ProcessorSeconds();
    Report(0, 0, 0, 0);
    for (long frame = 1; frame <= frames; ++frame) {
      player.Act(*backend, *form);
      engine::RunFrames(handlers, 1);
      if (engine::CurrentWorld().exitRequested()) {
        startProgram();
        continue;
      }
      const bool levelRuns =
          LevelRunsIn(form->GameState()) && form->RunningGame().ResourcesLoaded() != 0;
      if (levelRuns && !inGame) ++games;
      inGame = levelRuns || form->GameState() == gsLevelStart;
      if (levelRuns && form->RunningGame().Level() != lastLevel) {
        lastLevel = form->RunningGame().Level();
        ++levels;
        levelFrames = 0;
      }
      if (form->GameState() == gsPlaying && ++levelFrames > kFramesPerLevel) {
        levelFrames = 0;
        if (lastLevel % 3 == 0) {
          form->RunningGame().SetLevelTime(0.05L);  // runs out: a life is lost
        } else {
          form->RunningGame().HideLevelSprites();
          form->RunningGame().ClearLevel();
          form->StateFlow().Put(gsLevelStart);
        }
      }
      if (frame % kReportEvery == 0) {
        const double now = ProcessorSeconds();
        Report(frame, levels, games, (now - since) * 1e6 / kReportEvery);
        since = now;
      }
    }
  }
  std::printf("program runs (a restart or leaving starts a new one): %d\n", runs);
  form.reset();
  engine::Uninstall();
  fs::current_path(gameFolder);
  std::error_code ignored;
  fs::remove_all(work, ignored);
  return 0;
}
