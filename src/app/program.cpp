#include "app/program.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/desktop.h"
#include "app/game_data.h"
#include "app/main_form.h"
#include "app/stored_files.h"
#include "engine/host.h"
#include "engine/sdl_backend.h"

namespace {

std::uint32_t ClockSeed() {
  return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                    std::chrono::system_clock::now().time_since_epoch().count());
}

// After a restart with the start-at-once byte clear the window waits
// minimised; the engine starts when the player brings it back.
bool WaitForActivation(engine::Backend& backend) {
  backend.MinimiseWindow();
  for (;;) {
    if (engine::TerminationRequested() || !backend.PumpEvents(engine::CurrentWorld())) {
      return false;
    }
    for (const engine::WindowEvent event : backend.TakeWindowEvents()) {
      if (event == engine::WindowEvent::kRestored || event == engine::WindowEvent::kFocusGained) {
        return true;
      }
      if (event == engine::WindowEvent::kCloseRequested) return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

int RunTolvenyx() {
  // Caught before anything else: a signal at any moment ends the program
  // the way closing its window does.
  engine::CatchTerminationSignals();
  // Nothing is written (settings, scores, the restart record taken) until
  // the game's data and a display are known to be there.
  if (const auto missing = MissingGameData()) {
    std::cerr << "tolvenyx: " << *missing << "\n";
    return 1;
  }
  engine::SdlOptions options;
  options.video = ReadSettings().Display() ? engine::SdlOptions::Video::kWindow
                                           : engine::SdlOptions::Video::kFullScreen;
  std::string error;
  auto backend = engine::CreateSdlBackend(options, &error);
  if (!backend) {
    std::cerr << "tolvenyx: " << error << "\n";
    return 1;
  }

  DesktopServices desktop;
  desktop.openDocument = OpenWithDesktop;
  TMainForm form(ClockSeed(), desktop);
  const EngineStart start = form.FormCreate();
  engine::Install(std::move(backend));

  if (start == EngineStart::kOnActivation) {
    if (!WaitForActivation(engine::CurrentBackend())) {
      engine::Uninstall();
      return 0;
    }
    form.FormActivate();
  }
  if (form.Settings.Display()) {
    engine::CurrentBackend().CentrePointer();
    iWindowsMouseHide(-1);
  }
  engine::RunHost(form.Handlers());
  const ProgramEnd end = form.End();
  engine::Uninstall();

  if (end == ProgramEnd::kRestart) {
    StartProgramAgain();
    std::cerr << "tolvenyx: could not start again\n";
    return 1;
  }
  return 0;
}
