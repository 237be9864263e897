// Screen: what every screen of the menus answers to. The program shows and
// hides screens, steps the screen of the present game state once a frame,
// and hands it the frame's keys and pointer.
#pragma once

class Screen {
 public:
  virtual ~Screen() = default;

  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Once per frame while its state runs: prints, blinking and fading.
  virtual void Step() = 0;
  // The keys of this frame.
  virtual void Keys() = 0;
  // The pointer moved to, or clicked at, (x, y) in screen units.
  virtual void HoverTest(double x, double y) = 0;
  virtual void ClickTest(double x, double y) = 0;
};
