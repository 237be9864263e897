// TRecordsMenu: the high-score table.
#pragma once

class TMainForm;

// Not built yet: the high-score table come with their own work. Until then the screen
// has no sprites and draws nothing; the shell already calls it at its places.
class TRecordsMenu {
 public:
  explicit TRecordsMenu(TMainForm& form) : form_(form) {}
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
