// The desktop around the game: opening documents and addresses with the
// user's programs, and starting the game's own program again.
#pragma once

#include <functional>
#include <string>
#include <vector>

// What the program asks of the desktop around it.
struct DesktopServices {
  // Opens a document or address with the desktop's default program; false
  // when that program could not be started.
  std::function<bool(const std::string&)> openDocument;
  // Whether the desktop has a program to open documents at all (assumed
  // when not given).
  std::function<bool()> canOpenDocuments;
};

// Whether xdg-open, the desktop's opener, is an executable on the PATH.
bool DesktopOpenerAvailable();

// Opens `target` (an address, a mail link or a file) with xdg-open. The
// target is one argument of the launched program and never passes through
// a shell. Does not wait for it: true once the opener has started, false
// when it could not be (not installed). What the opener then does with
// the target goes unnoticed.
bool OpenWithDesktop(const std::string& target);

// Replaces this process with a fresh start of the game's program, in the
// same working folder, with `arguments` after the program's name. Returns
// only if that fails.
void StartProgramAgain(const std::vector<std::string>& arguments);
