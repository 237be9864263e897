// The sprite model: a small text file describing the quad every sprite is
// drawn on (corner places for scale 1 and their picture coordinates).
//
//   tolvenyx-model 1
//   # comments and blank lines are skipped
//   vertex <x> <y> <u> <v>      one line per corner, x/y in screen units
//   triangle <a> <b> <c>        vertex indices, counted from 0
//
// The game's "data\sprite.x" is the quad from (-0.8, -0.8) to (0.8, 0.8):
// a sprite of scale s covers 1.6 s units.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ModelVertex {
  float x = 0, y = 0;  // screen units at scale (1, 1)
  float u = 0, v = 0;  // 0..1, v down the picture
};

struct Model {
  std::vector<ModelVertex> vertices;
  std::vector<int> triangles;  // three vertex indices each
};

// Reads a model's text; nullopt for text that is not a model.
std::optional<Model> ParseModel(const std::string& text);

}  // namespace engine
