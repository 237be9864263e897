// The high-score screen: the ten best scores and three buttons, "BACK",
// "Clear High Score" and "View World's High Score".
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "menus/exit_menu.h"
#include "menus/screen.h"

class MenuHost;
struct TRecordTable;

class TRecordsMenu final : public Screen {
 public:
  explicit TRecordsMenu(MenuHost& host) : host_(host) {}
  ~TRecordsMenu() override;
  TRecordsMenu(const TRecordsMenu&) = delete;
  TRecordsMenu& operator=(const TRecordsMenu&) = delete;

  void Build();
  void Show() override { iSpriteShow(FormSprite); }
  void Hide() override { iSpriteHide(FormSprite); }
  void MoveSelection(bool previous);
  void Step() override;
  void HoverTest(double x, double y) override;
  void ClickTest(double x, double y) override;
  void Keys() override;
  void Back();
  void AskClear();
  // "Clear The High Scores Table?": YES clears it, and both answers come
  // back to this screen.
  TExitMenu::Answers ClearAnswers();
  void OpenWorldTable();

  std::uint8_t Selected = 1;  // 1 "BACK", 2 "Clear High Score", 3 "View World's High Score"
  iHandle FormSprite = 0;

 private:
  // False when the cleared table could not be saved.
  bool ClearRecords();
  void BackFromQuestion();
  static int ButtonAt(double x, double y);
  void Press(int button);

  MenuHost& host_;
};

// One line of the table: the name right-aligned in 10 characters, three
// blanks, the score right-aligned in 6. A name from the file may hold any
// bytes; a zero byte would end the printed text, so it shows as a byte the
// font draws as its placeholder.
std::string RecordLine(const TRecordTable& table, int entry);
