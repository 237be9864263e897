// The running level written across a restart of the program, and read back
// by the restarted program before it resumes.
#include "game/saved_game.h"

#include "game/game.h"
#include "game/game_host.h"
#include "game/saved_level.h"
#include "hero/hero.h"
#include "kit/sprite_calls.h"
#include "level/bonus.h"
#include "level/bonus_kinds.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/enemy_kinds.h"
#include "level/platform.h"
#include "level/raven.h"

namespace {

// BonusTexture has the same cases and the same fallback to the pear, and the two must stay in
// step: RestoreState takes the bonus from here and its ring's picture from there.
std::unique_ptr<TBonus> MakeBonus(std::int32_t kind, LevelServices& services) {
  switch (static_cast<BonusKind>(kind)) {
    case BonusKind::kDiamond:
      return std::make_unique<TDiamond>(services);
    case BonusKind::kSnow:
      return std::make_unique<TSnow>(services);
    case BonusKind::kLifePlus:
      return std::make_unique<TLifePlus>(services);
    case BonusKind::kClock:
      return std::make_unique<TClock>(services);
    case BonusKind::kBanana:
      return std::make_unique<TBanana>(services);
    default:
      return std::make_unique<TPear>(services);
  }
}

}  // namespace

// Writes all seven flags whatever the state, so nothing is left over from an earlier use of the
// record. Falling over and getting up share Stunned and differ only in StunForward; walking has no
// flag of its own.
void WriteEnemyState(EnemyState state, SavedEnemyRecord& record) {
  using enum EnemyState;
  record.KnockedOut = state == kKnockedOut;
  record.Stunned = state == kFallingOver || state == kGettingUp;
  record.InFlight = state == kInFlight;
  record.TakingOff = state == kTakingOff;
  record.Landing = state == kLanding;
  record.Biting = state == kBiting;
  // Between falling over and getting up again the stun plays backward.
  record.StunForward = state != kKnockedOut && state != kGettingUp;
}

EnemyState ReadEnemyState(const SavedEnemyRecord& record) {
  using enum EnemyState;
  if (record.KnockedOut) return kKnockedOut;
  if (record.TakingOff) return kTakingOff;
  if (record.Landing) return kLanding;
  if (record.InFlight) return kInFlight;
  if (record.Biting) return kBiting;
  // Getting up, for example, was written as Stunned 1 and StunForward 0, and so comes back as
  // getting up.
  if (record.Stunned) return record.StunForward ? kFallingOver : kGettingUp;
  return kWalking;
}

// A standing hero sets no pose flag at all: standing is known by the absence of the others.
// Walking while dying, for example, has the pose walking, which differs from the state, so both
// Walking and Dying are set and ReadHeroState returns the same state.
void WriteHeroState(HeroState state, SavedHeroRecord& record) {
  using enum HeroState;
  const HeroState pose = PoseOf(state);
  record.Walking = pose == kWalking;
  record.Falling = pose == kFalling;
  record.Rising = pose == kRising;
  record.Dying = pose != state;
  record.Spare = 0;
  record.Crouching = pose == kCrouching;
  record.Landing = pose == kLanding;
  record.PickingUp = pose == kPickingUp;
}

HeroState ReadHeroState(const SavedHeroRecord& record) {
  using enum HeroState;
  // Falling and rising are not looked at here, as no dying state matches them: a record with Dying
  // and Falling alone gives dying while standing.
  if (record.Dying) {
    if (record.Crouching) return kDyingCrouching;
    if (record.Landing) return kDyingLanding;
    if (record.PickingUp) return kDyingPickingUp;
    if (record.Walking) return kDyingWalking;
    return kDyingStanding;
  }
  if (record.Falling) return kFalling;
  if (record.Rising) return kRising;
  if (record.Crouching) return kCrouching;
  if (record.Landing) return kLanding;
  if (record.PickingUp) return kPickingUp;
  if (record.Walking) return kWalking;
  return kStanding;
}

// Playing sets none of the four phase flags, so ReadLevelProgress arrives at it when it finds none
// of the others. A new phase needs a flag of its own here, or it would be read back as playing.
void WriteLevelProgress(const LevelProgress& progress, SavedGameRecord& record) {
  using enum LevelPhase;
  record.IntroRunning = progress.phase == kOpening || progress.phase == kWalkOut;
  record.HeroShown = progress.phase == kWalkOut;
  record.TimeOver = progress.phase == kTimeOver;
  record.GameOver = progress.phase == kGameOver;
  record.HeroLost = progress.heroDown;
  record.LevelDone = progress.complete;
}

LevelProgress ReadLevelProgress(const SavedGameRecord& record) {
  using enum LevelPhase;
  LevelProgress progress;
  if (record.GameOver) {
    progress.phase = kGameOver;
  } else if (record.IntroRunning) {
    // HeroShown counts only while the intro runs; without IntroRunning it changes nothing.
    progress.phase = record.HeroShown ? kWalkOut : kOpening;
  } else if (record.TimeOver) {
    progress.phase = kTimeOver;
  } else {
    progress.phase = kPlaying;
  }
  // Any byte but 0 counts as set, not just the 1 that WriteLevelProgress stores.
  progress.heroDown = record.HeroLost != 0;
  progress.complete = record.LevelDone != 0;
  return progress;
}

// Gives RestoreState the picture for a bonus's ring by the saved kind; a kind added to MakeBonus
// needs its case here too, or its ring would get the pear's picture.
iHandle TGame::BonusTexture(std::int32_t kind) const {
  switch (static_cast<BonusKind>(kind)) {
    case BonusKind::kDiamond:
      return pictures_.DiamondTexture;
    case BonusKind::kSnow:
      return pictures_.SnowTexture;
    case BonusKind::kLifePlus:
      return pictures_.LifePlusTexture;
    case BonusKind::kClock:
      return pictures_.ClockTexture;
    case BonusKind::kBanana:
      return pictures_.BananaTexture;
    default:
      return pictures_.PearTexture;
  }
}

// Copies the level into plain records and changes nothing in the game. Clouds, ravens and balloons
// are left out, since RestoreState builds them again. The lists are written in their present
// order, which the enemies' PlatformIndex relies on.
SavedLevel TGame::SavedState() const {
  SavedLevel saved;
  SavedGameRecord& game = saved.game;
  game.Level = Level();
  game.Score = Score();
  game.RecordPosition = host_.RecordPosition;
  game.Lives = Lives();
  game.PlayerName = host_.PlayerName();
  // The saved file has room for three places, so a fourth background sprite would need a new
  // record layout.
  for (std::size_t k = 0; k < backgroundSprites_.size(); ++k) {
    Vector2 place{0, 0};
    iSpriteLocation(backgroundSprites_[k], &place);
    game.BackgroundPlaces[k] = {place.x, place.y};
  }
  game.UfoCountdown = ufoCountdown_;
  game.WalkOutCountdown = walkOutCountdown_;
  WriteLevelProgress(progress_, game);
  game.TimeOverTime = timeOverTime_;
  game.LevelDoneTime = levelDoneTime_;
  game.LevelTime = levelTime_;
  game.LevelTimeTotal = levelTimeTotal_;
  game.FreezeTime = freezeTime_;

  const THero& h = *hero_;
  SavedHeroRecord& hero = saved.hero;
  hero.X = h.X;
  hero.Y = h.Y;
  hero.HalfHeight = h.HalfHeight;
  hero.HalfWidth = h.HalfWidth;
  hero.Direction = h.Direction;
  hero.Frame = h.Frame;
  hero.JumpCounter = h.JumpCounter;
  WriteHeroState(h.State(), hero);
  hero.SpareValue = h.SpareValue;
  hero.LandOffset = h.LandOffset;

  for (const auto& p : platforms_) {
    // Filled by position, so the order must be that of the record's members. Half height comes
    // before half width, and a swap of the two would still compile.
    saved.platforms.push_back(
        {p->X, p->Y, p->HalfHeight, p->HalfWidth, p->Spare, p->Mark, p->Number, p->Extra});
  }
  for (const auto& b : bonuses_) {
    // Taken bonuses are written too, with their flag, and come back as taken.
    saved.bonuses.push_back(
        {static_cast<std::int32_t>(b->Kind()), b->X, b->Y, b->HalfHeight, b->HalfWidth, b->Taken});
  }
  for (const auto& e : enemies_) {
    SavedEnemyRecord& enemy = saved.enemies.emplace_back();
    enemy.Kind = e->Kind().code;
    enemy.X = e->X;
    enemy.Y = e->Y;
    WriteEnemyState(e->State(), enemy);
    enemy.Spare = e->Spare;
    enemy.Frame = e->Frame;
    enemy.Direction = e->Direction;
    // The enemy counts its path points from 1 and the record from 0: Path[1] goes to the record's
    // Path[0], and the last point to kPathPoints - 1. RestoreState shifts them back.
    for (int n = 1; n <= TEnemy::kPathPoints; ++n) {
      enemy.Path[n - 1] = {e->Path[n].X, e->Path[n].Y};
    }
    enemy.PathIndex = e->PathIndex;
    enemy.PlatformIndex = e->PlatformIndex;
  }
  return saved;
}

bool TGame::SaveGame() const {
  return WriteSavedLevel(SavedState());
}

// ReadSavedLevel does all its checks before RestoreState is called, so when this returns false the
// running game has not been touched.
bool TGame::LoadGame() {
  const std::optional<SavedLevel> saved = ReadSavedLevel();
  if (!saved) return false;
  RestoreState(*saved);
  return true;
}

// Adds to the platforms, bonuses, enemies and ravens without clearing them, so these lists must be
// empty on entry. Platforms left from before would also shift the new ones, and each enemy's
// PlatformIndex would then mean another platform. The hero, unlike these, must already exist: he
// is only given his saved values.
void TGame::RestoreState(const SavedLevel& saved) {
  const SavedGameRecord& game = saved.game;
  // The level number has to be in place before BuildBalloons at the end, as the number of balloons
  // follows from it.
  SetLevel(game.Level);
  SetScore(game.Score);
  host_.RecordPosition = game.RecordPosition;
  host_.RestorePlayerName(game.PlayerName);
  SetLives(game.Lives);
  for (std::size_t k = 0; k < backgroundSprites_.size(); ++k) {
    PlaceSprite(backgroundSprites_[k], game.BackgroundPlaces[k][0], game.BackgroundPlaces[k][1]);
  }
  ufoCountdown_ = game.UfoCountdown;
  walkOutCountdown_ = game.WalkOutCountdown;
  progress_ = ReadLevelProgress(game);
  timeOverTime_ = game.TimeOverTime;
  levelDoneTime_ = game.LevelDoneTime;
  levelTime_ = game.LevelTime;
  levelTimeTotal_ = game.LevelTimeTotal;
  freezeTime_ = game.FreezeTime;
  PlaceUfo();

  // platforms_ get a new picture each: only their places and sizes are kept.
  for (const SavedPlatformRecord& record : saved.platforms) {
    TPlatform& platform = *platforms_.emplace_back(std::make_unique<TPlatform>(services_));
    platform.Init(host_.RandomInt(4) + 1);
    platform.X = record.X;
    platform.Y = record.Y;
    platform.HalfHeight = record.HalfHeight;
    platform.HalfWidth = record.HalfWidth;
    platform.Spare = record.Spare;
    platform.Mark = record.Mark;
    platform.Number = record.Number;
    platform.Extra = record.Extra;
    // Comes after the saved place and size have replaced whatever Init left in them.
    platform.Place();
  }

  for (const SavedBonusRecord& record : saved.bonuses) {
    TBonus& bonus = *bonuses_.emplace_back(MakeBonus(record.Kind, services_));
    // A restored bonus's ring is made before the bonus's own sprite.
    TBonusEmitter& ring = bonus.Ring();
    ring.Init(BonusTexture(record.Kind));
    bonus.CreateResources();
    // Started and hidden at once: 100, 100 is not the bonus's place, which is set from the record
    // just below.
    ring.Start(100, 100);
    ring.Hide();
    bonus.X = record.X;
    bonus.Y = record.Y;
    bonus.HalfHeight = record.HalfHeight;
    bonus.HalfWidth = record.HalfWidth;
    bonus.Taken = record.Taken;
    bonus.Place();
  }

  const SavedHeroRecord& hero = saved.hero;
  hero_->X = hero.X;
  hero_->Y = hero.Y;
  hero_->HalfHeight = hero.HalfHeight;
  hero_->HalfWidth = hero.HalfWidth;
  hero_->Frame = hero.Frame;
  hero_->JumpCounter = hero.JumpCounter;
  hero_->Direction = hero.Direction;
  // The state goes in after the frame and direction and before ShowRestoredPose, so that the pose
  // is shown from a hero whose saved values are complete.
  hero_->RestoreState(ReadHeroState(hero));
  hero_->ShowRestoredPose();
  hero_->Place();

  for (const SavedEnemyRecord& record : saved.enemies) {
    // Saved kinds count from 1 and MakeEnemy's from 0, so a record of kind 1 asks for 0. Kinds
    // outside the known range were dropped when the file was decoded.
    TEnemy& enemy = *enemies_.emplace_back(MakeEnemy(record.Kind - 1, map_, services_));
    enemy.CreateResources();
    enemy.X = record.X;
    enemy.Y = record.Y;
    enemy.RestoreState(ReadEnemyState(record));
    enemy.Spare = record.Spare;
    enemy.Frame = record.Frame;
    enemy.Direction = record.Direction;
    enemy.PathIndex = record.PathIndex;
    for (int n = 1; n <= TEnemy::kPathPoints; ++n) {
      enemy.Path[n] = {record.Path[n - 1][0], record.Path[n - 1][1]};
    }
    // Still means the same platform as when it was saved: platforms are restored in file order and
    // none is left out, and DecodeSavedLevel dropped enemies whose index was past the end.
    enemy.PlatformIndex = record.PlatformIndex;
    enemy.ShowRestoredPose();
    enemy.PlaceSprite();
  }

  // What the files do not keep is made anew, so that the rest of the level
  // plays as it would have: the clouds, a raven for the waiting bonuses, and
  // on a balloon level its balloons.
  BuildClouds();
  ravens_.push_back(std::make_unique<TRaven>(map_, services_));
  ravens_.back()->Init();
  BuildBalloons();
  // The level's own panels come over all of it, as at a level start; the
  // questions' panels follow when the screens are built.
  RecreateLevelPanels();
}
