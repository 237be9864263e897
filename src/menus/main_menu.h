// TMainMenu: the main menu.
#pragma once

class TMainForm;

// Not built yet: the main menu come with their own work. Until then the screen
// has no sprites and draws nothing; the shell already calls it at its places.
class TMainMenu {
 public:
  explicit TMainMenu(TMainForm& form) : form_(form) {}
  void Build() {}
  void Show() {}
  void Hide() {}
  // The highlight fade of the selected item, once per frame in the menu.
  void FadeStep() {}

 private:
  [[maybe_unused]] TMainForm& form_;
};
