// The main menu's eight items: for each a picture of its words and a
// highlight picture laid over it at the same place and scale, which the menu
// fades in while the item is selected.
#pragma once

#include <string>
#include <vector>

#include "art_toolkit/pack_file.h"
#include "lettering.h"

namespace screens {

// Where an item stands on the screen and where the pointer selects it.
struct MenuItemPlace {
  std::string words;
  double centreX, centreY;
  double scaleX, scaleY;
  double left, right, bottom, top;  // the mouse rectangle, screen units
};

// The eight items in menu order.
const std::vector<MenuItemPlace>& MainMenuPlaces();

// Sixteen pictures: item k's picture at 2k - 2 and its highlight at 2k - 1.
std::vector<art::Bytes> MainMenuPictures(const Lettering& lettering);

}  // namespace screens
