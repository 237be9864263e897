// TGame: the running game.
#pragma once

#include <cstdint>

#include "engine/engine.h"

class TMainForm;

// Not built yet: the running game (levels, hero, inhabitants) comes with its
// own work. Until then no level is ever built: the shell's calls find an
// empty game whose last game is over.
class TGame {
 public:
  explicit TGame(TMainForm& form) : form_(form) {}

  std::int32_t Level() const { return 0; }
  std::int32_t Score() const { return score_; }
  void SetScore(std::int32_t score) {
    if (score >= 0) score_ = score;
  }
  void NewGame() { score_ = 0; }
  void LoadResources() { ResourcesLoaded = 1; }
  void LoadSavedGame() {}
  void StartLevel() {}
  void Update() {}
  void ShowLevelSprites() {}
  void HideLevelSprites() {}
  void LevelPriorityPlay() {}
  void LevelPriorityDialog() {}

  std::uint8_t ResourcesLoaded = 0;
  std::uint8_t GameOver = 1;
  iHandle PauseSprite = 0;

 private:
  [[maybe_unused]] TMainForm& form_;
  std::int32_t score_ = 0;
};
