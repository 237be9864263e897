// The main menu: eight picture items over the menu scenery, the selected
// one marked by a highlight that fades in while the others fade out.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine.h"
#include "menus/exit_menu.h"
#include "menus/screen.h"

class MenuHost;

class TMainMenu final : public Screen {
 public:
  static constexpr int kItems = 8;

  explicit TMainMenu(MenuHost& host) : host_(host) {}
  ~TMainMenu() override;
  TMainMenu(const TMainMenu&) = delete;
  TMainMenu& operator=(const TMainMenu&) = delete;

  void Build();
  void Show() override;
  void Hide() override;
  void MoveSelection(bool previous);
  // Once per frame in the menu: the highlights move towards their targets.
  void Step() override;
  void HoverTest(double x, double y) override;
  void ClickTest(double x, double y) override;
  // The menu's keys, once per frame in the menu.
  void Keys() override;
  // Runs the command of the selected item.
  void Activate();

  // The commands of the eight items.
  void StartNewGame();
  void OpenOptions();
  void OpenRecords();
  void OpenHelp();
  void OpenPublisherSite();
  void AskExit();
  void MailFriend();
  void OpenSubscribePage();
  // "Exit The Game?": YES ends the program, NO comes back to this menu.
  TExitMenu::Answers LeaveGameAnswers();

  std::uint8_t Selected = 1;  // 1..8
  std::array<iHandle, kItems> ItemSprites{};
  std::array<iHandle, kItems> HighlightSprites{};
  std::array<double, kItems> HighlightLevel{};

 private:
  // The item whose mouse rectangle holds (x, y), 0 for none.
  static int ItemAt(double x, double y, const std::array<int, kItems>& order);
  void RunCommand(int item);
  // The items and their highlights hidden and shown again, as after the
  // selection moves.
  void HideAndShow();

  MenuHost& host_;
};
