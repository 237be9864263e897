// record_game: plays one game headless with the tests' random player, from
// a fresh program's start to the game's end, and writes its recording: real
// games for the score server's tests and the check's bench.
//
//   record_game [--game-dir DIR] [--seeker | --idle] [--most-frames N] SEED FILE
//
// An idle player chooses NEW GAME and touches nothing more: its game lasts
// three level times, the longest a game without diamonds lasts.
// Prints "level L score S frames F" for the game recorded. What the program
// saves goes into a temporary folder.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/playback_folders.h"
#include "engine/headless_backend.h"
#include "engine/host.h"
#include "engine/keys.h"
#include "engine/world.h"
#include "game/game_state.h"
#include "replay/recording.h"
#include "support/random_player.h"

namespace {

constexpr const char* kUsage =
    "usage: record_game [--game-dir DIR] [--seeker | --idle] [--most-frames N] SEED FILE\n";

}  // namespace

int main(int argc, char** argv) {
  std::string gameDir = TOLVENYX_GAME_DIR;
  bool seeker = false;
  bool idle = false;
  long mostFrames = 3 * 60 * 60 * 75;
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--game-dir" && i + 1 < argc) {
      gameDir = argv[++i];
    } else if (argument == "--seeker") {
      seeker = true;
    } else if (argument == "--idle") {
      idle = true;
    } else if (argument == "--most-frames" && i + 1 < argc) {
      mostFrames = std::stol(argv[++i]);
    } else {
      rest.push_back(argument);
    }
  }
  if (rest.size() != 2) {
    std::cerr << kUsage;
    return 2;
  }
  const auto seed = static_cast<std::uint32_t>(std::stoul(rest[0]));
  PlaybackFolders folders(gameDir);
  if (!folders.Ready()) {
    std::cerr << "record_game: no temporary folder\n";
    return 1;
  }
  // A program ends when the player leaves it or a restart (a display switch,
  // the boss key) starts it again: then a fresh one goes on, as the real
  // program does.
  engine::HeadlessBackend* backend = nullptr;
  std::unique_ptr<TMainForm> form;
  engine::FrameHandlers handlers;
  std::uint32_t programs = 0;
  const auto startProgram = [&] {
    form.reset();
    auto owned = std::make_unique<engine::HeadlessBackend>();
    backend = owned.get();
    engine::Install(std::move(owned));
    form = std::make_unique<TMainForm>(seed + 7919 * programs++, DesktopServices{});
    if (form->FormCreate() == EngineStart::kOnActivation) form->FormActivate();
    engine::SetFrameTap(&form->Recorder());
    handlers = form->Handlers();
    handlers.init();
  };
  startProgram();
  testsupport::RandomPlayer player(seed, {.seeker = seeker, .stays = true});
  // The menus come first; a game that has not begun after ten minutes of
  // them never will.
  for (long frame = 0; frame < mostFrames + 45'000; ++frame) {
    if (engine::CurrentWorld().exitRequested()) startProgram();
    if (!idle) {
      player.Act(*backend, *form);
    } else if (form->GameState() == gsMainMenu && frame % 75 == 74) {
      backend->TapKey(keys::kEnter);
    }
    engine::RunFrames(handlers, 1);
    const auto& game = form->Recorder().Game();
    const bool ended = game && !form->Recorder().Recording();
    if (ended || (game && static_cast<long>(game->frames.size()) >= mostFrames)) break;
  }
  engine::SetFrameTap(nullptr);
  const auto& game = form->Recorder().Game();
  if (!game) {
    std::cerr << "record_game: no game was played\n";
    return 1;
  }
  if (!replay::SaveRecording(std::filesystem::absolute(rest[1]).string(), *game)) {
    std::cerr << "record_game: cannot write " << rest[1] << "\n";
    return 1;
  }
  const bool over = !form->Recorder().Recording();
  std::cout << "level " << (over ? form->Recorder().EndedLevel() : form->RunningGame().Level())
            << " score " << (over ? form->Recorder().EndedScore() : form->RunningGame().Score())
            << " frames " << game->frames.size() << '\n';
  form.reset();
  engine::Uninstall();
  return 0;
}
