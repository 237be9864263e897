// The keyboard table: SDL scancodes (key positions) to the game's scan codes
// of keys.h. Both name the place of a key, not its letter, so a player with
// another layout presses the same places the game's keys were chosen for.
#pragma once

namespace engine {

// The game's code for an SDL scancode, or 0 for a key the game has no code for.
int GameKeyFromScancode(int sdlScancode);

}  // namespace engine
