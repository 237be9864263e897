/*
 * Runs the form that gives a new high score its name and country. Two values steer it: the host's
 * game state tells which text field takes typed keys, and Selected tells which item is
 * highlighted. Step redraws the form from both, while Keys and the pointer tests change them. OK
 * ends in Accept, which enters the score into a copy of the record table, saves it and goes on to
 * the question about sending; CANCEL goes straight back to the menus.
 */
#include "menus/record_input_menu.h"

#include <algorithm>

#include "engine/keys.h"
#include "game/game.h"
#include "menus/exit_menu.h"
#include "menus/field_typing.h"
#include "menus/form_panel.h"
#include "menus/main_menu.h"
#include "menus/menu_host.h"
#include "menus/menu_text.h"
#include "menus/records_menu.h"

namespace {

// MoveSelection steps through these by adding or subtracting one, so they must stay consecutive,
// with the name first and CANCEL last.
constexpr int kNameField = 1;
constexpr int kCountryField = 2;
constexpr int kOk = 3;
constexpr int kCancel = 4;

constexpr float kTextSize = 0.4f;
constexpr float kLineSize = 0.6f;
constexpr const char* kUnderline = "_________________";
constexpr const char* kCaret = "I";
// A name of n letters printed from x = -0.25 n sits in the middle.
constexpr float kHalfLetter = 0.25f;

struct Rect {
  double left, bottom, right, top;
  // The comparisons are strict, so a point exactly on an edge is outside.
  bool Holds(double x, double y) const { return left < x && x < right && bottom < y && y < top; }
};
// The hover areas reach further left than the click areas: a pointer at (-3, 0.5) is inside
// kNameHover but outside kNameClick. The two buttons use one area for both.
constexpr Rect kNameHover{-4, 0.2, 2.5, 0.8};
constexpr Rect kCountryHover{-4, -3.9, 2.5, -2.3};
constexpr Rect kNameClick{-2, 0.2, 2.5, 0.8};
constexpr Rect kCountryClick{-3.5, -3.9, 2.5, -2.3};
constexpr Rect kOkButton{-3.8, -6, -2.2, -5};
constexpr Rect kCancelButton{1, -6, 5, -5};

// OK and CANCEL have no state of their own; both share gsNameEntry, in which no field takes typed
// keys.
std::uint8_t EditingState(int selected) {
  if (selected == kNameField) return gsNameEntryName;
  if (selected == kCountryField) return gsNameEntryCountry;
  return gsNameEntry;
}

}  // namespace

TRecordInputMenu::~TRecordInputMenu() {
  iSpriteDestroy(FormSprite);
}

// Overwrites both handles without freeing what they held, so an existing panel has to be destroyed
// first, as RecreatePanel does.
void TRecordInputMenu::CreatePanel() {
  const PanelSprite panel = CreatePanelSprite(host_.Camera(), kRecordsPanel, {12, 12});
  FormSprite = panel.sprite;
  FormTexture = panel.texture;
}

void TRecordInputMenu::Build() {
  CreatePanel();
  // A restart in the country field comes back to it.
  Selected = host_.GameState() == gsNameEntryCountry ? kCountryField : kNameField;
  BlinkTime = 0;
  BlinkInterval = 0.5L;
  CaretVisible = true;
}

// The old panel's picture goes with it, or every level would leave one behind.
void TRecordInputMenu::RecreatePanel() {
  iSpriteDestroy(FormSprite);
  iTextureDestroy(FormTexture);
  CreatePanel();
}

void TRecordInputMenu::Show() {
  iSpriteShow(FormSprite);
  host_.LevelPriorityDialog();
}

void TRecordInputMenu::Leave() {
  host_.HideLevelSprites();
  host_.ShowMenuScenery(true);
}

// The four items form a ring: back from the name leads to CANCEL, and on from CANCEL leads to the
// name. The game state follows each move, so stepping onto a field starts editing it and stepping
// onto a button ends the editing.
void TRecordInputMenu::MoveSelection(bool previous) {
  if (previous) {
    Selected = Selected == kNameField ? kCancel : Selected - 1;
  } else {
    Selected = Selected == kCancel ? kNameField : Selected + 1;
  }
  host_.GoTo(EditingState(Selected));
}

void TRecordInputMenu::MoveWithSound(bool previous) {
  MoveSelection(previous);
  host_.PlayMenuChangeSound();
}

void TRecordInputMenu::PrintField(const std::string& text, float y, int item,
                                  std::uint8_t editingState) {
  // Eight letters start at x = -2 and ten at -2.5. The caret is left out of the count, so the text
  // does not shift as the caret blinks.
  const float x = -static_cast<float>(text.size()) * kHalfLetter;
  // The two fields are printed with different editing states, so the blink timer advances at most
  // once a frame, for the field being edited.
  if (host_.GameState() == editingState) {
    UpdateCaret(BlinkTime, BlinkInterval, CaretVisible);
    UseTextColour(true);
    PrintText(host_.MenuFont(), CaretVisible ? text + kCaret : text, x, y, kTextSize);
  } else {
    UseTextColour(Selected == item);
    PrintText(host_.MenuFont(), text, x, y, kTextSize);
  }
}

void TRecordInputMenu::Step() {
  iPrintsHide();
  UseTextColour(false);
  PrintText(host_.MenuFont(), "Your score is " + std::to_string(host_.GameScore()), -4, 4,
            kTextSize);
  PrintText(host_.MenuFont(), "Please enter your name:", -5.5f, 1.5f, kTextSize);
  PrintText(host_.MenuFont(), kUnderline, -5.7f, 0.5f, kLineSize);
  PrintField(PlayerName, 0.5f, kNameField, gsNameEntryName);

  // PrintField may have left the highlight colour on, so the plain one is set again before the
  // next label.
  UseTextColour(false);
  PrintText(host_.MenuFont(), "Your country:", -3, -1.5f, kTextSize);
  PrintText(host_.MenuFont(), kUnderline, -5.7f, -2.5f, kLineSize);
  PrintField(PlayerCountry, -2.5f, kCountryField, gsNameEntryCountry);

  UseTextColour(Selected == kOk);
  PrintText(host_.MenuFont(), "OK", -3.5f, -5.5f, kTextSize);
  UseTextColour(Selected == kCancel);
  PrintText(host_.MenuFont(), "CANCEL", 1, -5.5f, kTextSize);
}

void TRecordInputMenu::HoverTest(double x, double y) {
  // Comparing with the old selection keeps the sound to real changes; a pointer resting on an item
  // stays silent. Outside all the areas the selection stays as it was.
  const std::uint8_t before = Selected;
  if (kNameHover.Holds(x, y)) {
    Selected = kNameField;
    host_.GoTo(gsNameEntryName);
  } else if (kCountryHover.Holds(x, y)) {
    Selected = kCountryField;
    host_.GoTo(gsNameEntryCountry);
  } else if (kOkButton.Holds(x, y)) {
    // Unlike the fields, the buttons leave the game state alone, so a field being edited goes on
    // taking keys while the pointer rests on OK or CANCEL.
    Selected = kOk;
  } else if (kCancelButton.Holds(x, y)) {
    Selected = kCancel;
  }
  if (Selected != before) host_.PlayMenuChangeSound();
}

void TRecordInputMenu::ClickTest(double x, double y) {
  if (kNameClick.Holds(x, y)) {
    host_.GoTo(gsNameEntryName);
  } else if (kCountryClick.Holds(x, y)) {
    host_.GoTo(gsNameEntryCountry);
  } else if (kOkButton.Holds(x, y)) {
    Accept();
  } else if (kCancelButton.Holds(x, y)) {
    Cancel();
  }
}

// Works in two modes. In gsNameEntry the keys move between the items and Enter acts on the
// selected one; in the editing states Up, Down and Escape work the same way, and the other keys
// are left to EditKey.
void TRecordInputMenu::Keys() {
  if (host_.GameState() == gsNameEntry) {
    // OK and CANCEL stand side by side, so Left and Right move only between these two.
    if (iKeyClick(keys::kLeft) && Selected == kCancel) MoveWithSound(true);
    if (iKeyClick(keys::kRight) && Selected == kOk) MoveWithSound(false);
    if (iKeyClick(keys::kEscape)) {
      Cancel();
      // Returning here keeps a further key of the same frame from acting on a form that was just
      // cancelled.
      return;
    }
    if (iKeyClick(keys::kUp)) MoveWithSound(true);
    if (iKeyClick(keys::kDown)) MoveWithSound(false);
    if (iKeyClick(keys::kEnter)) {
      switch (Selected) {
        case kNameField:
          host_.GoTo(gsNameEntryName);
          break;
        case kCountryField:
          host_.GoTo(gsNameEntryCountry);
          break;
        case kOk:
          Accept();
          break;
        default:
          Cancel();
          break;
      }
    }
    return;
  }
  if (iKeyClick(keys::kUp)) MoveWithSound(true);
  if (iKeyClick(keys::kDown)) MoveWithSound(false);
  if (iKeyClick(keys::kEscape)) {
    Cancel();
    return;
  }
  // The state is read afresh because Up or Down above may have changed it: Down from the country
  // field selects OK and asks for gsNameEntry, where nothing is typed.
  if (host_.GameState() == gsNameEntryName || host_.GameState() == gsNameEntryCountry) EditKey();
}

void TRecordInputMenu::EditKey() {
  std::string& field = host_.GameState() == gsNameEntryName ? PlayerName : PlayerCountry;
  const int key = FirstClickedKey();
  TypeKey(key, field, kFieldMax);
  // Enter ends the editing but does not move Selected. If the field is still selected, the next
  // Enter is handled in Keys and opens it again.
  if (key == keys::kEnter) host_.GoTo(gsNameEntry);
}

void TRecordInputMenu::Accept() {
  // All changes go into a copy, so a failed save leaves the host's table as it was and a second
  // try does not insert the entry twice.
  TRecordTable table = host_.RecordTable;
  const int position = host_.RecordPosition;
  // A position from a damaged saved game enters nothing.
  const bool valid = position >= 1 && position <= TRecordTable::kEntries;
  if (valid) {
    // Makes room by moving the lower entries down one place, and the last one drops out. Running
    // from the bottom up copies each entry before it is overwritten. Positions count from 1 and
    // the bytes from 0: with ten entries and position 9, only i = 10 runs, copying index 8 to
    // index 9, and the new record then goes into index 8.
    for (int i = TRecordTable::kEntries; i > position; --i) {
      std::copy_n(table.bytes.begin() + (i - 2) * TRecordTable::kEntrySize,
                  TRecordTable::kEntrySize,
                  table.bytes.begin() + (i - 1) * TRecordTable::kEntrySize);
    }
    table.SetName(position - 1, PlayerName);
    table.SetScore(position - 1, host_.GameScore());
    // The entry stays open while the table cannot be kept: the player may
    // try again, or cancel.
    if (!SaveRecords(table)) {
      host_.ShowNotice(kRecordsNotSaved);
      return;
    }
    host_.RecordTable = table;
    host_.RecordEntered(position);
  }
  // Reached with an invalid position too: the table then stays untouched, but the country is still
  // kept and the question still asked.
  host_.Settings.SetCountry(PlayerCountry);
  host_.Ask(gsAskSendResult, SendAnswers());
  Leave();
}

TExitMenu::Answers TRecordInputMenu::SendAnswers() {
  // Both answers hold a bare pointer to this menu, so it must live for as long as the question can
  // be answered.
  return {[this] { host_.StartScoreSubmission(); },
          [this] {
            host_.BackToMenus();
            host_.PlayMusic("1");
            host_.GoTo(gsRecords);
          }};
}

// Stores neither the score nor the country.
void TRecordInputMenu::Cancel() {
  host_.BackToMenus();
  host_.PlayMusic("1");
}
