// A fresh Tolvenyx program on the headless engine, in a temporary working
// folder, with a fixed random seed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "support/headless_world.h"

namespace testsupport {

class ProgramTest : public HeadlessWorldTest {
 protected:
  static constexpr std::uint32_t kSeed = 12345;

  ProgramTest();
  ~ProgramTest() override;

  // Creates the main window and runs the engine's init handler.
  void Start();
  // Runs whole frames of the game.
  void Play(int frames);
  // Runs frames until the opening swirl is over.
  void SkipIntro();

  // Results go to the score server at `host` ("name:port").
  void UseScoreServerAt(const std::string& host);

  TMainForm& form() { return *form_; }
  bool Shown(iHandle sprite) { return world().Sprite(sprite) && world().Sprite(sprite)->shown; }

  std::unique_ptr<TMainForm> form_;
  std::vector<std::string> opened_;  // documents the game asked the desktop to open
  bool openerPresent_ = true;        // whether the desktop has a program to open them
  bool openerWorks_ = true;          // whether that program then opens them
};

}  // namespace testsupport
