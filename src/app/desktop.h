// The desktop around the game: opening documents and addresses with the
// user's programs, and starting the game's own program again.
#pragma once

#include <chrono>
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

// How long the opener must run, or end well, before the game takes the
// link as opened and steps aside for it.
constexpr std::chrono::milliseconds kOpenerSettle{400};

// Opens `target` (an address, a mail link or a file) with xdg-open. The
// target is one argument of the launched program and never passes through
// a shell. Waits at most `settle`: true when the opener ended well within
// it or is still running then, false when it could not start (not
// installed) or ended with a failure (no program for the target).
bool OpenWithDesktop(const std::string& target, std::chrono::milliseconds settle = kOpenerSettle);

// Replaces this process with a fresh start of the game's program, in the
// same working folder, with `arguments` after the program's name. Returns
// only if that fails.
void StartProgramAgain(const std::vector<std::string>& arguments);
