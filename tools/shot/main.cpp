// shot: runs a scene of the game offscreen with a scripted input sequence and
// saves screenshots of the frames asked for; with --headless it prints what
// those frames would show instead (sprites, prints, particles, sounds). With
// --listing FILE it also writes what every frame shows, so that two builds
// can be compared frame by frame with diff.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/host.h"
#include "frame_listing.h"
#include "scenes.h"
#include "shot_backend.h"
#include "shot_script.h"

namespace {

namespace fs = std::filesystem;

// Ends at "scenes:" because PrintUsage adds the names from the scene table.
constexpr const char* kUsage =
    "usage: shot [--headless | --window] [--scene NAME] [--game-dir DIR] [--out DIR] [--size WxH] "
    "[--listing FILE] SCRIPT\n"
    "  --window draws with the renderer the game uses in its window (needs a display)\n"
    "  --listing FILE writes what every frame shows (a frame like the one before it is\n"
    "    written as \"unchanged\"); sounds are then listed with the frame that started them\n"
    "  SCRIPT is a file of commands, or - for standard input:\n"
    "    seed N | down KEY | up KEY | tap KEY | pointer X Y | click [B] | frames N | shot NAME | "
    "sleep MS\n"
    "    and the scene's own commands; the game scene's: level N, time T, score S,\n"
    "    enemy K DX, only-enemy K, diamond DX, only-diamond, raven X\n"
    "  scenes:";

// The values that hold when an argument is not given. An empty listing means that none is written,
// and an empty scriptFile that no script has been named yet, which ParseArguments refuses. If both
// headless and window are set, headless wins, since Run then creates no screen.
struct Options {
  bool headless = false;
  bool window = false;
  std::string scene = "demo";
  std::string gameDir = TOLVENYX_GAME_DIR;
  std::string outDir = ".";
  std::string listing;
  int width = 800;
  int height = 600;
  std::string scriptFile;
};

void PrintUsage() {
  std::cerr << kUsage;
  for (const auto& [name, maker] : shot::Scenes()) std::cerr << ' ' << name;
  std::cerr << '\n';
}

// An option that needs a value but stands last matches none of the value branches and is refused,
// as is an unknown option or a second script name. A lone "-" counts as the script. The size needs
// both numbers above zero: "640x480" passes, "640" yields one number and fails. False means that
// main prints the usage.
bool ParseArguments(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--headless") {
      options->headless = true;
    } else if (argument == "--window") {
      options->window = true;
    } else if (argument == "--scene" && hasValue) {
      options->scene = argv[++i];
    } else if (argument == "--game-dir" && hasValue) {
      options->gameDir = argv[++i];
    } else if (argument == "--out" && hasValue) {
      options->outDir = argv[++i];
    } else if (argument == "--listing" && hasValue) {
      options->listing = argv[++i];
    } else if (argument == "--size" && hasValue) {
      if (std::sscanf(argv[++i], "%dx%d", &options->width, &options->height) != 2 ||
          options->width <= 0 || options->height <= 0) {
        return false;
      }
    } else if (options->scriptFile.empty() && (argument == "-" || argument[0] != '-')) {
      options->scriptFile = argument;
    } else {
      return false;
    }
  }
  return !options->scriptFile.empty();
}

// Reads standard input to its end for "-". A relative name is looked up in the folder the tool was
// started in, because main calls this before it moves to the game's folder.
std::string ReadText(const std::string& file) {
  std::stringstream text;
  if (file == "-") {
    text << std::cin.rdbuf();
  } else {
    std::ifstream in(file);
    if (!in) return {};
    text << in.rdbuf();
  }
  return text.str();
}

// Plays the script against one scene and returns the exit code: 0 when all went well, 1 when
// something could not be set up, saved or carried out, 2 when the script names a command the scene
// lacks.
int Run(const Options& options, const shot::Script& script, shot::SceneMaker maker) {
  std::unique_ptr<engine::SdlBackend> screen;
  if (!options.headless) {
    engine::SdlOptions sdl;
    sdl.video =
        options.window ? engine::SdlOptions::Video::kWindow : engine::SdlOptions::Video::kOffscreen;
    sdl.vsync = false;
    sdl.sound = engine::SdlOptions::Sound::kSilent;
    sdl.width = options.width;
    sdl.height = options.height;
    // In a window the pictures are decoded on the worker thread, as the game
    // does; offscreen each is decoded when made, as before.
    sdl.decodeAhead = options.window;
    std::string error;
    screen = engine::CreateSdlBackend(sdl, &error);
    if (!screen) {
      std::cerr << "shot: " << error << '\n';
      return 1;
    }
  }
  // Without a screen the backend gets a null pointer. Install takes over the ownership, so the
  // plain reference is kept for driving the input and taking shots; it must not be used after
  // Uninstall.
  auto owned = std::make_unique<shot::ShotBackend>(std::move(screen));
  shot::ShotBackend& backend = *owned;
  engine::Install(std::move(owned));
  engine::World& world = engine::CurrentWorld();

  // The scene is made after Install, with the backend and the world already in place.
  shot::Scene scene = maker(script.seed);
  // Looks through the whole script before the first frame, so that a misspelt command near the end
  // is reported at once and not after a long run. It also lets the loop below use at() without a
  // further check.
  for (const shot::Step& step : script.steps) {
    if (step.kind == shot::Step::Kind::kScene && scene.commands.count(step.name) == 0) {
      std::cerr << "shot: the scene has no command \"" << step.name << "\"\n";
      return 2;
    }
  }
  if (scene.handlers.init) scene.handlers.init();
  // Counts the frames run so far, which is also the number of the next one. After "frames 10" the
  // listing holds frames 0 to 9, and a shot taken then is reported as frame 10.
  int frame = 0;
  int failures = 0;
  std::ofstream listingFile;
  if (!options.listing.empty()) {
    listingFile.open(options.listing);
    if (!listingFile) {
      std::cerr << "shot: cannot write " << options.listing << '\n';
      return 1;
    }
  }
  // Made even when no listing was asked for; the stream is then closed, and the frame loop does
  // not call Add.
  shot::FrameListing listing(listingFile);
  for (const shot::Step& step : script.steps) {
    switch (step.kind) {
      case shot::Step::Kind::kKeyDown:
        backend.script().SetKey(step.number, true);
        break;
      case shot::Step::Kind::kKeyUp:
        backend.script().SetKey(step.number, false);
        break;
      case shot::Step::Kind::kKeyTap:
        backend.script().TapKey(step.number);
        break;
      case shot::Step::Kind::kPointer:
        backend.script().SetMouse(step.x, step.y);
        break;
      case shot::Step::Kind::kClick:
        backend.script().ClickMouse(step.number);
        break;
      case shot::Step::Kind::kClose:
        backend.script().PushWindowEvent(engine::WindowEvent::kCloseRequested);
        break;
      case shot::Step::Kind::kFrames:
        // Runs one frame at a time so that each can be listed by itself. Once the game asks to
        // exit, this and later frame steps run nothing more and the count stands still, while the
        // other kinds of step are still carried out.
        for (int i = 0; i < step.number && !world.exitRequested(); ++i, ++frame) {
          engine::RunFrames(scene.handlers, 1);
          if (listingFile.is_open()) listing.Add(frame, world, backend.script());
        }
        break;
      case shot::Step::Kind::kSleep:
        std::this_thread::sleep_for(std::chrono::milliseconds(step.number));
        break;
      case shot::Step::Kind::kScene: {
        const std::string error = scene.commands.at(step.name)(step.words);
        // A refused command or a shot that cannot be saved does not stop the script; it is counted
        // and turns the exit code into 1 at the end.
        if (!error.empty()) {
          std::cerr << "shot: frame " << frame << ", " << step.name << ": " << error << '\n';
          ++failures;
        }
        break;
      }
      case shot::Step::Kind::kShot: {
        const std::string path = (fs::path(options.outDir) / step.name).string();
        std::cout << "frame " << frame << ": " << step.name << '\n';
        // A headless run has no picture to save, so the description goes to standard output and
        // the path is not used.
        if (options.headless) {
          shot::DescribeFrame(world, backend.script(), std::cout);
        } else if (backend.Shoot(world, path)) {
          std::cout << "  saved " << path << '\n';
        } else {
          std::cerr << "shot: could not save " << path << '\n';
          ++failures;
        }
        break;
      }
    }
  }
  // The scene's exit handler runs while the engine is still installed, so this order matters.
  if (scene.handlers.exit) scene.handlers.exit();
  engine::Uninstall();
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArguments(argc, argv, &options)) {
    PrintUsage();
    return 2;
  }
  // An iterator into the scene table, which lives until the program ends; its second part is the
  // function Run calls.
  const auto maker = shot::Scenes().find(options.scene);
  if (maker == shot::Scenes().end()) {
    std::cerr << "shot: no scene \"" << options.scene << "\"\n";
    PrintUsage();
    return 2;
  }
  const std::string text = ReadText(options.scriptFile);
  std::string error;
  const auto script = shot::ParseScript(text, &error);
  if (!script) {
    std::cerr << "shot: " << options.scriptFile << ", " << error << '\n';
    return 2;
  }
  // Screenshots go where the caller asked; the game runs in its own folder.
  std::error_code failed;
  // Made absolute before the folder changes; otherwise the default "." would come to mean the
  // game's folder.
  const fs::path outDir = fs::absolute(options.outDir, failed);
  fs::create_directories(outDir, failed);
  fs::current_path(options.gameDir, failed);
  if (failed) {
    std::cerr << "shot: cannot work in " << options.gameDir << ": " << failed.message() << '\n';
    return 1;
  }
  Options resolved = options;
  resolved.outDir = outDir.string();
  return Run(resolved, *script, maker->second);
}
