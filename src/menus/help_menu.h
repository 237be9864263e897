// The help screen: seven pictures in a ring, turned with "PREVIOUS" and
// "NEXT", and "BACK" to the main menu.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine.h"
#include "menus/screen.h"

class MenuHost;

class THelpMenu final : public Screen {
 public:
  static constexpr int kPages = 7;

  explicit THelpMenu(MenuHost& host) : host_(host) {}
  ~THelpMenu() override;
  THelpMenu(const THelpMenu&) = delete;
  THelpMenu& operator=(const THelpMenu&) = delete;

  void Build();
  // Shows the screen at its first page.
  void Show() override;
  void Hide() override;
  void MoveSelection(bool previous);
  void TurnPage(bool previous);
  void Back();
  void Step() override;
  void HoverTest(double x, double y) override;
  void ClickTest(double x, double y) override;
  void Keys() override;

  std::uint8_t Selected = 1;  // 1 "PREVIOUS", 2 "NEXT", 3 "BACK"
  std::uint8_t Page = 1;      // 1..7
  iHandle FormSprite = 0;
  std::array<iHandle, kPages> PageSprites{};

 private:
  // The button under (x, y), 0 for none.
  static int ButtonAt(double x, double y);
  void Press(int button);

  MenuHost& host_;
};
