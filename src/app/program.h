// The program entry: the main window, the engine run in a window or full
// screen, and the end (close or restart).
#pragma once

// Returns the process's exit status. The arguments may name another score
// server ("--score-server ADDRESS"); others are ignored.
int RunTolvenyx(int argc, char** argv);
