// The creatures that walk and fly over the menus.
#pragma once

class TMainForm;

// Not built yet: the menu scenery comes with its own work. Until then the
// creatures have no sprites; the shell creates, shows and steps them at
// their places.
class TMenuCreature {
 public:
  explicit TMenuCreature(TMainForm& form) : form_(form) {}
  virtual ~TMenuCreature() = default;
  void Setup() {}
  void Show() {}
  void Hide() {}
  void Step() {}

 protected:
  [[maybe_unused]] TMainForm& form_;
};

class TMenuRaven : public TMenuCreature {
  using TMenuCreature::TMenuCreature;
};
class TMenuCangoroo : public TMenuCreature {
  using TMenuCreature::TMenuCreature;
};
class TMenuMouse : public TMenuCreature {
  using TMenuCreature::TMenuCreature;
};
class TMenuBlue : public TMenuCreature {
  using TMenuCreature::TMenuCreature;
};
class TMenuToothy : public TMenuCreature {
  using TMenuCreature::TMenuCreature;
};
class TMenuMartian : public TMenuCreature {
  using TMenuCreature::TMenuCreature;
};
