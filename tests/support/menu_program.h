// A fresh program that has reached the main menu, with the menu's sound and
// both songs on disk, and the pointer and keys in screen terms.
#pragma once

#include <string>

#include "support/program.h"

namespace testsupport {

class MenuProgramTest : public ProgramTest {
 protected:
  MenuProgramTest();

  // Starts the program and lets the opening swirl run out.
  void StartAtMenu();
  // Puts the pointer at (x, y) in screen units.
  void PointAt(double x, double y);
  // A click at (x, y) in the next frame, which is played.
  void ClickAt(double x, double y);
  // A key pressed and released before the next frame, which is played.
  void Press(int code);
  // Holds `held` down for a frame, presses `code` in the next, which is
  // played, then lets go of `held`.
  void PressWith(int held, int code);
  // How often the menu's change sound started since the last clear.
  int MenuSounds() const;
  // The song now playing ("1", "2" or "" for none).
  std::string SongPlaying() const;
  // Whether some print of this frame shows exactly `text`.
  bool Printed(const std::string& text);
};

}  // namespace testsupport
