#include "app/input_dispatch.h"

#include "app/main_form.h"
#include "engine/host.h"
#include "engine/keys.h"
#include "game/game.h"
#include "menus/screen.h"

namespace {

// The boss key's modifiers, as a mask.
constexpr int kShiftMask = 1;
constexpr int kAltMask = 2;
constexpr int kCtrlMask = 4;

bool AltHeld() {
  return iKeyDown(keys::kLeftAlt) || iKeyDown(keys::kRightAlt);
}

int HeldModifiers() {
  int held = 0;
  if (AltHeld()) held |= kAltMask;
  if (iKeyDown(keys::kLeftCtrl) || iKeyDown(keys::kRightCtrl)) held |= kCtrlMask;
  if (iKeyDown(keys::kLeftShift) || iKeyDown(keys::kRightShift)) held |= kShiftMask;
  return held;
}

bool PauseKeyClicked() {
  return iKeyClick(keys::kPause) || iKeyClick(keys::kP);
}

}  // namespace

void InputDispatch::Keyboard() {
  const TSettings& settings = form_.Settings;
  const int required = (settings.BossShift() ? kShiftMask : 0) |
                       (settings.BossAlt() ? kAltMask : 0) | (settings.BossCtrl() ? kCtrlMask : 0);
  const int held = HeldModifiers();

  // The boss key works everywhere, and ends the capture of a new one.
  if (iKeyClick(settings.BossKeyCode()) && held == required) {
    if (form_.GameState() != gsOptionsBossKey) form_.BossAction();
    if (form_.GameState() == gsOptionsBossKey) form_.GoTo(gsOptions);
  }
  if (AltHeld() && iKeyDown(keys::kTab) && form_.GameState() != gsOptionsBossKey) {
    form_.BossAction();
  }
  // The display changes only from the menus, never during a game.
  if (AltHeld() && iKeyDown(keys::kEnter) && form_.MenuMode()) {
    form_.DisplaySwitch();
    return;
  }
  StateKeys();
}

void InputDispatch::StateKeys() {
  switch (form_.GameState()) {
    case gsPlaying:
      PlayKeys();
      break;
    case gsPaused:
      PauseKeys();
      break;
    default:
      if (Screen* screen = InputScreen()) screen->Keys();
      break;
  }
}

// Escape and P in one frame: the question opens, and the game is paused
// under it.
void InputDispatch::PlayKeys() {
  if (iKeyClick(keys::kEscape)) form_.AskLeaveLevel();
  if (PauseKeyClicked()) {
    form_.GoTo(gsPaused);
    iSpriteShow(form_.RunningGame().PauseSprite());
  }
}

void InputDispatch::PauseKeys() {
  if (PauseKeyClicked()) {
    form_.GoTo(gsPlaying);
    iSpriteHide(form_.RunningGame().PauseSprite());
  }
  if (iKeyClick(keys::kEscape)) form_.AskLeaveLevel();
}

InputDispatch::Pointer InputDispatch::ReadPointer() {
  Pointer pointer;
  pointer.inWindow = engine::PointerInWindow();
  const bool windowed = form_.Settings.Display();
  ShowCursorOver(!windowed || pointer.inWindow);
  if (windowed && !pointer.inWindow) return pointer;
  pointer.x = 32.0 * iMouseX() - 16;
  pointer.y = 12 - 24.0 * iMouseY();
  const Vector2 place{static_cast<float>(pointer.x), static_cast<float>(pointer.y)};
  iSpriteLocationSet(form_.CursorSprite(), &place);
  return pointer;
}

// A pointer that left the window leaves no frozen cursor behind: the cursor
// sprite turns clear until the pointer comes back. Its colour is the one
// thing nothing else in the game sets, so whether the sprite is shown at
// all stays the screens' own business.
void InputDispatch::ShowCursorOver(bool overWindow) {
  if (overWindow == cursorOverWindow_) return;
  cursorOverWindow_ = overWindow;
  iSpriteColorSet(form_.CursorSprite(), 1, 1, 1, overWindow ? 1 : 0);
}

Screen* InputDispatch::InputScreen() {
  const TMainForm::StateScreen shown = form_.ScreenOf(form_.GameState());
  return shown.takesInput ? shown.screen : nullptr;
}

void InputDispatch::PointerMove() {
  const Pointer pointer = ReadPointer();
  if (!pointer.inWindow) return;
  if (pointer.x != LastPointerX || pointer.y != LastPointerY) {
    if (Screen* screen = InputScreen()) screen->HoverTest(pointer.x, pointer.y);
  }
  LastPointerX = pointer.x;
  LastPointerY = pointer.y;
}

void InputDispatch::Click() {
  const Pointer pointer = ReadPointer();
  if (!iMouseButtonClick(0)) return;
  if (form_.Settings.Display() && !pointer.inWindow) return;
  if (Screen* screen = InputScreen()) screen->ClickTest(pointer.x, pointer.y);
}
