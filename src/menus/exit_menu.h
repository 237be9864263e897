// The yes/no questions: one panel for all of them, the question printed
// over it by game state, " YES" and " NO" below.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "menus/screen.h"

class MenuHost;

class TExitMenu final : public Screen {
 public:
  static constexpr std::uint8_t kYes = 1;
  static constexpr std::uint8_t kNo = 2;

  explicit TExitMenu(MenuHost& host) : host_(host) {}
  ~TExitMenu() override;
  TExitMenu(const TExitMenu&) = delete;
  TExitMenu& operator=(const TExitMenu&) = delete;

  void Build();
  // The panel anew, hidden (a level start puts it in front of the level).
  void RecreatePanel();
  void Show() override { iSpriteShow(FormSprite); }
  void Hide() override { iSpriteHide(FormSprite); }
  void Toggle();
  void Step() override;
  void HoverTest(double x, double y) override;
  void ClickTest(double x, double y) override;
  void Keys() override;
  // The answers to the question of the present game state.
  void Yes();
  void No();

  std::uint8_t Selected = kYes;
  iHandle FormSprite = 0;

 private:
  // 1 " YES", 2 " NO", 0 neither.
  static int AnswerAt(double x, double y);
  void PrintQuestion();
  // False when the cleared table could not be saved.
  bool ClearRecords();
  void BackToRecords();
  void StartSending();

  MenuHost& host_;
};
