// TOptMenu: the options screen.
#pragma once

class TMainForm;

// Not built yet: the options screen come with their own work. Until then the screen
// has no sprites and draws nothing; the shell already calls it at its places.
class TOptMenu {
 public:
  explicit TOptMenu(TMainForm& form) : form_(form) {}
  void Build() {}
  void Show() {}
  void Hide() {}
  void DrawStep() {}
  void Keys() {}
  void HoverTest(double, double) {}
  void ClickTest(double, double) {}

 private:
  [[maybe_unused]] TMainForm& form_;
};
