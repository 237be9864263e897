// The sprite model's text, parsed, and a sprite drawn on it as in play.
#include "engine/model.h"

#include "engine/engine.h"
#include "engine/host.h"
#include "scratch.h"

namespace {
// A small picture to draw on the model: a 1 x 1 PNG.
constexpr std::uint8_t kDot[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x56, 0xc7,
    0x2f, 0x0d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto model = engine::ParseModel(text);
  if (model) {
    fuzzing::Require(!model->triangles.empty() && model->triangles.size() % 3 == 0, "triangles");
    for (const int index : model->triangles) {
      fuzzing::Require(index >= 0 && index < static_cast<int>(model->vertices.size()), "index");
    }
  }
  // Models are kept by name for the whole run: a fresh engine each time.
  fuzzing::InstallOffscreenEngine();
  fuzzing::WriteScratchFile("data/sprite.x", data, size);
  const iHandle sprite = iSpriteCreate("data\\sprite.x", 0);
  fuzzing::Require((sprite != 0) == model.has_value(), "a sprite on every model, none without");
  if (sprite != 0) {
    iSpriteTextureSwap(sprite, iTextureCreateFromMemory(kDot, sizeof kDot, 0));
    const Vector2 scale{3, 2};
    iSpriteScaleSet(sprite, &scale);
    iSpriteShow(sprite);
    engine::CurrentBackend().Present(engine::CurrentWorld());
  }
  engine::Uninstall();
  return 0;
}
