/*
 * Parses a sprite model line by line into vertices and a flat index list, giving up at the first
 * malformed line. The first line that is neither blank nor a comment must hold the magic word and
 * version 1. Indices are checked only after the last line, so a triangle may come before its
 * vertices.
 */
#include "engine/model.h"

#include <sstream>

namespace engine {

namespace {
constexpr const char* kModelMagic = "tolvenyx-model";
}

std::optional<Model> ParseModel(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  bool sawMagic = false;
  Model model;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word[0] == '#') continue;
    if (!sawMagic) {
      int version = 0;
      if (word != kModelMagic || !(words >> version) || version != 1) return std::nullopt;
      sawMagic = true;
    } else if (word == "vertex") {
      ModelVertex v;
      if (!(words >> v.x >> v.y >> v.u >> v.v)) return std::nullopt;
      model.vertices.push_back(v);
    } else if (word == "triangle") {
      int a = 0, b = 0, c = 0;
      if (!(words >> a >> b >> c)) return std::nullopt;
      model.triangles.insert(model.triangles.end(), {a, b, c});
    } else {
      return std::nullopt;
    }
  }
  const int count = static_cast<int>(model.vertices.size());
  for (const int index : model.triangles) {
    // With 4 vertices, 0 to 3 pass and 4 fails.
    if (index < 0 || index >= count) return std::nullopt;
  }
  if (!sawMagic || model.triangles.empty()) return std::nullopt;
  return model;
}

}  // namespace engine
