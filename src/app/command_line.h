// The program's command line: what the player may ask of a start.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  enum class Display { kFromSettings, kWindow, kFullScreen };

  bool help = false;
  bool version = false;
  // Overrides the stored display mode for this start only.
  Display display = Display::kFromSettings;
  // The folder to keep settings, scores and the saved level in.
  std::string dataFolder;
  // A recorded game to watch instead of playing.
  std::string replayFile;
  // The options a restart passes on to the next start: everything except the
  // display mode, which the restart itself may have just changed.
  std::vector<std::string> kept;
};

// The parsed command line, or nullopt with `error` set to a message for the
// player.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments,
                                            std::string* error);

// The text --help prints.
std::string CommandLineHelp();
