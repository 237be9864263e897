// A message box for what the player must read before the game can start: a
// player who starts the game from the desktop's menu sees no terminal.
#pragma once

#include <string>

namespace engine {

// Shows `text` in a box of its own titled "Tolvenyx" and waits until the
// player closes it. Returns false at once when no display can be opened
// (the caller has told standard error anyway).
bool ShowStartupFault(const std::string& text);

}  // namespace engine
