// The shot tool's script: a small text of input and shots, one command a line.
//
//   # a comment
//   seed 42            the game's random seed (first line it matters on)
//   down Right         hold a key (a name below or a scan code 1..255)
//   up Right           let it go
//   tap Enter          press and release between two frames
//   pointer 0.5 0.25   move the pointer (0..1 across, 0..1 down)
//   click              click mouse button 0 (or: click 1)
//   close              the window's close button
//   frames 30          run 30 frames
//   shot menu.png      draw the frame as it stands and save it (headless:
//                      print what it shows)
//   sleep 2000         wait so long in wall-clock time (for the game's own
//                      threads, such as the score submission)
//   score 750          any other word is a command of the scene, with its
//                      words after it (the game scene's are in game_switches.h)
//
// Input takes effect in the next frame that runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shot {

struct Step {
  enum class Kind {
    kKeyDown,
    kKeyUp,
    kKeyTap,
    kPointer,
    kClick,
    kClose,
    kFrames,
    kShot,
    kSleep,
    kScene
  };
  Kind kind = Kind::kFrames;
  int number = 0;  // key code, button, frame count or milliseconds
  float x = 0, y = 0;
  std::string name;                // shot file, or the scene's command
  std::vector<std::string> words;  // what follows a scene's command
};

struct Script {
  std::uint32_t seed = 1;
  std::vector<Step> steps;
};

// The script, or nullopt with "line N: what is wrong" in `error`.
std::optional<Script> ParseScript(const std::string& text, std::string* error);

// A key's scan code from its name ("Enter", "Left", "LeftCtrl", "F12", "A",
// "7") or from its number; 0 for anything else.
int KeyCodeByName(const std::string& name);

}  // namespace shot
