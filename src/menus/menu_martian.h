// The martian who leads the menus' parade back and forth along the bottom
// of the screen, with one companion ahead of him to the right and two
// behind him to the left.
#pragma once

#include <cstdint>

#include "menus/menu_walker.h"

class TMenuMartian : public TMenuWalker {
 public:
  explicit TMenuMartian(MenuHost& host) : TMenuWalker(host, kMartianRow) {}

  void Build() override;
  // Starts a walk across the screen in the present direction and picks
  // the companions for it.
  void NewPass();
  void Step() override;

  // 0 kangaroo, 1 mouse, 2 blue, 3 toothy, -1 none.
  std::int32_t Companion1 = -1;
  std::int32_t Companion2 = -1;

  static constexpr int kCompanionKinds = 4;

 private:
  // A pass ends well beyond the edges, so that the followers are off-screen too.
  static constexpr long double kRightTurn = 32;
  static constexpr long double kLeftTurn = -41;
  static constexpr long double kAheadDistance = 5;
  static constexpr long double kSecondFollowerDistance = 8;

  void Turn(std::uint8_t direction);
  void StartCompanion(std::int32_t companion, long double distance);
};
