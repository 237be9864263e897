// Input is polled once per frame and handed to the screen of the present
// game state: first the keys, then a moved pointer, then a click.
#pragma once

class TMainForm;
class Screen;

class InputDispatch {
 public:
  explicit InputDispatch(TMainForm& form) : form_(form) {}

  void Keyboard();
  void PointerMove();
  void Click();

  // The last pointer position the hover tests looked at, in screen units.
  long double LastPointerX = 0;
  long double LastPointerY = 0;

 private:
  // The screen that answers keys and the pointer in the present state, if
  // any.
  Screen* InputScreen();
  struct Pointer {
    bool inWindow = false;
    double x = 0;
    double y = 0;
  };
  // The pointer in screen units; the cursor sprite follows it while it is
  // over the window (anywhere, in full screen).
  Pointer ReadPointer();
  void ShowCursorOver(bool overWindow);
  void StateKeys();
  void PlayKeys();
  void PauseKeys();

  TMainForm& form_;
  bool cursorOverWindow_ = true;
};
