// A player at random on the headless engine: holds a walking direction for a
// while and taps the other keys now and then (jumping, firing, pausing, the
// menus' Enter and arrows, Escape), the pointer moved and clicked now and
// then. Leaving the program and sending results are always answered no.
//
// A player who stays answers no when asked whether to leave the level, so
// that only the lives lost end its games. A seeker also goes for the
// level's diamonds: it walks toward the nearest
// one and jumps when it is above, so that levels are won now and then. It
// reads where things are from the game, as a player's eyes would, and acts
// on the keys only.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

#include "app/main_form.h"
#include "engine/headless_backend.h"
#include "engine/keys.h"
#include "game/game.h"
#include "game/game_state.h"
#include "hero/hero.h"
#include "level/bonus.h"

namespace testsupport {

class RandomPlayer {
 public:
  struct Ways {
    bool seeker = false;
    bool stays = false;
  };
  RandomPlayer(std::uint32_t seed, Ways ways) : random_(seed), ways_(ways) {}
  explicit RandomPlayer(std::uint32_t seed) : random_(seed) {}

  void Act(engine::HeadlessBackend& backend, TMainForm& form) {
    const std::uint8_t state = form.GameState();
    if (state == gsAskExitGame || state == gsAskSendResult || state == gsSendFailed ||
        (ways_.stays && state == gsAskExitToMenu)) {
      if (Chance(10)) backend.TapKey(keys::kEscape);
      return;
    }
    if (ways_.seeker && state == gsPlaying && Seek(backend, form.RunningGame())) {
      return;
    }
    if (Chance(40)) {
      backend.SetKey(keys::kLeft, false);
      backend.SetKey(keys::kRight, false);
      const int choice = Below(3);
      if (choice == 1) backend.SetKey(keys::kLeft, true);
      if (choice == 2) backend.SetKey(keys::kRight, true);
    }
    if (Chance(25)) backend.TapKey(keys::kUp);
    if (Chance(60)) backend.SetKey(keys::kDown, Chance(2));
    if (Chance(20)) backend.TapKey(keys::kLeftCtrl);
    if (Chance(90)) backend.TapKey(keys::kEnter);
    if (Chance(400)) backend.TapKey(keys::kP);
    if (Chance(900)) backend.TapKey(keys::kEscape);
    if (Chance(150)) backend.TapKey(Chance(2) ? keys::kUp : keys::kDown);
    if (Chance(200)) backend.SetMouse(Uniform(), Uniform());
    if (Chance(500)) backend.ClickMouse();
  }

 private:
  // Walks toward the nearest diamond and jumps for one above; false when
  // the level has none left.
  bool Seek(engine::HeadlessBackend& backend, TGame& game) {
    const THero& hero = game.Hero();
    const TBonus* nearest = nullptr;
    long double best = 1e30L;
    for (const auto& bonus : game.Bonuses()) {
      if (bonus->Kind() != BonusKind::kDiamond) continue;
      const long double distance = std::hypot(bonus->X - hero.X, bonus->Y - hero.Y);
      if (distance < best) {
        best = distance;
        nearest = bonus.get();
      }
    }
    if (nearest == nullptr) return false;
    const long double dx = nearest->X - hero.X;
    const long double dy = nearest->Y - hero.Y;
    backend.SetKey(keys::kDown, false);
    backend.SetKey(keys::kLeft, dx < -0.3L);
    backend.SetKey(keys::kRight, dx > 0.3L);
    if (dy > 0.5L && Chance(8)) backend.TapKey(keys::kUp);
    if (Chance(30)) backend.TapKey(keys::kLeftCtrl);
    return true;
  }

  bool Chance(int oneIn) { return Below(oneIn) == 0; }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  float Uniform() { return std::uniform_real_distribution<float>(0, 1)(random_); }

  std::mt19937 random_;
  Ways ways_{};
};

}  // namespace testsupport
