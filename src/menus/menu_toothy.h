// The toothy that runs with the martian over the menus.
#pragma once

#include "menus/menu_walker.h"

class TMenuToothy : public TMenuWalker {
 public:
  explicit TMenuToothy(MenuHost& host) : TMenuWalker(host, kToothyRow) {}
};
