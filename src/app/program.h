// The program entry: the main window, the engine run in a window or full
// screen, and the end (close or restart).
#pragma once

// Returns the process's exit status.
int RunTolvenyx();
