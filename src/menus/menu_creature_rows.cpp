/*
 * Loads a creature's pictures from its pack, counting from 0 there but from 1 in the ids.
 */
#include "menus/menu_creature_rows.h"

#include "kit/texture_pack.h"

std::vector<iHandle> LoadCreaturePictures(const CreatureRow& row) {
  std::vector<iHandle> pictures;
  // Both directions load in one run: the mouse's 4 frames make 8 pictures, ids 1000670 to 1000677.
  for (int k = 1; k <= 2 * row.frames; ++k) {
    pictures.push_back(
        LoadPackedTexture(row.pack, static_cast<std::uint16_t>(k - 1), row.idBase + k));
  }
  return pictures;
}
