// A running level on the headless engine with a fixed seed, and ways to lay
// out a level of one's own for the hero and the inhabitants.
#pragma once

#include <utility>
#include <vector>

#include "game/game.h"
#include "hero/hero.h"
#include "support/program.h"

namespace testsupport {

class LevelTest : public ProgramTest {
 protected:
  // Starts the program and a level of the given number (state 15 then 2).
  void StartLevel(int level = 1);
  // Plays until the UFO has landed and the hero has walked out.
  void FinishOpening();
  // Replaces the generated level with these platforms (x, y) and nothing
  // else but one diamond far off screen, so that the level goes on.
  void OnlyPlatforms(const std::vector<std::pair<long double, long double>>& places);
  // Puts the hero standing on platform `index`, at x.
  void StandOn(std::size_t index, long double x);
  // Writes a picture, a pack of pictures and a sound for every file the
  // level uses, so that every engine handle the level makes is real.
  void WriteLevelAssets();

  TGame& game() { return form().RunningGame(); }
  THero& hero() { return game().Hero(); }
};

}  // namespace testsupport
