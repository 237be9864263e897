// The kangaroo that runs with the martian over the menus.
#pragma once

#include "menus/menu_walker.h"

class TMenuCangoroo : public TMenuWalker {
 public:
  explicit TMenuCangoroo(MenuHost& host) : TMenuWalker(host, kCangorooRow) {}
};
