// The name entry after a score that beats the table: the player types a
// name and a country, then OK stores the score or CANCEL drops it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "menus/exit_menu.h"
#include "menus/screen.h"

class MenuHost;

class TRecordInputMenu final : public Screen {
 public:
  static constexpr std::size_t kFieldMax = 10;

  explicit TRecordInputMenu(MenuHost& host) : host_(host) {}
  ~TRecordInputMenu() override;
  TRecordInputMenu(const TRecordInputMenu&) = delete;
  TRecordInputMenu& operator=(const TRecordInputMenu&) = delete;

  void Build();
  // The panel anew, hidden (a level start puts it in front of the level).
  void RecreatePanel();
  // Shows the panel over the level.
  void Show() override;
  void Hide() override { iSpriteHide(FormSprite); }
  // The level behind the panel gives way to the menus' scenery.
  void Leave();
  void MoveSelection(bool previous);
  void Step() override;
  void HoverTest(double x, double y) override;
  void ClickTest(double x, double y) override;
  void Keys() override;
  // Types one key into the field being edited.
  void EditKey();
  void Accept();
  void Cancel();
  // "Send The Result To World's Highscores page?": YES sends it (and asks
  // again when it could not), NO shows the table.
  TExitMenu::Answers SendAnswers();

  std::uint8_t Selected = 1;  // 1 name, 2 country, 3 "OK", 4 "CANCEL"
  iHandle FormSprite = 0;
  iHandle FormTexture = 0;
  long double BlinkTime = 0;
  long double BlinkInterval = 0.5L;
  bool CaretVisible = true;
  std::string PlayerCountry;
  std::string PlayerName;

 private:
  void CreatePanel();
  void MoveWithSound(bool previous);
  void PrintField(const std::string& text, float y, int item, std::uint8_t editingState);

  MenuHost& host_;
};
