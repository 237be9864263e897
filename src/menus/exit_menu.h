// The yes/no questions: one panel for all of them, the question printed
// over it by game state, " YES" and " NO" below. Whoever asks a question
// gives what its answers do.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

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

  // What the answers to a question do.
  struct Answers {
    std::function<void()> yes;
    std::function<void()> no;
  };

  void Build();
  // The panel anew, hidden (a level start puts it in front of the level).
  void RecreatePanel();
  void Show() override { iSpriteShow(FormSprite); }
  void Hide() override { iSpriteHide(FormSprite); }
  // What the answers to the question now asked do; the program shows the
  // panel as it moves on to the question's state.
  void SetAnswers(Answers answers) { answers_ = std::move(answers); }
  void Toggle();
  void Step() override;
  void HoverTest(double x, double y) override;
  void ClickTest(double x, double y) override;
  void Keys() override;
  // The answers to the question asked.
  void Yes();
  void No();

  std::uint8_t Selected = kYes;
  iHandle FormSprite = 0;

 private:
  // 1 " YES", 2 " NO", 0 neither.
  static int AnswerAt(double x, double y);
  void PrintQuestion();

  MenuHost& host_;
  Answers answers_;
};
