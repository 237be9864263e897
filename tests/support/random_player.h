// A player at random on the headless engine: holds a walking direction for a
// while and taps the other keys now and then (jumping, firing, pausing, the
// menus' Enter and arrows, Escape), the pointer moved and clicked now and
// then. Leaving the program and sending results are always answered no.
//
// A player who stays answers no when asked whether to leave the level, so
// that only the lives lost end its games. A seeker also goes for the
// level's diamonds: it learns which jumps and walks off an edge take the
// hero from platform to platform, takes the shortest way to a platform with
// a diamond still there and walks over it, and fires now and then, more
// often at an enemy ahead. It reads where things are from the game, as a
// player's eyes would, and acts on the keys only.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "app/main_form.h"
#include "engine/headless_backend.h"
#include "engine/keys.h"
#include "game/game.h"
#include "game/game_state.h"
#include "hero/hero.h"
#include "level/bonus.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/platform.h"
#include "support/platform_routes.h"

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
  // Goes for the diamonds: walks to a diamond on the platform he stands on,
  // or takes the first move of the shortest way to a platform with one.
  // False when the level has no diamond to go for.
  bool Seek(engine::HeadlessBackend& backend, TGame& game) {
    const THero& hero = game.Hero();
    KnowLevel(game);
    FireAhead(backend, game);
    std::vector<int> goals;
    bool hiding = false;
    for (const auto& bonus : game.Bonuses()) {
      if (bonus->Kind() != BonusKind::kDiamond) continue;
      if (bonus->Taken) {
        hiding = hiding || !static_cast<const TDiamond&>(*bonus).Collected();
        continue;
      }
      const int platform = PlatformOf(*bonus);
      if (platform != HeroMoves::kNowhere) goals.push_back(platform);
    }
    if (goals.empty() && !hiding) return false;
    backend.SetKey(keys::kDown, false);
    if (hero.InAir() || hero.Crouching()) {
      Hold(backend, move_ && move_->Steering(!hero.Falling(), hero.JumpCounter) ? move_->steer
                                                                                : Arrow::kNone);
      return true;
    }
    const int here = routes_->Moves().Footing(hero.X, hero.Y);
    if (!hero.Idle() || here == HeroMoves::kNowhere || goals.empty()) {
      // Landing, picking up, dying, or waiting for a kicked diamond.
      Hold(backend, Arrow::kNone);
      return true;
    }
    if (std::find(goals.begin(), goals.end(), here) != goals.end()) {
      WalkToDiamond(backend, game, here);
      return true;
    }
    const int counter = hero.JumpCounter;
    const std::optional<PlatformRoutes::Way> way = routes_->Nearest(here, goals, counter);
    const std::optional<HeroMove> move =
        way ? Closest(routes_->StepsFrom(here, counter), way->next, hero.X) : Wander(here, counter);
    if (!move) return false;
    move_ = move;
    Go(backend, hero, *move);
    return true;
  }

  // The level's platforms, learnt anew when they change.
  void KnowLevel(const TGame& game) {
    std::vector<PlatformShape> shapes;
    for (const auto& p : game.Platforms()) {
      shapes.push_back({p->X, p->Y, p->HalfWidth, p->HalfHeight});
    }
    const bool same =
        routes_ && std::equal(shapes.begin(), shapes.end(), routes_->Moves().Platforms().begin(),
                              routes_->Moves().Platforms().end(),
                              [](const PlatformShape& a, const PlatformShape& b) {
                                return a.x == b.x && a.y == b.y;
                              });
    if (same) return;
    routes_.emplace(HeroMoves(shapes, game.Hero().HalfWidth, game.Hero().HalfHeight));
    move_.reset();
  }

  // The platform a bonus sits on.
  int PlatformOf(const TBonus& bonus) const {
    const auto& platforms = routes_->Moves().Platforms();
    for (std::size_t i = 0; i < platforms.size(); ++i) {
      const PlatformShape& p = platforms[i];
      const long double above = bonus.Y - bonus.HalfHeight - (p.y + p.halfHeight);
      if (std::fabs(bonus.X - p.x) <= p.halfWidth && above > -0.5L && above < 0.5L) {
        return static_cast<int>(i);
      }
    }
    return HeroMoves::kNowhere;
  }

  // Of the moves to `to`, the surest; of those, the nearest to walk to.
  static std::optional<HeroMove> Closest(const std::vector<RouteStep>& steps, int to,
                                         long double heroX) {
    const RouteStep* best = nullptr;
    long double bestWalk = 0;
    for (const RouteStep& step : steps) {
      if (step.to != to) continue;
      const long double walk = step.move.walkOff ? 3 : std::fabs(step.move.fromX - heroX);
      if (best == nullptr || step.margin > best->margin ||
          (step.margin == best->margin && walk < bestWalk)) {
        best = &step;
        bestWalk = walk;
      }
    }
    if (best == nullptr) return std::nullopt;
    return best->move;
  }

  // No diamond can be reached from here: some other platform, at random.
  std::optional<HeroMove> Wander(int here, int counter) {
    const std::vector<RouteStep>& steps = routes_->StepsFrom(here, counter);
    if (steps.empty()) return std::nullopt;
    if (!wander_ || wanderFrom_ != here) {
      wander_ = steps[Below(static_cast<int>(steps.size()))].move;
      wanderFrom_ = here;
    }
    return wander_;
  }

  // Walks to the move's spot and jumps, or walks off its edge.
  void Go(engine::HeadlessBackend& backend, const THero& hero, const HeroMove& move) {
    if (move.walkOff) {
      Hold(backend, move.walk);
      return;
    }
    const long double dx = move.fromX - hero.X;
    if (std::fabs(dx) > kSpotReach) {
      Hold(backend, dx < 0 ? Arrow::kLeft : Arrow::kRight);
      return;
    }
    Hold(backend, Arrow::kNone);
    backend.TapKey(keys::kUp);
    wander_.reset();
  }

  void WalkToDiamond(engine::HeadlessBackend& backend, const TGame& game, int here) {
    const TBonus* nearest = nullptr;
    for (const auto& bonus : game.Bonuses()) {
      if (bonus->Kind() != BonusKind::kDiamond || bonus->Taken || PlatformOf(*bonus) != here) {
        continue;
      }
      if (nearest == nullptr ||
          std::fabs(bonus->X - game.Hero().X) < std::fabs(nearest->X - game.Hero().X)) {
        nearest = bonus.get();
      }
    }
    const long double dx = nearest == nullptr ? 0 : nearest->X - game.Hero().X;
    Hold(backend, dx < -kSpotReach ? Arrow::kLeft : dx > kSpotReach ? Arrow::kRight : Arrow::kNone);
  }

  // A missile now and then at an enemy ahead on the hero's own level.
  void FireAhead(engine::HeadlessBackend& backend, const TGame& game) {
    const THero& hero = game.Hero();
    for (const auto& enemy : game.Enemies()) {
      if (enemy->KnockedOut() || enemy->Stunned()) continue;
      const long double dx = enemy->X - hero.X;
      const bool ahead = hero.Direction == 1 ? dx > 0 : dx < 0;
      if (ahead && std::fabs(dx) < kFiringRange && std::fabs(enemy->Y - hero.Y) < 2) {
        if (Chance(4)) backend.TapKey(keys::kLeftCtrl);
        return;
      }
    }
    if (Chance(60)) backend.TapKey(keys::kLeftCtrl);
  }

  static void Hold(engine::HeadlessBackend& backend, Arrow arrow) {
    backend.SetKey(keys::kLeft, arrow == Arrow::kLeft);
    backend.SetKey(keys::kRight, arrow == Arrow::kRight);
  }

  // A walking hero stops within half a frame's walk of a spot.
  static constexpr long double kSpotReach = 0.06L;
  static constexpr long double kFiringRange = 8;

  bool Chance(int oneIn) { return Below(oneIn) == 0; }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  float Uniform() { return std::uniform_real_distribution<float>(0, 1)(random_); }

  std::mt19937 random_;
  Ways ways_{};
  std::optional<PlatformRoutes> routes_;
  std::optional<HeroMove> move_;
  std::optional<HeroMove> wander_;
  int wanderFrom_ = HeroMoves::kNowhere;
};

}  // namespace testsupport
