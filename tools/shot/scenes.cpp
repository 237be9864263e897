/*
 * Keeps the table from scene names to their makers, built on the first call.
 */
#include "scenes.h"

namespace shot {

const std::map<std::string, SceneMaker>& Scenes() {
  static const std::map<std::string, SceneMaker> scenes = {
      {"demo", &MakeDemoScene},
      {"screens", &MakeScreensScene},
#ifdef TOLVENYX_SHOT_GAME
      {"game", &MakeGameScene},
#endif
  };
  return scenes;
}

}  // namespace shot
