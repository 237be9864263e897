/*
 * Sets the print colour and prints menu text; PrintText takes no colour of its own, so
 * UseTextColour has to be called before it.
 */
#include "menus/menu_text.h"

namespace {

constexpr float kSelected[4] = {0.65f, 0.2f, 0.6f, 1};
constexpr float kNormal[4] = {1, 0.2f, 0.2f, 1};

}  // namespace

void UseTextColour(bool selected) {
  const float* colour = selected ? kSelected : kNormal;
  iPrintColorSet(colour[0], colour[1], colour[2], colour[3]);
}

void PrintText(iHandle font, const std::string& text, float x, float y, float size) {
  const Vector2 place{x, y};
  const Vector2 scale{size, size};
  iPrint(text.c_str(), &place, &scale, kTextSpacing, font);
}
