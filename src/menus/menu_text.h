// The screens print their texts anew every frame, in the menu font, with
// the selected item in its own colour.
#pragma once

#include <string>

#include "engine/engine.h"

constexpr float kTextSpacing = 0.1f;

// The colour of a button or field: selected or not.
void UseTextColour(bool selected);
// Prints `text` with its left end at (x, y), at `size` both ways.
void PrintText(iHandle font, const std::string& text, float x, float y, float size);
