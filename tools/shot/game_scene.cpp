// The game as the shot tool runs it: a fresh main window object with a fixed
// seed, in the working folder the tool was started in.
#include "app/main_form.h"
#include "game/game.h"
#include "scenes.h"

namespace shot {

Scene MakeGameScene(std::uint32_t seed) {
  // Links are not opened from screenshots.
  auto form = std::make_shared<TMainForm>(seed, DesktopServices{[](const std::string&) {}});
  form->FormCreate();
  Scene scene;
  scene.handlers = form->Handlers();
  scene.owner = form;
  scene.setScore = [form](std::int32_t score) { form->Game->SetScore(score); };
  return scene;
}

}  // namespace shot
