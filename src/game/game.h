// TGame: the running game. It owns the score, the lives, the level number,
// every object of the level, the hero, the hourglass, the heads-up sprites
// and the pictures the level's objects are made from.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "game/masked_int.h"
#include "kit/one_based.h"
#include "kit/pack_entry.h"
#include "level/level_map.h"
#include "level/level_pictures.h"
#include "level/level_services.h"

class GameHost;
class THero;
class TSandclock;
class TPlatform;
class TEnemy;
class TBonus;
class TRaven;
class TBaloon;
struct SavedLevel;

// A cloud drifting across the top of the level.
struct CloudRecord {
  std::uint8_t Direction = 0;  // 0 toward smaller x, 1 toward larger x
  long double Speed = 0;       // units per frame
  iHandle Sprite = 0;
};

class TGame {
 public:
  explicit TGame(GameHost& host);
  ~TGame();
  TGame(const TGame&) = delete;
  TGame& operator=(const TGame&) = delete;

  // --- score, level and lives, kept masked in memory ---
  std::int32_t Score() const { return score_.Get(); }
  // A negative score is refused: the score keeps its value.
  void SetScore(std::int32_t score);
  // Points won; the score stops at the largest the files can hold.
  void AddPoints(std::int32_t points);
  std::int32_t Level() const { return level_.Get(); }
  void SetLevel(std::int32_t level) { level_.Set(level); }
  std::int32_t Lives() const { return lives_.Get(); }
  void SetLives(std::int32_t lives) { lives_.Set(lives); }

  // --- a game and its levels ---
  void LoadResources();
  // Gets the level's own pictures (backgrounds, platforms, heads-up, panels)
  // ready ahead, while the menus show, so that the first level starts
  // sooner; LoadResources finds them made.
  void PrepareResources();
  // The running level across a restart of the program: written to the five
  // files in data/ (false when one cannot be written), and read back into a
  // game that holds no level yet (false when there is no level to resume).
  bool SaveGame() const;
  bool LoadGame();
  SavedLevel SavedState() const;
  void RestoreState(const SavedLevel& saved);
  void NewGame();
  void BuildLevel();
  void ClearLevel();
  void StartLevel();
  void Update();
  void PlaceAll();

  // --- the level's sprites ---
  void ShowLevelSprites();
  void HideLevelSprites();
  void LevelPriorityPlay();
  void LevelPriorityDialog();
  // Hides the three life icons and shows as many as there are lives.
  void ShowLifeIcons();
  // The game-over picture is up: the window's Timer6 leads on to the end.
  void StartGameOverTimer();
  // The hero lost a life (a bite or a fall): the lives and their icons, or
  // the end of the game. True while lives remain and the hero comes back.
  bool HeroLostLife();

  // --- collecting, for the hero ---
  // Collects the first uncollected bonus the hero touches; true for a diamond.
  bool CollectBonus();
  // Catches the first balloon the hero touches.
  void CollectBalloons();

  // --- what the level's inhabitants see of the game ---
  LevelMap& Map() { return map_; }
  LevelServices& Services() { return services_; }
  const LevelPictures& Pictures() const { return pictures_; }

  // A new hidden sprite on the sprite model, seen through the camera.
  iHandle NewSprite();
  bool SoundOn() const;
  bool BalloonLevel() const { return Level() % 5 == 0; }
  // The picture of a bonus kind (1 diamond to 6 pear) for its collection ring.
  iHandle BonusTexture(std::int32_t kind) const;

  // --- the level ---
  std::unique_ptr<THero> Hero;
  std::unique_ptr<TSandclock> Sandclock;
  std::array<iHandle, 3> BackgroundSprites{};
  iHandle PanelSprite = 0;
  iHandle LevelCompleteSprite = 0, PauseSprite = 0;
  OneBased<iHandle, 3> LifeIcons;
  iHandle UfoSprite = 0;
  iHandle UfoFlame = 0, UfoFlameEmitter = 0;
  Vector FlameGravity{0, 3, 8};
  std::uint8_t ResourcesLoaded = 0;
  std::vector<std::unique_ptr<TPlatform>> Platforms;
  std::vector<std::unique_ptr<TEnemy>> Enemies;
  std::vector<std::unique_ptr<TBonus>> Bonuses;
  std::vector<std::unique_ptr<TRaven>> Ravens;
  std::vector<std::unique_ptr<TBaloon>> Balloons;
  std::vector<CloudRecord> Clouds;
  std::int32_t UfoCountdown = 0;
  std::int32_t WalkOutCountdown = 0;
  std::uint8_t HeroShown = 0, IntroRunning = 0, HeroLost = 0, TimeOver = 0, LevelDone = 0,
               GameOver = 1;
  long double LevelTime = 0;
  long double ClockTime = 0;
  long double TimeOverTime = 0;
  long double LevelDoneTime = 0;
  long double LevelTimeTotal = 0;
  long double FreezeTime = 0;
  long double ShieldTime = 0;
  std::array<iHandle, 2> CloudTextures{};
  iHandle LevelCompleteSound = 0, GameOverSound = 0, UfoSound = 0, OutOfTimeSound = 0;

 private:
  // The game as the level's inhabitants see it: what the level is made of,
  // and what it lends them.
  class MapView final : public LevelMap {
   public:
    explicit MapView(TGame& game) : game_(game) {}
    const std::vector<std::unique_ptr<TPlatform>>& Platforms() const override;
    const std::vector<std::unique_ptr<TEnemy>>& Enemies() const override;
    const std::vector<std::unique_ptr<TBonus>>& Bonuses() const override;
    long double HeroX() const override;
    long double HeroY() const override;
    Rect HeroBox() const override;
    bool HeroWithinBite() const override;
    void BiteHero(int value) override;
    long double TimeLeft() const override;
    long double TimeTotal() const override;
    bool HeroShielded() const override;
    void ShieldHero(long double time) override;
    bool CollectBonus() override;
    void CollectBalloons() override;
    bool HeroLostLife() override;

   private:
    TGame& game_;
  };
  class ServicesView final : public LevelServices {
   public:
    explicit ServicesView(TGame& game) : game_(game) {}
    iHandle NewSprite() override;
    bool SoundOn() const override;
    int RandomInt(int n) override;
    const LevelPictures& Pictures() const override;
    iHandle TimeWarningSound() const override;

   private:
    TGame& game_;
  };

  // Level building.
  void BuildClouds();
  void BuildStartArea();
  void BuildColumns();
  void BuildDiamonds();
  void BuildWaitingBonuses();
  void BuildEnemies();
  void BuildBalloons();
  // x on a platform, for a diamond or an enemy: drawn like this for both.
  long double PointOnPlatform(const TPlatform& platform);
  void ResetHeroPose();

  // The frame's parts.
  void OpeningSequence();
  bool TimeOverStep();
  // One life fewer, whoever lost it; the last one ends the game. True while
  // lives remain.
  bool TakeLife();
  bool LevelCompleteStep();
  void LifeLostStep();
  void PlayStep();
  void CompletionTest();
  void EnemySteps();
  void RavenSteps();
  void CloudSteps();
  void EmitterSteps();
  void UfoDescentStep();
  // The UFO where its descent has brought it, and behind the level once the
  // opening is over.
  void PlaceUfo();

  void RecreatePanels();
  // The level-complete and pause panels, over the level's sprites.
  void RecreateLevelPanels();

  GameHost& host_;
  MapView map_{*this};
  ServicesView services_{*this};
  LevelPictures pictures_;
  iHandle levelCompleteTexture_ = 0;
  iHandle pauseTexture_ = 0;
  MaskedInt score_;
  MaskedInt level_;
  MaskedInt lives_;
};
