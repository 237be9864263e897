#include "app/program.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/desktop.h"
#include "app/main_form.h"
#include "engine/sdl_backend.h"

namespace {

std::uint32_t ClockSeed() {
  return static_cast<std::uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^
      std::chrono::system_clock::now().time_since_epoch().count());
}

// After a restart with the start-at-once byte clear the window waits
// minimised; the engine starts when the player brings it back.
bool WaitForActivation(engine::Backend& backend) {
  backend.MinimiseWindow();
  for (;;) {
    if (!backend.PumpEvents(engine::CurrentWorld())) return false;
    for (const engine::WindowEvent event : backend.TakeWindowEvents()) {
      if (event == engine::WindowEvent::kRestored || event == engine::WindowEvent::kFocusGained) {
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

}  // namespace

int RunTolvenyx(int argc, char** argv) {
  DesktopServices desktop;
  desktop.openDocument = OpenWithDesktop;
  TMainForm form(ClockSeed(), desktop);
  form.Publisher = ScoreServerFromCommandLine(argc, argv, std::cerr);
  const EngineStart start = form.FormCreate();

  engine::SdlOptions options;
  options.video = form.Settings.Display() ? engine::SdlOptions::Video::kWindow
                                          : engine::SdlOptions::Video::kFullScreen;
  std::string error;
  auto backend = engine::CreateSdlBackend(options, &error);
  if (!backend) {
    std::cerr << "tolvenyx: " << error << "\n";
    return 1;
  }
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
  engine::RunHost(form.Handlers());
  WaitForWindowClose(form, engine::CurrentBackend());
  const ProgramEnd end = form.End();
  engine::Uninstall();

  if (end == ProgramEnd::kRestart) {
    StartProgramAgain();
    std::cerr << "tolvenyx: could not start again\n";
    return 1;
  }
  return 0;
}
