#include "menus/menu_martian.h"

#include "menus/menu_host.h"

void TMenuMartian::Build() {
  CreateSprite();
  Y = kMartianRow.y;
  NewPass();
}

void TMenuMartian::NewPass() {
  if (Direction == 1) {
    Companion1 = host_.RandomInt(kCompanionKinds);
    Companion2 = -1;
    X = -28 - host_.RandomInt(15) / 10.0L;
  } else {
    Companion1 = host_.RandomInt(kCompanionKinds);
    do {
      Companion2 = host_.RandomInt(kCompanionKinds);
    } while (Companion2 == Companion1);
    X = 23 + host_.RandomInt(15) / 10.0L;
  }
  Y = kMartianRow.y;
  const Vector2 place{static_cast<float>(X), static_cast<float>(Y)};
  iSpriteLocationSet(Sprite, &place);
  StartCompanion(Companion1, kAheadDistance);
  if (Companion2 >= 0) StartCompanion(Companion2, kSecondFollowerDistance);
}

// Walking right the companion leads; walking left the companions follow,
// and both stand to the martian's right.
void TMenuMartian::StartCompanion(std::int32_t companion, long double distance) {
  TMenuWalker& walker = host_.MenuCompanion(companion);
  walker.X = X + distance;
  walker.SetDirection(Direction);
}

void TMenuMartian::Step() {
  Walk();
  if (!PictureDue()) return;
  NextPicture();
  // The turn is looked at only when the picture changes.
  if (Direction == 1 && X > kRightTurn) {
    Turn(0);
  } else if (Direction == 0 && X < kLeftTurn) {
    Turn(1);
  }
}

void TMenuMartian::Turn(std::uint8_t direction) {
  SwapPicture(PictureShown());
  Direction = direction;
  Frame = 1;
  SwapPicture(PictureShown());
  NewPass();
}
