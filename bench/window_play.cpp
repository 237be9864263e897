// The game as a player's machine runs it: the real program in a real window,
// with SDL's own choice of renderer (on a machine without a GPU, Mesa's
// llvmpipe draws every pixel on the processor). Run it under `xvfb-run -a`
// without a screen, from the game's folder (build/game) or with that folder
// as the argument; its data/ and sound/ are copied to a temporary folder
// first, so the stored files there stay as they are.
//
// Every figure is processor time of the whole process (all threads, the
// renderer's included), which hardly depends on how busy the machine is:
//   start to first frame: from before the main window exists until the
//                         opening swirl's first frame is presented;
//   per presented frame:  the swirl, the menu and a level, each frame a run
//                         of the game's handler and one presentation;
//   level starts:         the frames from the new game's Enter (or from the
//                         start of the next level) until the level plays;
//   peak memory:          the process's peak resident size after the menu
//                         and after the levels.
// Wall-clock figures are printed beside them for reference only.
// `--frames N` sets how many frames the menu and each level are measured.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/main_form.h"
#include "engine/host.h"
#include "engine/keys.h"
#include "engine/sdl_backend.h"
#include "game/game.h"

namespace {

namespace fs = std::filesystem;

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One frame as the host runs it, paced at the game's 75 frames a second so
// that the renderer's threads work as they do in play.
class Pacer {
 public:
  explicit Pacer(const engine::FrameHandlers& handlers) : handlers_(handlers) {}

  void Frame() {
    engine::World& world = engine::CurrentWorld();
    engine::Backend& backend = engine::CurrentBackend();
    backend.PumpEvents(world);
    engine::RunFrame(handlers_);
    backend.Present(world);
    next_ += 1.0 / engine::kFramesPerSecond;
    const double wait = next_ - WallSeconds();
    if (wait > 0) {
      std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    } else {
      next_ = WallSeconds();
    }
  }
  void Restart() { next_ = WallSeconds(); }

 private:
  const engine::FrameHandlers& handlers_;
  double next_ = WallSeconds();
};

struct Span {
  double cpu = 0;
  double wall = 0;
  int frames = 0;
  double busiestCpu = 0;
};

// Runs frames while `more` says so, at most `limit`, timing each.
template <typename More>
Span Measure(Pacer& pacer, int limit, More more) {
  Span span;
  pacer.Restart();
  const double cpuStart = CpuSeconds();
  const double wallStart = WallSeconds();
  while (span.frames < limit && more()) {
    const double before = CpuSeconds();
    pacer.Frame();
    span.busiestCpu = std::max(span.busiestCpu, CpuSeconds() - before);
    ++span.frames;
  }
  span.cpu = CpuSeconds() - cpuStart;
  span.wall = WallSeconds() - wallStart;
  return span;
}

void PrintPerFrame(const char* what, const Span& span) {
  if (span.frames == 0) return;
  std::printf(
      "%-34s %6.2f ms CPU per presented frame (busiest %.2f), %5.1f presents/s, %d frames\n", what,
      1000 * span.cpu / span.frames, 1000 * span.busiestCpu, span.frames / span.wall, span.frames);
}

void PrintStart(const char* what, const Span& span) {
  std::printf("%-34s %6.0f ms CPU (%4.0f ms wall, %d frames)\n", what, 1000 * span.cpu,
              1000 * span.wall, span.frames);
}

void CopyGameFolder(const fs::path& from, const fs::path& to) {
  for (const char* sub : {"data", "sound"}) {
    if (fs::exists(from / sub)) fs::copy(from / sub, to / sub, fs::copy_options::recursive);
  }
}

int Run(int measuredFrames) {
  const double cpuStart = CpuSeconds();
  const double wallStart = WallSeconds();
  TMainForm form(12345, {});
  form.FormCreate();
  engine::SdlOptions options;
  options.sound = engine::SdlOptions::Sound::kDummy;
  options.decodeAhead = true;
  std::string error;
  auto backend = engine::CreateSdlBackend(options, &error);
  if (!backend) {
    std::fprintf(stderr, "no window: %s\n", error.c_str());
    return 1;
  }
  const std::string renderer = backend->rendererName();
  engine::Install(std::move(backend));
  const engine::FrameHandlers handlers = form.Handlers();
  Pacer pacer(handlers);
  handlers.init();
  pacer.Frame();
  Span firstFrame{CpuSeconds() - cpuStart, WallSeconds() - wallStart, 1, 0};

  std::printf("renderer: %s, window 800 x 600\n", renderer.c_str());
  PrintStart("start to first frame:", firstFrame);

  const Span swirl = Measure(pacer, 1000, [&] { return form.Scenery().IntroTimer > 0; });
  PrintPerFrame("opening swirl:", swirl);
  const Span menu = Measure(pacer, measuredFrames, [] { return true; });
  PrintPerFrame("main menu:", menu);
  const double menuPeak = PeakMegabytes();

  // The first item of the main menu, chosen with Enter, starts a new game.
  engine::World& world = engine::CurrentWorld();
  world.KeyPressed(keys::kEnter);
  world.KeyReleased(keys::kEnter);
  const Span firstStart = Measure(pacer, 50, [&] { return form.GameState() != gsPlaying; });
  if (form.GameState() != gsPlaying) {
    std::fprintf(stderr, "Enter on the main menu did not start a level\n");
    return 1;
  }
  PrintStart("first level start:", firstStart);
  const auto keepPlaying = [&] {
    // The hero stands still, safe from bites and from the clock.
    form.RunningGame().SetShieldTime(1000);
    form.RunningGame().SetLevelTime(60);
    return true;
  };
  const Span level = Measure(pacer, measuredFrames, keepPlaying);
  PrintPerFrame("level 1:", level);
  // The next levels start as after a level completed: the level-complete
  // panel's time runs out, and in that frame the level is cleared and the
  // next one built. Each shows another of the three backgrounds.
  TGame& game = form.RunningGame();
  for (int next = 2; next <= 4; ++next) {
    game.EndLevelNow();
    const Span start = Measure(pacer, 50, [&] { return game.Level() != next; });
    const std::string label = "level " + std::to_string(next);
    PrintStart((label + " start:").c_str(), start);
    PrintPerFrame((label + ":").c_str(), Measure(pacer, measuredFrames / 4, keepPlaying));
  }
  std::printf("%-34s %6.0f MB in the menu, %.0f MB after the levels\n", "peak memory:", menuPeak,
              PeakMegabytes());
  handlers.exit();
  engine::Uninstall();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int measuredFrames = 300;
  fs::path gameFolder = ".";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      measuredFrames = std::max(1, std::atoi(argv[++i]));
    } else {
      gameFolder = argv[i];
    }
  }
  gameFolder = fs::absolute(gameFolder);
  const fs::path work =
      fs::temp_directory_path() / ("tolvenyx_window_bench_" + std::to_string(::getpid()));
  fs::create_directories(work);
  CopyGameFolder(gameFolder, work);
  fs::current_path(work);
  int status = 1;
  if (!fs::exists("data/sprite.x")) {
    std::fprintf(stderr, "no data/sprite.x under %s: run from the game's folder\n",
                 gameFolder.c_str());
  } else {
    status = Run(measuredFrames);
  }
  fs::current_path(gameFolder);
  fs::remove_all(work);
  return status;
}
