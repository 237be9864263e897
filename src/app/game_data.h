// The game's own files that must be in place before anything else starts:
// without them the menus or a level cannot be shown, and the player would
// face a black window with no word of what is wrong.
#pragma once

#include <optional>
#include <string>

// A one-line message naming what is missing from the working folder (the
// data folder itself, or one of the files every screen needs), or nullopt
// when everything is there. Reads only; writes nothing.
std::optional<std::string> MissingGameData();
