// The desktop around the game: opening documents and addresses with the
// user's programs, and starting the game's own program again.
#pragma once

#include <string>
#include <vector>

// Opens `target` (an address, a mail link or a file) with xdg-open. The
// target is one argument of the launched program and never passes through
// a shell. Does not wait; failures go unnoticed.
void OpenWithDesktop(const std::string& target);

// Replaces this process with a fresh start of the game's program, in the
// same working folder, with `arguments` after the program's name. Returns
// only if that fails.
void StartProgramAgain(const std::vector<std::string>& arguments);
