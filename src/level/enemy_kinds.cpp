/*
 * Holds the rows of numbers that set the four enemies apart, and makes an enemy from a kind
 * number. A row's picture function and its counts belong together, because TEnemy reads the sheet
 * straight through from 1, each count once per direction.
 */
#include "level/enemy_kinds.h"

#include "level/level_pictures.h"

namespace {

const PackEntry& CangorooImage(const LevelPictures& pictures, int k) {
  return pictures.CangorooImages[k];
}
const PackEntry& MouseImage(const LevelPictures& pictures, int k) {
  return pictures.MouseImages[k];
}
const PackEntry& BlueImage(const LevelPictures& pictures, int k) {
  return pictures.BlueImages[k];
}
const PackEntry& ToothyImage(const LevelPictures& pictures, int k) {
  return pictures.ToothyImages[k];
}

}  // namespace

// clang-format off
//                           code sheet          ids      walk jump bite shown stun take-off up to  scales: normal take-off bite  landed bitten  drawn above
const EnemyKind kCangorooKind{1, CangorooImage, 1000500, 6,   5,   6,   5,    5,   3,               3.2f,  3.75f,   3.75f, 3.2f,  3.2f,   1.1L};
// Twice 4 + 5 + 5 + 10 makes the 48 pictures of MouseImages; changed counts must still add up to
// the sheet.
const EnemyKind kMouseKind   {2, MouseImage,    1000600, 4,   5,   5,   5,    10,  5,               3.2f,  0,       3.75f, 0,     3.2f,   1.0L};
// The zeros leave this kind at scale 3.2 throughout.
const EnemyKind kBlueKind    {3, BlueImage,     1000700, 5,   5,   6,   6,    7,   3,               3.2f,  0,       0,     0,     0,      0.5L};
const EnemyKind kToothyKind  {4, ToothyImage,   1000800, 4,   5,   5,   5,    6,   5,               2.5f,  3.2f,    3.2f,  2.5f,  2.5f,   1.0L};
// clang-format on

std::unique_ptr<TEnemy> MakeEnemy(int kind, LevelMap& map, LevelServices& services) {
  // These numbers start at 0 but the codes in the rows start at 1, so the two cannot be exchanged.
  switch (kind) {
    case 0:
      return std::make_unique<TCangoroo>(map, services);
    case 1:
      return std::make_unique<TMouse>(map, services);
    case 2:
      return std::make_unique<TBlue>(map, services);
    // Takes 3 and any other number, negative ones included.
    default:
      return std::make_unique<TToothy>(map, services);
  }
}
