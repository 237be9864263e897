// The game as the shot tool runs it: a fresh main window object with a fixed
// seed, in the working folder the tool was started in.
#include <iostream>

#include "app/main_form.h"
#include "game_switches.h"
#include "scenes.h"

namespace shot {

Scene MakeGameScene(std::uint32_t seed) {
  // Links are not opened from screenshots.
  DesktopServices desktop;
  desktop.openDocument = [](const std::string&) { return false; };
  auto form = std::make_shared<TMainForm>(seed, desktop);
  // Records go where the game would send them (TOLVENYX_SCORE_SERVER), so
  // that a shot can show a sending against a server of the tester's.
  form->UseScoreServer(ScoreServerFromCommandLine(0, nullptr, std::cerr));
  form->FormCreate();
  Scene scene;
  scene.handlers = form->Handlers();
  scene.commands = GameSwitches(*form);
  scene.owner = form;
  return scene;
}

}  // namespace shot
