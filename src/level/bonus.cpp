/*
 * Shared life of a bonus: its sprite, pictures and sound are made in CreateResources and freed in
 * the destructor. Update then places the sprite and cycles the pictures, with PictureDue setting
 * the pace and ShowPicture making the change.
 */
#include "level/bonus.h"

#include "engine/host.h"
#include "kit/sprite_calls.h"
#include "level/level_pictures.h"
#include "level/level_services.h"

TBonus::~TBonus() {
  iSoundDestroy(Sound);
  iSpriteDestroy(Sprite);
  // Frames holds just the textures made for this bonus; a kind with one plain texture leaves it
  // empty, and the shared texture is not destroyed here.
  for (const iHandle picture : Frames) iTextureDestroy(picture);
}

void TBonus::CreateResources() {
  Sprite = services_.NewSprite();
  ScaleSprite(Sprite, look_.scale);
  if (look_.pictures > 0) {
    for (int k = 1; k <= look_.pictures; ++k) {
      Frames.push_back(
          look_.image(services_.Pictures(), k).CreateTexture(look_.firstTextureId + k - 1));
    }
    Frame = look_.firstPictureChoices > 1 ? services_.RandomInt(look_.firstPictureChoices) + 1 : 1;
    iSpriteTextureSwap(Sprite, Frames[Frame - 1]);
  } else {
    iSpriteTextureSet(Sprite, services_.Pictures().*look_.texture);
  }
  iSpritePrioritySet(Sprite, 2);
  HalfHeight = HalfWidth = look_.halfBox;
  Taken = 0;
  Sound = iSoundCreate(look_.soundFile, 0);
}

void TBonus::MakeRing(iHandle texture) {
  ring_.Init(texture);
  ring_.Start(100, 100);
  ring_.Hide();
}

// Snow, life-plus, clock and fruit: placed, and stepping through their
// pictures if they have several.
void TBonus::Update() {
  PlaceAbove(look_.spriteAbove);
  // Wraps from the last picture to the first: with 4 pictures, 3 gives 4 and 4 gives 4 % 4 + 1 =
  // 1.
  if (look_.pictures > 1 && PictureDue(look_.pictureMs)) ShowPicture(Frame % look_.pictures + 1);
}

void TBonus::ShowPicture(int number) {
  // Swapping the shown picture takes it away, so Frame must still name it here.
  iSpriteTextureSwap(Sprite, Frames[Frame - 1]);
  Frame = number;
  iSpriteTextureSwap(Sprite, Frames[Frame - 1]);
}

bool TBonus::PictureDue(std::uint32_t ms) {
  const std::uint32_t now = engine::TickCount();
  // Unsigned subtraction stays right when the tick count wraps: from 4294967290 to 10 is 16 ms.
  if (now - LastTick <= ms) return false;
  LastTick = now;
  return true;
}

void TBonus::PlaceAbove(long double above) {
  PlaceSprite(Sprite, X, Y + above);
}
