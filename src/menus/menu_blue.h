// The blue that runs with the martian over the menus.
#pragma once

#include "menus/menu_walker.h"

class TMenuBlue : public TMenuWalker {
 public:
  explicit TMenuBlue(MenuHost& host) : TMenuWalker(host, kBlueRow) {}
};
