/*
 * Prints the record table with three buttons below it and carries out the chosen one. Clicks and
 * the Enter key meet in Press, and ButtonAt finds the button under the pointer for both hovering
 * and clicking. The table belongs to the host and is read again in each Step, so a cleared table
 * shows as soon as this screen is drawn again. Clearing first passes through a question, whose
 * answers call back into this object.
 */
#include "menus/records_menu.h"

#include <cstdio>

#include "engine/keys.h"
#include "menus/exit_menu.h"
#include "menus/form_panel.h"
#include "menus/main_menu.h"
#include "menus/menu_host.h"
#include "menus/menu_text.h"

namespace {

// Button n is found at kButtons[n - 1], so the numbers must follow the order of that array. Zero
// is left free to mean no button.
constexpr int kBack = 1;
constexpr int kClear = 2;
constexpr int kWorldTable = 3;

constexpr float kTableTextSize = 0.5f;
constexpr float kButtonTextSize = 0.4f;
constexpr int kNameWidth = 10;
constexpr char kUndrawable = 0x7f;

struct Button {
  const char* text;
  float x, y;
  double left, bottom, right, top;
};
constexpr Button kButtons[] = {
    {"BACK", -7, -6, -7.1, -6.4, -5.4, -5.6},
    {"Clear High Score", -3.5f, -7, -3.6, -7.4, 3, -6.6},
    {"View World's High Score", -2.5f, -6, -2.7, -6.4, 6.7, -5.6},
};
// The three areas do not overlap, so the order sets only which is tested first, not which is
// found.
constexpr int kHoverOrder[] = {kBack, kWorldTable, kClear};

}  // namespace

// The name "ACE" with a score of 1500 gives seven blanks, "ACE", three blanks and "  1500", 19
// characters in all.
std::string RecordLine(const TRecordTable& table, int entry) {
  std::string name = table.Name(entry);
  for (char& c : name) {
    if (c == '\0') c = kUndrawable;
  }
  // Wide enough for any 32-bit score: at most eleven characters with the sign, and the closing
  // zero.
  char score[16];
  std::snprintf(score, sizeof score, "%6d", table.Score(entry));
  // A name longer than the column gets no padding. Without this test the unsigned subtraction
  // would wrap round to a huge count.
  const std::size_t padding = kNameWidth > static_cast<int>(name.size())
                                  ? static_cast<std::size_t>(kNameWidth) - name.size()
                                  : 0;
  return std::string(padding, ' ') + name + "   " + score;
}

TRecordsMenu::~TRecordsMenu() {
  iSpriteDestroy(FormSprite);
}

void TRecordsMenu::Build() {
  FormSprite = CreatePanelSprite(host_.Camera(), kRecordsPanel, {16, 12}).sprite;
  Selected = kBack;
}

void TRecordsMenu::MoveSelection(bool previous) {
  if (previous) {
    Selected = Selected == kBack ? kWorldTable : Selected - 1;
  } else {
    Selected = Selected == kWorldTable ? kBack : Selected + 1;
  }
  host_.PlayMenuChangeSound(false);
}

void TRecordsMenu::Step() {
  iPrintsHide();
  iPrintColorSet(1, 0, 0, 1);
  // A zero handle means there is no table font, and the menu font stands in.
  const iHandle tableFont = host_.TableFont() != 0 ? host_.TableFont() : host_.MenuFont();
  for (int i = 1; i <= TRecordTable::kEntries; ++i) {
    PrintText(tableFont, RecordLine(host_.RecordTable, i - 1), -5.5f,
              static_cast<float>(6.5 - i * 1.12), kTableTextSize);
  }
  for (int button = kBack; button <= kWorldTable; ++button) {
    const Button& b = kButtons[button - 1];
    UseTextColour(button == Selected);
    PrintText(host_.MenuFont(), b.text, b.x, b.y, kButtonTextSize);
  }
}

int TRecordsMenu::ButtonAt(double x, double y) {
  for (const int button : kHoverOrder) {
    const Button& b = kButtons[button - 1];
    if (b.left < x && x < b.right && b.bottom < y && y < b.top) return button;
  }
  return 0;
}

void TRecordsMenu::HoverTest(double x, double y) {
  const int button = ButtonAt(x, y);
  if (button == 0) return;
  const std::uint8_t before = Selected;
  Selected = static_cast<std::uint8_t>(button);
  if (Selected != before) host_.PlayMenuChangeSound();
}

void TRecordsMenu::ClickTest(double x, double y) {
  // Between the buttons ButtonAt gives 0, which Press ignores.
  Press(ButtonAt(x, y));
}

void TRecordsMenu::Press(int button) {
  switch (button) {
    case kBack:
      Back();
      break;
    case kClear:
      AskClear();
      break;
    case kWorldTable:
      OpenWorldTable();
      break;
    default:
      break;
  }
}

void TRecordsMenu::Keys() {
  // Right steps backwards and Left forwards to suit the layout: "BACK" is at the left and the
  // world table, the last number, at the right of the same row, so Right from "BACK" wraps round
  // to it and Left wraps back.
  if (iKeyClick(keys::kUp) || iKeyClick(keys::kRight)) MoveSelection(true);
  if (iKeyClick(keys::kDown) || iKeyClick(keys::kLeft)) MoveSelection(false);
  if (iKeyClick(keys::kEnter)) Press(Selected);
  if (iKeyClick(keys::kEscape)) Back();
}

void TRecordsMenu::Back() {
  iPrintsHide();
  host_.GoTo(gsMainMenu);
}

// Clearing loses every record, so the question starts on " NO".
void TRecordsMenu::AskClear() {
  iPrintsHide();
  host_.Ask(gsAskClearRecords, ClearAnswers(), TExitMenu::kNo);
}

TExitMenu::Answers TRecordsMenu::ClearAnswers() {
  return {[this] {
            if (ClearRecords()) BackFromQuestion();
          },
          [this] { BackFromQuestion(); }};
}

void TRecordsMenu::BackFromQuestion() {
  iPrintsHide();
  host_.GoTo(gsRecords);
}

// The new table replaces the file whole; one that cannot be written leaves
// the old table, on disk and on screen, and the question up.
bool TRecordsMenu::ClearRecords() {
  // The defaults go into a copy, so the host's table changes only after the save has succeeded.
  TRecordTable cleared = host_.RecordTable;
  cleared.PutDefaults();
  if (!SaveRecords(cleared)) {
    host_.ShowNotice(kRecordsNotSaved);
    return false;
  }
  host_.RecordTable = cleared;
  return true;
}

void TRecordsMenu::OpenWorldTable() {
  host_.OpenLink(LinkKind::kWorldTable);
}
