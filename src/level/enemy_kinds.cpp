#include "level/enemy_kinds.h"

#include "game/game.h"

namespace {

const PackEntry& CangorooImage(const TGame& game, int k) {
  return game.CangorooImages[k];
}
const PackEntry& MouseImage(const TGame& game, int k) {
  return game.MouseImages[k];
}
const PackEntry& BlueImage(const TGame& game, int k) {
  return game.BlueImages[k];
}
const PackEntry& ToothyImage(const TGame& game, int k) {
  return game.ToothyImages[k];
}

}  // namespace

// clang-format off
//                           code sheet          ids      walk jump bite shown stun take-off up to  scales: normal take-off bite  landed bitten  drawn above
const EnemyKind kCangorooKind{1, CangorooImage, 1000500, 6,   5,   6,   5,    5,   3,               3.2f,  3.75f,   3.75f, 3.2f,  3.2f,   1.1L};
const EnemyKind kMouseKind   {2, MouseImage,    1000600, 4,   5,   5,   5,    10,  5,               3.2f,  0,       3.75f, 0,     3.2f,   1.0L};
const EnemyKind kBlueKind    {3, BlueImage,     1000700, 5,   5,   6,   6,    7,   3,               3.2f,  0,       0,     0,     0,      0.5L};
const EnemyKind kToothyKind  {4, ToothyImage,   1000800, 4,   5,   5,   5,    6,   5,               2.5f,  3.2f,    3.2f,  2.5f,  2.5f,   1.0L};
// clang-format on

std::unique_ptr<TEnemy> MakeEnemy(int kind, TGame& game) {
  switch (kind) {
    case 0:
      return std::make_unique<TCangoroo>(game);
    case 1:
      return std::make_unique<TMouse>(game);
    case 2:
      return std::make_unique<TBlue>(game);
    default:
      return std::make_unique<TToothy>(game);
  }
}
