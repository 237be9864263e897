// The scenes the shot tool can run: a scene is the engine's frame handlers
// and the object that carries them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/host.h"

namespace shot {

struct Scene {
  engine::FrameHandlers handlers;
  std::shared_ptr<void> owner;  // keeps the handlers' object alive
  // Gives the running game a score; empty in scenes without a game.
  std::function<void(std::int32_t)> setScore;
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
