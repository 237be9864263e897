#include "app/program.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/command_line.h"
#include "app/desktop.h"
#include "app/game_data.h"
#include "app/main_form.h"
#include "app/running_lock.h"
#include "app/watch_recording.h"
#include "engine/frame_tap.h"
#include "engine/game_folders.h"
#include "engine/host.h"
#include "engine/message_box.h"
#include "engine/paths.h"
#include "engine/sdl_backend.h"
#include "game/stored_files.h"

namespace {

const std::string kOwnPrefix = "tolvenyx: ";

std::uint32_t ClockSeed() {
  return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                    std::chrono::system_clock::now().time_since_epoch().count());
}

// After a restart with the start-at-once byte clear the window waits
// minimised; the engine starts when the player brings it back. The window
// gains the focus as it first shows, before the window manager has
// minimised it, and a busy window manager may take seconds to do so: only
// a restore after the window went away counts. Where nothing minimises it
// (no window manager), a focus after a while counts.
bool WaitForActivation(engine::Backend& backend) {
  constexpr auto kNoMinimiseAfter = std::chrono::seconds(15);
  backend.MinimiseWindow();
  const auto asked = std::chrono::steady_clock::now();
  bool away = false;
  for (;;) {
    if (engine::TerminationRequested() || !backend.PumpEvents(engine::CurrentWorld())) {
      return false;
    }
    for (const engine::WindowEvent event : backend.TakeWindowEvents()) {
      if (event == engine::WindowEvent::kMinimised) away = true;
      if (away && event == engine::WindowEvent::kRestored) return true;
      const bool focused =
          event == engine::WindowEvent::kRestored || event == engine::WindowEvent::kFocusGained;
      if (!away && focused && std::chrono::steady_clock::now() - asked > kNoMinimiseAfter) {
        return true;
      }
      if (event == engine::WindowEvent::kCloseRequested) return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// An interruption ends the engine run; the window stays until its timer
// closes it a moment later.
void WaitForWindowClose(TMainForm& form, engine::Backend& backend) {
  while (form.End() != ProgramEnd::kNone && !form.WindowClosed()) {
    if (!backend.PumpEvents(engine::CurrentWorld())) return;
    backend.TakeWindowEvents();
    form.TimersStep();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// A start that cannot go on says why on standard error and, for a player
// who started the game from the desktop's menu and sees no terminal, in a
// message box when a display can be opened.
void TellStartupFault(const std::string& sentence) {
  std::cerr << kOwnPrefix << sentence << "\n";
  engine::ShowStartupFault(sentence);
}

// Finds the game's pictures and the folder for what it writes, and points
// every game path there.
std::optional<engine::GameFolders> FindGameFolders(const CommandLine& line) {
  engine::FolderChoice choice;
  std::error_code failed;
  choice.workingFolder = std::filesystem::current_path(failed).string();
  choice.programFolder = engine::ProgramFolder();
  choice.shareFolder = (std::filesystem::path(choice.programFolder) / TOLVENYX_SHARE_FROM_PROGRAM)
                           .lexically_normal();
  choice.dataFolder = line.dataFolder;
  std::string error;
  const auto folders = engine::ChooseGameFolders(choice, &error);
  if (!folders) {
    TellStartupFault(error);
    return std::nullopt;
  }
  engine::SetGameFolders(*folders);
  return folders;
}

}  // namespace

int RunTolvenyx(const std::vector<std::string>& arguments) {
  std::string error;
  const auto line = ParseCommandLine(arguments, &error);
  if (!line) {
    // The first line says what was wrong; the hint to --help is for a terminal.
    std::cerr << error << "\n";
    std::string sentence = error.substr(0, error.find('\n'));
    if (sentence.rfind(kOwnPrefix, 0) == 0) sentence.erase(0, kOwnPrefix.size());
    engine::ShowStartupFault(sentence);
    return 2;
  }
  if (line->help) {
    std::cout << CommandLineHelp();
    return 0;
  }
  if (line->version) {
    std::cout << "tolvenyx " << TOLVENYX_VERSION << "\n";
    return 0;
  }
  // Caught before anything else: a signal at any moment ends the program.
  // Until the game has its stored files there is nothing to save, and the
  // display's start-up cannot be cut short: the signal ends it on the spot.
  engine::CatchTerminationSignals();
  engine::EndAtOnceOnTermination(true);
  const auto folders = FindGameFolders(*line);
  if (!folders) return 1;
  // Watching a recorded game reads the game's pictures and sounds and
  // writes nothing of the player's.
  if (!line->replayFile.empty()) {
    engine::EndAtOnceOnTermination(false);
    engine::SdlOptions watching;
    watching.fitDesktop = true;
    watching.decodeAhead = true;
    watching.video = engine::SdlOptions::Video::kWindow;
    return WatchRecording(line->replayFile, folders->assets, watching);
  }
  // Nothing is written (settings, scores, the restart record taken) until
  // the game's data and a display are known to be there, and until no other
  // copy keeps its files in the same folder.
  if (const auto missing = MissingGameData()) {
    TellStartupFault(*missing);
    return 1;
  }
  RunningLock lock;
  const std::string savesData = (std::filesystem::path(folders->saves) / "data").string();
  if (lock.Take(savesData) == RunningLock::Outcome::kHeldElsewhere) {
    TellStartupFault("Tolvenyx is already running from " + folders->saves);
    return 1;
  }
  bool windowed = ReadSettings().Display();
  if (line->display != CommandLine::Display::kFromSettings) {
    windowed = line->display == CommandLine::Display::kWindow;
  }
  engine::SdlOptions options;
  options.fitDesktop = true;
  options.decodeAhead = true;
  options.video =
      windowed ? engine::SdlOptions::Video::kWindow : engine::SdlOptions::Video::kFullScreen;
  auto backend = engine::CreateSdlBackend(options, &error);
  if (!backend) {
    TellStartupFault(error);
    return 1;
  }

  DesktopServices desktop;
  desktop.openDocument = [](const std::string& target) { return OpenWithDesktop(target); };
  desktop.canOpenDocuments = DesktopOpenerAvailable;
  // From here on the game reads and writes its stored files: a signal ends
  // the run the way closing the window does.
  engine::EndAtOnceOnTermination(false);
  TMainForm form(ClockSeed(), desktop);
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  form.UseScoreServer(
      ScoreServerFromCommandLine(static_cast<int>(argv.size()), argv.data(), std::cerr));
  const EngineStart start = form.FormCreate();
  if (line->display != CommandLine::Display::kFromSettings) form.Settings.SetDisplay(windowed);
  engine::Install(std::move(backend));

  if (start == EngineStart::kOnActivation) {
    if (!WaitForActivation(engine::CurrentBackend())) {
      engine::Uninstall();
      return 0;
    }
    form.FormActivate();
  }
  // The game draws its own pointer, in the window and in full screen.
  if (form.Settings.Display()) engine::CurrentBackend().CentrePointer();
  iWindowsMouseHide(-1);
  // Every game played is recorded, frame by frame.
  engine::SetFrameTap(&form.Recorder());
  engine::RunHost(form.Handlers());
  engine::SetFrameTap(nullptr);
  WaitForWindowClose(form, engine::CurrentBackend());
  const ProgramEnd end = form.End();
  engine::Uninstall();

  if (end == ProgramEnd::kRestart) {
    lock.KeepAcrossRestart();
    StartProgramAgain(line->kept);
    std::cerr << "tolvenyx: could not start again\n";
    return 1;
  }
  return 0;
}
