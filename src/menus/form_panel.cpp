#include "menus/form_panel.h"

#include "kit/texture_pack.h"
#include "menus/menu_host.h"

namespace {

constexpr const char* kFormsPack = "data\\Forms.dat";
// Every panel picture carries this identifier; the engine tells them apart
// by their bytes.
constexpr std::int32_t kPanelTextureId = 1000001;

}  // namespace

PanelSprite CreatePanelSprite(iHandle camera, std::uint16_t entry, Vector2 scale) {
  PanelSprite panel;
  panel.sprite = iSpriteCreate(kSpriteModelFile, camera);
  panel.texture = LoadPackedTexture(kFormsPack, entry, kPanelTextureId);
  iSpriteTextureSwap(panel.sprite, panel.texture);
  const Vector2 centre{0, 0};
  iSpriteScaleSet(panel.sprite, &scale);
  iSpriteLocationSet(panel.sprite, &centre);
  return panel;
}
