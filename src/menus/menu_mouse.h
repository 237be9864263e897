// The mouse that runs with the martian over the menus.
#pragma once

#include "menus/menu_walker.h"

class TMenuMouse : public TMenuWalker {
 public:
  explicit TMenuMouse(MenuHost& host) : TMenuWalker(host, kMouseRow) {}
};
