// The scenes the shot tool can run: a scene is the engine's frame handlers
// and the object that carries them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/host.h"

namespace shot {

// A scene's own command: carries it out between two frames and returns what
// went wrong, or an empty text.
using SceneCommand = std::function<std::string(const std::vector<std::string>& words)>;

struct Scene {
  engine::FrameHandlers handlers;
  std::shared_ptr<void> owner;  // keeps the handlers' object alive
  std::map<std::string, SceneCommand> commands;
};

using SceneMaker = Scene (*)(std::uint32_t seed);

// A few sprites of different sizes, colours, turns and groups, particles of
// every render mode and text in the game's font: the engine at a glance.
Scene MakeDemoScene(std::uint32_t seed);

// The menus' pictures composed screen by screen with the texts each screen
// prints at its places, for checking that every text sits on its panel.
Scene MakeScreensScene(std::uint32_t seed);

// The game itself, from the handlers its main window object provides.
Scene MakeGameScene(std::uint32_t seed);

// Every scene by name; "game" only once the game program exists.
const std::map<std::string, SceneMaker>& Scenes();

}  // namespace shot
