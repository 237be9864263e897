/*
 * Runs the options screen: prints its seven rows, follows keys and pointer, and edits
 * host_.PendingSettings until Apply saves that copy and puts it over Settings. The game state
 * picks the mode: gsOptions chooses among rows, gsOptionsCountry types the country,
 * gsOptionsBossKey waits for a key. Step and Keys both read that state, and GoTo changes it.
 * Hovering sets Selected, which the keys act on, while clicks go by their own areas and leave
 * Selected alone. Keyboard and mouse meet in the same Apply and Cancel.
 */
#include "menus/opt_menu.h"

#include "engine/keys.h"
#include "menus/field_typing.h"
#include "menus/form_panel.h"
#include "menus/key_names.h"
#include "menus/main_menu.h"
#include "menus/menu_host.h"
#include "menus/menu_text.h"

namespace {

// Row numbers index kRowY directly and kRowHover at row - 1, and MoveSelection wraps between the
// first and the last. A new row needs its entry in both tables.
constexpr int kDisplayRow = 1;
constexpr int kSoundRow = 2;
constexpr int kMusicRow = 3;
constexpr int kCountryRow = 4;
constexpr int kBossKeyRow = 5;
constexpr int kApplyRow = 6;
constexpr int kCancelRow = 7;

constexpr float kTextSize = 0.5f;
constexpr float kLeftColumn = -5.5f;
constexpr float kFirstChoiceX = 0;
constexpr float kSlashX = 3;
constexpr float kSecondChoiceX = 4.5f;
constexpr float kBossKeyX = -0.2f;
constexpr float kButtonX = -4;
constexpr const char* kUnderline = "____________________";
constexpr const char* kCaret = "I";
constexpr const char* kCapturing = "...";
// The line each row prints on, top to bottom; index 0 is unused.
constexpr float kRowY[] = {0, 4.5f, 2.5f, 0.5f, -1.4f, -3.2f, -5.5f, -7};

// y grows upwards, and the edges themselves lie outside: x = 5 is not in a row that ends at 5.
struct Rect {
  double left, bottom, right, top;
  bool Holds(double x, double y) const { return left < x && x < right && bottom < y && y < top; }
};

// The pointer selects a row over these, in this order.
constexpr Rect kRowHover[] = {
    {-6, 4, 5, 5},
    {-6, 2, 5, 3},
    {-6, 0, 5, 1},
    {-6, -1.9, 5, -0.9},
    {-6, -3.7, 5, -2.7},
    {-4.5, -6, -1.5, -5},
    {-4.5, -7.5, -0.5, -6.5},
};

enum class ClickEffect {
  kWindowed,
  kFullScreen,
  kSoundOn,
  kSoundOff,
  kMusicOn,
  kMusicOff,
  kTypeCountry,
  kCaptureBossKey,
  kApply,
  kCancel,
};
struct ClickArea {
  Rect rect;
  ClickEffect effect;
};
// Each value of a choice has its own area, and the labels have none: at (-3, 4.5) the pointer
// selects the Display row, but a click there does nothing.
constexpr ClickArea kClickAreas[] = {
    {{-0.5, 4, 1.5, 5}, ClickEffect::kWindowed},
    {{4, 4, 6.5, 5}, ClickEffect::kFullScreen},
    {{-0.5, 2, 1, 3}, ClickEffect::kSoundOn},
    {{4, 2, 6, 3}, ClickEffect::kSoundOff},
    {{-0.5, 0, 1, 1}, ClickEffect::kMusicOn},
    {{4, 0, 6, 1}, ClickEffect::kMusicOff},
    {{-0.5, -1.9, 6.5, -0.9}, ClickEffect::kTypeCountry},
    {{-0.5, -3.7, 6.5, -2.7}, ClickEffect::kCaptureBossKey},
    {{-4.5, -6, -1.5, -5}, ClickEffect::kApply},
    {{-4.5, -7.5, -0.5, -6.5}, ClickEffect::kCancel},
};

// The keys that can become the boss key: digits, letters, the brackets and
// the function keys (with 69 among them, which has no name of its own).
bool CanBeBossKey(int code) {
  return (code >= 2 && code <= 27) || (code >= 30 && code <= 38) || (code >= 44 && code <= 50) ||
         (code >= 59 && code <= 69) || (code >= 87 && code <= 88);
}

bool ShiftHeld() {
  return iKeyDown(keys::kLeftShift) || iKeyDown(keys::kRightShift);
}
bool AltHeld() {
  return iKeyDown(keys::kLeftAlt) || iKeyDown(keys::kRightAlt);
}
bool CtrlHeld() {
  return iKeyDown(keys::kLeftCtrl) || iKeyDown(keys::kRightCtrl);
}

}  // namespace

std::string BossKeyText(const TSettings& settings) {
  const int code = settings.BossKeyCode();
  std::string text = KeyName(code);
  // A key without a name (69, or whatever a settings file holds) shows its
  // number, so the player still sees that some key is set.
  if (text.empty()) text = "KEY " + std::to_string(code);
  // The order is fixed, so key 69 with Shift and Ctrl shows as "KEY 69+SHIFT+CTRL".
  if (settings.BossShift()) text += "+SHIFT";
  if (settings.BossAlt()) text += "+ALT";
  if (settings.BossCtrl()) text += "+CTRL";
  return text;
}

TOptMenu::~TOptMenu() {
  iSpriteDestroy(FormSprite);
}

void TOptMenu::Build() {
  FormSprite = CreatePanelSprite(host_.Camera(), kOptionsPanel, {16, 12}).sprite;
  Selected = kDisplayRow;
  BlinkTime = 0;
  BlinkInterval = 0.5L;
  CaretVisible = true;
}

// The ends join: up from Display (1) lands on CANCEL (7), and down from CANCEL on Display.
void TOptMenu::MoveSelection(bool previous) {
  if (previous) {
    Selected = Selected == kDisplayRow ? kCancelRow : Selected - 1;
  } else {
    Selected = Selected == kCancelRow ? kDisplayRow : Selected + 1;
  }
  host_.PlayMenuChangeSound(false);
}

// Marks the selected row among the first five. In the three choice rows colour already tells which
// value is set, so the line is the sole sign of selection there; APPLY and CANCEL show it by
// colour instead.
void TOptMenu::PrintUnderline(int row, float y) {
  if (Selected != row) return;
  UseTextColour(false);
  PrintText(host_.MenuFont(), kUnderline, kLeftColumn, y, kTextSize);
}

// The selected colour goes to the value in force, whether or not the row is selected. The colour
// holds for what is printed next, so it is set again before each part.
void TOptMenu::PrintChoice(const char* label, float labelX, float y, const char* first,
                           const char* second, bool firstChosen) {
  UseTextColour(false);
  PrintText(host_.MenuFont(), label, labelX, y, kTextSize);
  UseTextColour(firstChosen);
  PrintText(host_.MenuFont(), first, kFirstChoiceX, y, kTextSize);
  UseTextColour(false);
  PrintText(host_.MenuFont(), "/", kSlashX, y, kTextSize);
  UseTextColour(!firstChosen);
  PrintText(host_.MenuFont(), second, kSecondChoiceX, y, kTextSize);
}

void TOptMenu::Step() {
  const TSettings& pending = host_.PendingSettings;
  const iHandle font = host_.MenuFont();
  // Texts are printed anew each frame, so those of the last frame have to go first.
  iPrintsHide();

  PrintUnderline(kDisplayRow, kRowY[kDisplayRow]);
  // A true Display() means windowed, which is why "Win" stands first here and kWindowed sets true
  // in ClickTest.
  PrintChoice("Display: ", kLeftColumn, kRowY[kDisplayRow], "Win", "Full", pending.Display());
  PrintUnderline(kSoundRow, kRowY[kSoundRow]);
  PrintChoice("Sound: ", kLeftColumn, kRowY[kSoundRow], "On", "Off", pending.Sound());
  PrintUnderline(kMusicRow, kRowY[kMusicRow]);
  PrintChoice("Music: ", -5.4f, kRowY[kMusicRow], "On", "Off", pending.Music());

  PrintUnderline(kCountryRow, kRowY[kCountryRow]);
  std::string country = "Country: " + pending.Country();
  // While typing, the line keeps the selected colour even if the pointer has moved Selected to
  // another row. The caret goes onto the local string, so it does not get into the stored country.
  if (host_.GameState() == gsOptionsCountry) {
    UpdateCaret(BlinkTime, BlinkInterval, CaretVisible);
    if (CaretVisible) country += kCaret;
    UseTextColour(true);
  } else {
    UseTextColour(Selected == kCountryRow);
  }
  PrintText(font, country, kLeftColumn, kRowY[kCountryRow], kTextSize);

  PrintUnderline(kBossKeyRow, kRowY[kBossKeyRow]);
  UseTextColour(Selected == kBossKeyRow);
  PrintText(font, "Bosskey: ", kLeftColumn, kRowY[kBossKeyRow], kTextSize);
  const bool capturing = host_.GameState() == gsOptionsBossKey;
  PrintText(font, capturing ? kCapturing : BossKeyText(pending), kBossKeyX, kRowY[kBossKeyRow],
            kTextSize);

  UseTextColour(Selected == kApplyRow);
  PrintText(font, "APPLY", kButtonX, kRowY[kApplyRow], kTextSize);
  UseTextColour(Selected == kCancelRow);
  PrintText(font, "CANCEL", kButtonX, kRowY[kCancelRow], kTextSize);
}

// Off the rows the selection stays where it was. The sound plays on a change alone, so a pointer
// resting on a row is silent.
void TOptMenu::HoverTest(double x, double y) {
  const std::uint8_t before = Selected;
  for (int row = kDisplayRow; row <= kCancelRow; ++row) {
    if (kRowHover[row - 1].Holds(x, y)) {
      Selected = static_cast<std::uint8_t>(row);
      break;
    }
  }
  if (Selected != before) host_.PlayMenuChangeSound();
}

// A click sets the value it points at instead of toggling, so clicking "On" twice leaves sound on.
// Going to gsOptions with it also ends country typing or a boss key capture in progress; a click
// outside the areas leaves either running.
void TOptMenu::ClickTest(double x, double y) {
  TSettings& pending = host_.PendingSettings;
  for (const ClickArea& area : kClickAreas) {
    if (!area.rect.Holds(x, y)) continue;
    switch (area.effect) {
      case ClickEffect::kWindowed:
      case ClickEffect::kFullScreen:
        pending.SetDisplay(area.effect == ClickEffect::kWindowed);
        host_.GoTo(gsOptions);
        break;
      case ClickEffect::kSoundOn:
      case ClickEffect::kSoundOff:
        pending.SetSound(area.effect == ClickEffect::kSoundOn);
        host_.GoTo(gsOptions);
        break;
      case ClickEffect::kMusicOn:
      case ClickEffect::kMusicOff:
        pending.SetMusic(area.effect == ClickEffect::kMusicOn);
        host_.GoTo(gsOptions);
        break;
      case ClickEffect::kTypeCountry:
        host_.GoTo(gsOptionsCountry);
        break;
      case ClickEffect::kCaptureBossKey:
        host_.GoTo(gsOptionsBossKey);
        break;
      case ClickEffect::kApply:
        Apply();
        break;
      case ClickEffect::kCancel:
        Cancel();
        break;
    }
    return;
  }
}

// One mode's keys are handled per call, so the Enter that opens country typing is not also taken
// by CountryKeys in that call.
void TOptMenu::Keys() {
  switch (host_.GameState()) {
    case gsOptions:
      ChooseKeys();
      break;
    case gsOptionsCountry:
      CountryKeys();
      break;
    case gsOptionsBossKey:
      BossKeyCaptureKeys();
      break;
    default:
      break;
  }
}

void TOptMenu::ChooseKeys() {
  if (iKeyClick(keys::kEscape)) {
    Cancel();
    // Returns at once, so no other key of this frame acts on a screen already left.
    return;
  }
  if (iKeyClick(keys::kUp)) MoveSelection(true);
  if (iKeyClick(keys::kDown)) MoveSelection(false);
  // Selected is read after the moves above: Down and Right in one frame on Display switch Sound.
  if (iKeyClick(keys::kLeft) || iKeyClick(keys::kRight)) Toggle(Selected);
  if (iKeyClick(keys::kEnter)) PressRow(Selected);
}

// Changes the working copy alone, so nothing is heard or saved before Apply. Rows without two
// values ignore Left and Right.
void TOptMenu::Toggle(int row) {
  TSettings& pending = host_.PendingSettings;
  switch (row) {
    case kDisplayRow:
      pending.SetDisplay(!pending.Display());
      break;
    case kSoundRow:
      pending.SetSound(!pending.Sound());
      break;
    case kMusicRow:
      pending.SetMusic(!pending.Music());
      break;
    default:
      break;
  }
}

void TOptMenu::PressRow(int row) {
  switch (row) {
    case kCountryRow:
      host_.GoTo(gsOptionsCountry);
      break;
    case kBossKeyRow:
      host_.GoTo(gsOptionsBossKey);
      break;
    case kApplyRow:
      Apply();
      break;
    case kCancelRow:
      Cancel();
      break;
    // On Display, Sound and Music, Enter does the same as Left or Right.
    default:
      Toggle(row);
      break;
  }
}

void TOptMenu::CountryKeys() {
  if (iKeyClick(keys::kEscape)) {
    // Escape leaves the whole options screen, not just the typing, and the other edits go with it.
    Cancel();
    return;
  }
  const int key = FirstClickedKey();
  if (key == keys::kUp || key == keys::kDown) {
    host_.GoTo(gsOptions);
    MoveSelection(true);
    return;
  }
  // The text is written back in every frame of typing, so Enter has nothing left to store and just
  // ends the mode.
  std::string country = host_.PendingSettings.Country();
  TypeKey(key, country, TSettings::kCountryMax);
  host_.PendingSettings.SetCountry(country);
  if (key == keys::kEnter) host_.GoTo(gsOptions);
}

// Escape is no boss key and does not end the capture either: only a key
// that can be one, Up, Down or Enter does.
void TOptMenu::BossKeyCaptureKeys() {
  TSettings& pending = host_.PendingSettings;
  const int key = FirstClickedKey();
  if (CanBeBossKey(key)) {
    pending.SetBossKeyCode(static_cast<std::uint16_t>(key));
    // Modifiers are read in the frame the key is clicked, so they must be held by then. Pressing
    // Shift alone leaves the capture waiting.
    pending.SetBossModifiers(ShiftHeld(), AltHeld(), CtrlHeld());
    host_.GoTo(gsOptions);
  }
  if (iKeyClick(keys::kUp) || iKeyClick(keys::kDown)) {
    host_.GoTo(gsOptions);
    MoveSelection(true);
  }
  // Enter by itself keeps the boss key that was set before.
  if (iKeyClick(keys::kEnter)) host_.GoTo(gsOptions);
}

// What can fail comes first: the restart record, then the settings file. Music and the live
// settings change after both have succeeded, so a failure leaves the player on this screen with
// the old settings in force and the edits still there.
void TOptMenu::Apply() {
  const TSettings& pending = host_.PendingSettings;
  TSettings& settings = host_.Settings;
  // Has to be worked out before Settings is overwritten below, when the two would compare equal.
  const bool displayChanged = pending.Display() != settings.Display();
  // A new display mode needs a restart, and the restart its record: what
  // cannot be written leaves the screen as it is and the settings unchanged.
  // The restarted program comes back at the main menu, where APPLY leads.
  if (displayChanged) {
    const bool recorded = host_.WriteRestartRecord(1, gsMainMenu);
    if (!recorded) {
      host_.ShowNotice(kSettingsNotSaved);
      return;
    }
  }
  if (!SaveSettings(pending)) {
    // No restart follows a failed save, so the record written for it is taken back.
    if (displayChanged) RemoveRestartRecord();
    host_.ShowNotice(kSettingsNotSaved);
    return;
  }
  if (!pending.Music()) {
    host_.StopMusic("1");
  } else if (!settings.Music()) {
    settings.SetMusic(true);
    host_.PlayMusic("1");
  }
  settings = pending;
  if (displayChanged) {
    // The window closes a moment later, not within this call, so the program still moves to the
    // main menu meanwhile.
    host_.Interrupt(kInterruptDisplaySwitch);
    host_.GoTo(gsMainMenu);
  }
  LeaveToMainMenu();
}

// The edits were made in PendingSettings, so leaving without Apply keeps Settings as it was.
void TOptMenu::Cancel() {
  LeaveToMainMenu();
}

void TOptMenu::LeaveToMainMenu() {
  // Takes this screen's last printed texts away, so they do not stay over the main menu.
  iPrintsHide();
  host_.GoTo(gsMainMenu);
}
