/*
 * Flies the raven across the screen, drops its parcel and turns that into a bonus lying on a
 * platform. Init ends in Launch, which sets up one crossing; Fly advances it a frame at a time and
 * launches the next. ParcelFalling and ParcelDone take the parcel from hanging to falling to
 * landed or lost. The bonus itself stays in the map's list, where its Taken mark tells LoadParcel
 * whether it is still out.
 */
#include "level/raven.h"

#include "engine/host.h"
#include "kit/sprite_calls.h"
#include "level/bonus.h"
#include "level/level_map.h"
#include "level/level_pictures.h"
#include "level/level_services.h"
#include "level/platform.h"
#include "level/rects.h"

namespace {

constexpr std::int32_t kFirstWingId = 1001300;
constexpr std::int32_t kFirstParcelId = 1001350;
constexpr int kWingPictures = 6;
constexpr int kParcelPictures = 7;
constexpr std::uint32_t kPictureMs = 50;
constexpr long double kFlightStep = 0.1L;
constexpr long double kParcelFall = 0.2L;
constexpr long double kParcelHalfBox = 0.2L;
constexpr long double kParcelLost = -14;

// The five kinds the raven may carry, in the order of its draw.
constexpr std::array<BonusKind, 5> kCarried{BonusKind::kSnow, BonusKind::kLifePlus,
                                            BonusKind::kBanana, BonusKind::kPear,
                                            BonusKind::kClock};

// Each caller passes its own tick, so wings and parcel keep separate time.
bool Due(std::uint32_t& lastTick, std::uint32_t ms) {
  const std::uint32_t now = engine::TickCount();
  if (now - lastTick <= ms) return false;
  lastTick = now;
  return true;
}

}  // namespace

TRaven::~TRaven() {
  for (const iHandle picture : FlyFrames.All()) iTextureDestroy(picture);
  for (const iHandle picture : ParcelFrames) iTextureDestroy(picture);
  iSpriteDestroy(Sprite);
  iSpriteDestroy(ParcelSprite);
}

void TRaven::Init() {
  ParcelSprite = services_.NewSprite();
  ScaleSprite(ParcelSprite, 1.6f);
  Sprite = services_.NewSprite();
  ScaleSprite(Sprite, 3.2f);
  iSpritePrioritySet(Sprite, 2);
  iSpritePrioritySet(ParcelSprite, 2);
  for (int d = 0; d <= 1; ++d) {
    for (int j = 1; j <= kWingPictures; ++j) {
      // Direction 0 takes pictures 1 to 6 and direction 1 takes 7 to 12.
      const int k = kWingPictures * d + j;
      FlyFrames(d, j) = services_.Pictures().RavenImages[k].CreateTexture(kFirstWingId + k - 1);
    }
  }
  for (int k = 1; k <= kParcelPictures; ++k) {
    ParcelFrames[k] = services_.Pictures().BankaImages[k].CreateTexture(kFirstParcelId + k - 1);
  }
  Frame = 1;
  Direction = 0;
  iSpriteTextureSwap(Sprite, FlyFrames(0, 1));
  ParcelFrame = 1;
  iSpriteTextureSwap(ParcelSprite, ParcelFrames[1]);
  Launch();
}

void TRaven::ShowWings(int direction, int frame) {
  // The old picture goes through the swap before Direction and Frame change, as they are what
  // names it.
  iSpriteTextureSwap(Sprite, FlyFrames(Direction, Frame));
  Direction = static_cast<std::uint8_t>(direction);
  Frame = frame;
  iSpriteTextureSwap(Sprite, FlyFrames(Direction, Frame));
}

void TRaven::ShowParcel(int frame) {
  iSpriteTextureSwap(ParcelSprite, ParcelFrames[ParcelFrame]);
  ParcelFrame = frame;
  iSpriteTextureSwap(ParcelSprite, ParcelFrames[ParcelFrame]);
}

// The raven starts just outside one side of the screen and ends just outside
// the other. Until the bonus it brought is collected it stays empty and is
// launched again, out of sight, in every frame.
void TRaven::Launch() {
  Empty = 1;
  // Comes first because it sets Direction, which the rest of Launch reads. Adding or reordering a
  // draw here changes what a seed plays from then on.
  ShowWings(services_.RandomInt(2), 1);
  if (Direction == 1) {
    X = -19 - services_.RandomInt(10) / 100.0L;
    EndX = 19 + services_.RandomInt(30) / 100.0L;
  } else {
    X = 19 + services_.RandomInt(10) / 100.0L;
    EndX = -19 - services_.RandomInt(30) / 100.0L;
  }
  // From -16 to 15.99, well inside the start and end points.
  DropX = services_.RandomInt(3200) / 100.0L - 16;
  Y = 8 + services_.RandomInt(20) / 100.0L;
  ShowParcel(1);
  iSpriteShow(Sprite);
  iSpriteShow(ParcelSprite);
  ParcelFalling = 0;
  ParcelDone = 0;
  ParcelX = Direction == 1 ? X - 0.3L : X + 0.3L;
  ParcelY = Y - 0.7L;
  LoadParcel();
  PlaceSprites();
  Delay = Empty == 0 ? 2 + services_.RandomInt(20) / 10.0L : -1.0L;
}

// Leaves Empty at 1 while a bonus still lies out, or when the list has none of the drawn kind.
// BonusIndex is a place in the list, so the list must keep its order during a flight.
void TRaven::LoadParcel() {
  for (const auto& bonus : map_.Bonuses()) {
    if (bonus->Kind() != BonusKind::kDiamond && bonus->Taken == 0) return;
  }
  const BonusKind kind = kCarried[services_.RandomInt(5)];
  for (std::size_t i = 0; i < map_.Bonuses().size(); ++i) {
    if (map_.Bonuses()[i]->Kind() != kind) continue;
    Empty = 0;
    BonusIndex = static_cast<std::int32_t>(i);
    return;
  }
}

void TRaven::PlaceSprites() {
  PlaceSprite(Sprite, X, Y);
  PlaceSprite(ParcelSprite, ParcelX, ParcelY);
}

void TRaven::Fly() {
  if (Due(LastTick, kPictureMs)) ShowWings(Direction, Frame % kWingPictures + 1);
  const long double step = Direction == 1 ? kFlightStep : -kFlightStep;
  X += step;
  // A falling parcel drifts on at half speed, 0.05 across for each 0.2 down.
  ParcelX += ParcelFalling == 0 ? step : step / 2;
  PlaceSprites();
  // The next crossing waits for the parcel: after a late drop the raven flies on beyond EndX until
  // the parcel lands or is lost.
  if (ParcelDone == 1) {
    if (Past(EndX)) Launch();
  } else if (ParcelFalling == 0 && Past(DropX)) {
    ParcelFalling = 1;
  }
  if (ParcelFalling == 1) ParcelFallStep();
}

void TRaven::ParcelFallStep() {
  ParcelY -= kParcelFall;
  PlaceSprites();
  if (Due(ParcelTick, kPictureMs)) ShowParcel(ParcelFrame % kParcelPictures + 1);
  const Rect parcel = BoxAround(ParcelX, ParcelY, kParcelHalfBox, kParcelHalfBox);
  const TPlatform* landing = nullptr;
  for (const auto& platform : map_.Platforms()) {
    if (RectsTouch(parcel, platform->Box())) {
      landing = platform.get();
      break;
    }
  }
  // The parcel goes on falling, hidden, after it lands, so without the ParcelDone test a lower
  // platform could take the bonus over.
  if (landing != nullptr && ParcelDone == 0) {
    ParcelDone = 1;
    iSpriteHide(ParcelSprite);
    TBonus& bonus = *map_.Bonuses()[BonusIndex];
    iSpriteShow(bonus.Sprite);
    bonus.Taken = 0;
    bonus.X = ParcelX;
    bonus.Y = landing->Y + landing->HalfHeight + bonus.HalfHeight + 0.1L;
  }
  // A lost parcel leaves its bonus taken, so the next launch can load one again.
  if (ParcelY < kParcelLost) ParcelDone = 1;
}
