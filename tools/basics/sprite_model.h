// The quad every sprite is drawn on, as the engine's model text.
#pragma once

#include <string>

namespace basics {

std::string SpriteModelText();

}  // namespace basics
