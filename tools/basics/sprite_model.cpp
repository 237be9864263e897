#include "sprite_model.h"

namespace basics {

// At scale (1, 1) a sprite covers 1.6 by 1.6 screen units around its place.
std::string SpriteModelText() {
  return "# The sprite quad: 1.6 by 1.6 screen units at scale 1, centred on the sprite.\n"
         "vertices 4\n"
         "-0.8  0.8  0 0\n"
         " 0.8  0.8  1 0\n"
         " 0.8 -0.8  1 1\n"
         "-0.8 -0.8  0 1\n"
         "triangles 2\n"
         "0 1 2\n"
         "0 2 3\n";
}

}  // namespace basics
