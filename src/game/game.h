// TGame: the running game. It owns the score, the lives, the level number,
// every object of the level, the hero, the hourglass, the heads-up sprites
// and the pictures the level's objects are made from.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "game/level_phase.h"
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

  // --- the level, as the program, the tests and the tools see it ---
  THero& Hero() { return *hero_; }
  const THero& Hero() const { return *hero_; }
  TSandclock& Sandclock() { return *sandclock_; }
  const std::vector<std::unique_ptr<TPlatform>>& Platforms() const { return platforms_; }
  const std::vector<std::unique_ptr<TEnemy>>& Enemies() const { return enemies_; }
  const std::vector<std::unique_ptr<TBonus>>& Bonuses() const { return bonuses_; }
  const std::vector<std::unique_ptr<TRaven>>& Ravens() const { return ravens_; }
  const std::vector<std::unique_ptr<TBaloon>>& Balloons() const { return balloons_; }
  const std::vector<CloudRecord>& Clouds() const { return clouds_; }
  const std::array<iHandle, 3>& BackgroundSprites() const { return backgroundSprites_; }
  const OneBased<iHandle, 3>& LifeIcons() const { return lifeIcons_; }
  iHandle PanelSprite() const { return panelSprite_; }
  iHandle LevelCompleteSprite() const { return levelCompleteSprite_; }
  iHandle PauseSprite() const { return pauseSprite_; }
  iHandle UfoSprite() const { return ufoSprite_; }
  iHandle OutOfTimeSound() const { return outOfTimeSound_; }
  std::uint8_t ResourcesLoaded() const { return resourcesLoaded_; }

  // The level's phase and its two lasting facts (see game/level_phase.h).
  const LevelProgress& Progress() const { return progress_; }
  LevelPhase Phase() const { return progress_.phase; }
  bool InOpening() const {
    return progress_.phase == LevelPhase::kOpening || progress_.phase == LevelPhase::kWalkOut;
  }
  bool GameOver() const { return progress_.phase == LevelPhase::kGameOver; }
  bool LevelComplete() const { return progress_.complete; }
  bool HeroDown() const { return progress_.heroDown; }
  // The opening's two counts: frames of the UFO's descent left, then of the
  // hero's walk out of it.
  std::int32_t UfoCountdown() const { return ufoCountdown_; }
  void SetUfoCountdown(std::int32_t frames) { ufoCountdown_ = frames; }
  std::int32_t WalkOutCountdown() const { return walkOutCountdown_; }
  void SetWalkOutCountdown(std::int32_t frames) { walkOutCountdown_ = frames; }

  // The level's clocks, in units of level time.
  long double LevelTime() const { return levelTime_; }
  void SetLevelTime(long double time) { levelTime_ = time; }
  long double LevelTimeTotal() const { return levelTimeTotal_; }
  void SetLevelTimeTotal(long double time) { levelTimeTotal_ = time; }
  long double ClockTime() const { return clockTime_; }
  long double TimeOverTime() const { return timeOverTime_; }
  void SetTimeOverTime(long double time) { timeOverTime_ = time; }
  long double LevelDoneTime() const { return levelDoneTime_; }
  void SetLevelDoneTime(long double time) { levelDoneTime_ = time; }
  long double FreezeTime() const { return freezeTime_; }
  void SetFreezeTime(long double time) { freezeTime_ = time; }
  long double ShieldTime() const { return shieldTime_; }
  void SetShieldTime(long double time) { shieldTime_ = time; }

  // --- the level laid out by hand, for tests and the developer switches ---
  // Everything but the hero and the hourglass taken out of the level.
  void RemoveInhabitants();
  void RemoveEnemies();
  void RemoveRavens();
  void RemoveBonus(std::size_t index);
  // Each takes what it is given into the level, last in its list (a bonus
  // first when `first`), and hands it back.
  TPlatform& AddPlatform(std::unique_ptr<TPlatform> platform);
  TEnemy& AddEnemy(std::unique_ptr<TEnemy> enemy);
  TBonus& AddBonus(std::unique_ptr<TBonus> bonus, bool first = false);
  TBaloon& AddBalloon(std::unique_ptr<TBaloon> balloon);
  TRaven& AddRaven(std::unique_ptr<TRaven> raven);
  // A pause panel and a time warning of a test's own, where the level's
  // pictures and sounds were never loaded.
  void SetPauseSprite(iHandle sprite) { pauseSprite_ = sprite; }
  void SetOutOfTimeSound(iHandle sound) { outOfTimeSound_ = sound; }
  // The level counts as complete and its panel's time as run out, whatever
  // it was doing (the UFO may still be landing): the next frame starts the
  // next level, as after the panel. For the benches.
  void EndLevelNow();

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
  // Moves the level on to `next` when play allows it from its phase; any
  // other move is refused and the phase kept.
  bool MoveTo(LevelPhase next);

  void RecreatePanels();
  // The level-complete and pause panels, over the level's sprites.
  void RecreateLevelPanels();

  GameHost& host_;
  MapView map_{*this};
  ServicesView services_{*this};
  LevelPictures pictures_;

  // The level.
  std::unique_ptr<THero> hero_;
  std::unique_ptr<TSandclock> sandclock_;
  std::array<iHandle, 3> backgroundSprites_{};
  iHandle panelSprite_ = 0;
  iHandle levelCompleteSprite_ = 0, pauseSprite_ = 0;
  OneBased<iHandle, 3> lifeIcons_;
  iHandle ufoSprite_ = 0;
  iHandle ufoFlame_ = 0, ufoFlameEmitter_ = 0;
  Vector flameGravity_{0, 3, 8};
  std::uint8_t resourcesLoaded_ = 0;
  std::vector<std::unique_ptr<TPlatform>> platforms_;
  std::vector<std::unique_ptr<TEnemy>> enemies_;
  std::vector<std::unique_ptr<TBonus>> bonuses_;
  std::vector<std::unique_ptr<TRaven>> ravens_;
  std::vector<std::unique_ptr<TBaloon>> balloons_;
  std::vector<CloudRecord> clouds_;
  std::int32_t ufoCountdown_ = 0;
  std::int32_t walkOutCountdown_ = 0;
  // No level runs until the first one starts.
  LevelProgress progress_;
  long double levelTime_ = 0;
  long double clockTime_ = 0;
  long double timeOverTime_ = 0;
  long double levelDoneTime_ = 0;
  long double levelTimeTotal_ = 0;
  long double freezeTime_ = 0;
  long double shieldTime_ = 0;
  std::array<iHandle, 2> cloudTextures_{};
  iHandle levelCompleteSound_ = 0, gameOverSound_ = 0, ufoSound_ = 0, outOfTimeSound_ = 0;

  iHandle levelCompleteTexture_ = 0;
  iHandle pauseTexture_ = 0;
  MaskedInt score_;
  MaskedInt level_;
  MaskedInt lives_;
};
