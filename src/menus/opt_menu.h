// The options screen: display mode, sound, music, country and the boss key,
// edited on a working copy of the settings that "APPLY" keeps and "CANCEL"
// drops.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "menus/screen.h"

class MenuHost;
struct TSettings;

class TOptMenu final : public Screen {
 public:
  explicit TOptMenu(MenuHost& host) : host_(host) {}
  ~TOptMenu() override;
  TOptMenu(const TOptMenu&) = delete;
  TOptMenu& operator=(const TOptMenu&) = delete;

  void Build();
  void Show() override { iSpriteShow(FormSprite); }
  void Hide() override { iSpriteHide(FormSprite); }
  void MoveSelection(bool previous);
  void Step() override;
  void HoverTest(double x, double y) override;
  void ClickTest(double x, double y) override;
  void Keys() override;
  // Keeps the working copy, saves it and leaves for the main menu; a new
  // display mode restarts the program, straight into the main menu. Settings
  // that cannot be saved keep the screen, with a word to the player.
  void Apply();
  // Leaves for the main menu; the working copy is dropped.
  void Cancel();

  // 1 Display, 2 Sound, 3 Music, 4 Country, 5 Bosskey, 6 "APPLY", 7 "CANCEL"
  std::uint8_t Selected = 1;
  iHandle FormSprite = 0;
  long double BlinkTime = 0;
  long double BlinkInterval = 0.5L;
  bool CaretVisible = true;

 private:
  void ChooseKeys();
  void CountryKeys();
  void BossKeyCaptureKeys();
  void Toggle(int row);
  void PressRow(int row);
  void LeaveToMainMenu();
  void PrintChoice(const char* label, float labelX, float y, const char* first, const char* second,
                   bool firstChosen);
  void PrintUnderline(int row, float y);

  MenuHost& host_;
};

// What the boss key shows as: its name, then "+SHIFT", "+ALT" and "+CTRL"
// for each modifier it wants held.
std::string BossKeyText(const TSettings& settings);
