// The program entry: the main window, the engine run in a window or full
// screen, and the end (close or restart).
#pragma once

#include <string>
#include <vector>

// Runs the game with the program's arguments (the first is the program's
// name). Returns the process's exit status: 2 for a bad command line.
int RunTolvenyx(const std::vector<std::string>& arguments);
