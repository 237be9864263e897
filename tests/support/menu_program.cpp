/*
 * Drives the menus through the headless backend's mouse and keys, and reads back the sounds, song
 * and text that result. The constructor puts the sound files on disk before the program starts.
 * StartAtMenu comes before any input and clears the sound log, so MenuSounds counts from the menu
 * on.
 */
#include "support/menu_program.h"

#include <algorithm>

namespace testsupport {

MenuProgramTest::MenuProgramTest() {
  folder_.Write("sound/mainmenuchg.WAV", "RIFF menu tick");
  folder_.Write("sound/1.xm", "Extended Module: menus");
  folder_.Write("sound/2.xm", "Extended Module: levels");
}

void MenuProgramTest::StartAtMenu() {
  Start();
  SkipIntro();
  backend().ClearSoundsStarted();
}

void MenuProgramTest::PointAt(double x, double y) {
  // Turns screen units, x from -16 to 16 and y from 12 at the top to -12, into fractions from the
  // top left: (0, 0) becomes 0.5, 0.5.
  backend().SetMouse(static_cast<float>((x + 16) / 32), static_cast<float>((12 - y) / 24));
}

void MenuProgramTest::ClickAt(double x, double y) {
  PointAt(x, y);
  backend().ClickMouse();
  Play(1);
}

void MenuProgramTest::Press(int code) {
  backend().TapKey(code);
  Play(1);
}

void MenuProgramTest::PressWith(int held, int code) {
  backend().SetKey(held, true);
  Play(1);
  backend().TapKey(code);
  Play(1);
  // No frame is played after the release, so the program can notice it only in the next one.
  backend().SetKey(held, false);
}

int MenuProgramTest::MenuSounds() const {
  const auto& started = backend_->soundsStarted();
  return static_cast<int>(std::count_if(started.begin(), started.end(), [](const auto& s) {
    return s.path == "sound\\mainmenuchg.WAV";
  }));
}

std::string MenuProgramTest::SongPlaying() const {
  const iHandle song = backend_->songPlaying();
  // Handle 0 means no song, and is caught before at() would look it up.
  if (song == 0) return "";
  const std::string& path = backend_->songs().at(song);
  if (path.ends_with("1.xm")) return "1";
  if (path.ends_with("2.xm")) return "2";
  return path;
}

bool MenuProgramTest::Printed(const std::string& text) {
  const auto& prints = world().prints();
  return std::any_of(prints.begin(), prints.end(), [&](const auto& p) { return p.text == text; });
}

}  // namespace testsupport
