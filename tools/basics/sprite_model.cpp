#include "sprite_model.h"

namespace basics {

// At scale (1, 1) a sprite covers 1.6 by 1.6 screen units around its place;
// the top of the quad shows the top of the picture.
std::string SpriteModelText() {
  return "tolvenyx-model 1\n"
         "# The sprite quad: 1.6 by 1.6 screen units at scale 1, centred on the sprite.\n"
         "vertex -0.8  0.8  0 0\n"
         "vertex  0.8  0.8  1 0\n"
         "vertex  0.8 -0.8  1 1\n"
         "vertex -0.8 -0.8  0 1\n"
         "triangle 0 1 2\n"
         "triangle 0 2 3\n";
}

}  // namespace basics
