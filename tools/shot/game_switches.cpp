/*
 * Carries out the script's commands on a running game between two frames. Each command reads its
 * numbers from the words given, checks what it needs and only then changes anything, so a refused
 * command leaves the game as it was and returns the reason; an empty text means success. The
 * commands that set something beside the hero share HeroPlatform, which finds the ground he stands
 * on and so the height to use. GameSwitches gives the commands their script names and ties them to
 * one form.
 */
#include "game_switches.h"

#include <cstdlib>

#include "app/main_form.h"
#include "game/game.h"
#include "game/game_state.h"
#include "hero/hero.h"
#include "level/bonus.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/platform.h"
#include "level/raven.h"

namespace shot {

namespace {

// Things are set down this far above the platform they stand on, as the
// level build does.
constexpr long double kStandGap = 0.1L;

// Accepts a word only if the whole of it is a number: "2.5" passes, while "2x" fails because
// strtold stops at the x, and an empty word fails because nothing was read. A missing word fails
// too, so callers need not count the words first. Use the value only after a true result.
bool ReadNumber(const std::vector<std::string>& words, std::size_t index, long double* value) {
  if (index >= words.size()) return false;
  char* end = nullptr;
  *value = std::strtold(words[index].c_str(), &end);
  return end != words[index].c_str() && *end == '\0';
}

// The platform under the hero's feet, or null while he is in the air.
const TPlatform* HeroPlatform(TGame& game) {
  // Heights grow upwards, and the feet may be a little below or above the top. With a platform at
  // Y 2 and HalfHeight 0.5 the top is 2.5, and feet from 2.4 to 2.7 count as standing. The hero's
  // middle must lie within the platform's width, and the first match in the list wins.
  const THero& hero = game.Hero();
  const long double feet = hero.Y - hero.HalfHeight;
  for (const auto& platform : game.Platforms()) {
    const long double top = platform->Y + platform->HalfHeight;
    if (hero.X >= platform->X - platform->HalfWidth &&
        hero.X <= platform->X + platform->HalfWidth && feet >= top - kStandGap &&
        feet <= top + 2 * kStandGap) {
      return platform.get();
    }
  }
  return nullptr;
}

// Expects a platform from this same game's list, as HeroPlatform returns; the 0 at the end is also
// the first platform's index and so cannot tell a caller that nothing was found.
std::size_t PlatformIndexOf(const TGame& game, const TPlatform* platform) {
  for (std::size_t i = 0; i < game.Platforms().size(); ++i) {
    if (game.Platforms()[i].get() == platform) return i;
  }
  return 0;
}

// Guards the commands that touch a level's contents; the score can be set without it.
bool LevelRunning(const TMainForm& form) {
  return form.RunningGame().ResourcesLoaded() != 0 && !form.RunningGame().Platforms().empty();
}

constexpr const char* kNoLevel = "no level is running";

// A fraction is cut off before one is taken away: "level 3" and "level 3.7" both store 2, which
// the level start makes 3. The old level is taken down here, and the new one is left to the
// gsLevelStart state.
std::string SetLevel(TMainForm& form, const std::vector<std::string>& words) {
  long double level = 0;
  if (!ReadNumber(words, 0, &level) || level < 1) return "level needs a number from 1";
  if (!LevelRunning(form)) return kNoLevel;
  TGame& game = form.RunningGame();
  game.HideLevelSprites();
  game.ClearLevel();
  // The level start raises the number by one.
  game.SetLevel(static_cast<std::int32_t>(level) - 1);
  form.StateFlow().Put(gsLevelStart);
  return {};
}

std::string SetTime(TMainForm& form, const std::vector<std::string>& words) {
  long double time = 0;
  if (!ReadNumber(words, 0, &time)) return "time needs a number";
  if (!LevelRunning(form)) return kNoLevel;
  form.RunningGame().SetLevelTime(time);
  return {};
}

std::string SetScore(TMainForm& form, const std::vector<std::string>& words) {
  long double score = 0;
  if (!ReadNumber(words, 0, &score) || score < 0) return "score needs a number from 0";
  form.RunningGame().SetScore(static_cast<std::int32_t>(score));
  return {};
}

std::string PlaceEnemy(TMainForm& form, const std::vector<std::string>& words) {
  long double index = 0;
  long double dx = 0;
  if (!ReadNumber(words, 0, &index) || !ReadNumber(words, 1, &dx)) {
    return "enemy needs its number and a distance from the hero";
  }
  if (!LevelRunning(form)) return kNoLevel;
  TGame& game = form.RunningGame();
  if (index < 0 || index >= game.Enemies().size()) return "there is no such enemy";
  const TPlatform* platform = HeroPlatform(game);
  if (platform == nullptr) return "the hero is not standing on a platform";
  TEnemy& enemy = *game.Enemies()[static_cast<std::size_t>(index)];
  // Checked before the first change, so an enemy in another state keeps its place and its frames.
  if (enemy.State() != EnemyState::kWalking) {
    return "the enemy is busy; only a walking enemy is moved";
  }
  enemy.X = game.Hero().X + dx;
  enemy.Y = platform->Y + platform->HalfHeight + enemy.HalfHeight + kStandGap;
  enemy.PlatformIndex = static_cast<std::int32_t>(PlatformIndexOf(game, platform));
  // An enemy to the hero's right gets direction 0, one to his left or exactly at his x gets 1, so
  // that it faces him.
  const std::uint8_t facing = dx > 0 ? 0 : 1;
  if (facing != enemy.Direction) {
    // This swap needs the old direction and frame, so it must come before both are overwritten;
    // the second swap then uses frame 1 of the new direction. An enemy already facing the right
    // way keeps its frame.
    iSpriteTextureSwap(enemy.Sprite, enemy.WalkFrames(enemy.Direction, enemy.Frame));
    enemy.Direction = facing;
    enemy.Frame = 1;
    iSpriteTextureSwap(enemy.Sprite, enemy.WalkFrames(enemy.Direction, enemy.Frame));
  }
  enemy.PlaceSprite();
  return {};
}

// Far enough off the right edge that a parked enemy never walks back into
// sight while a script runs; as a flight point it also ends a jump.
constexpr long double kParkedX = 100;

// Unlike PlaceEnemy this takes enemies in whatever state they are. The kept one is not moved, so
// one parked by an earlier call is not brought back by naming it here.
std::string KeepOneEnemy(TMainForm& form, const std::vector<std::string>& words) {
  long double index = 0;
  if (!ReadNumber(words, 0, &index)) return "only-enemy needs the number of the one to keep";
  if (!LevelRunning(form)) return kNoLevel;
  TGame& game = form.RunningGame();
  if (index < 0 || index >= game.Enemies().size()) return "there is no such enemy";
  for (std::size_t i = 0; i < game.Enemies().size(); ++i) {
    if (i == static_cast<std::size_t>(index)) continue;
    TEnemy& enemy = *game.Enemies()[i];
    enemy.X = kParkedX;
    // A jump under way would carry it back: its flight ends where it is.
    if (enemy.PathIndex >= 1 && enemy.PathIndex <= TEnemy::kPathPoints) {
      enemy.Path[static_cast<std::size_t>(enemy.PathIndex)].X = kParkedX;
    }
    enemy.PlaceSprite();
  }
  return {};
}

// The first diamond lying in the level, ready to be picked up.
TDiamond* LyingDiamond(TGame& game) {
  for (const auto& bonus : game.Bonuses()) {
    auto* diamond = dynamic_cast<TDiamond*>(bonus.get());
    if (diamond != nullptr && diamond->Taken == 0) return diamond;
  }
  return nullptr;
}

std::string PlaceDiamond(TMainForm& form, const std::vector<std::string>& words) {
  long double dx = 0;
  if (!ReadNumber(words, 0, &dx)) return "diamond needs a distance from the hero";
  if (!LevelRunning(form)) return kNoLevel;
  TGame& game = form.RunningGame();
  TDiamond* diamond = LyingDiamond(game);
  if (diamond == nullptr) return "no diamond lies in the level";
  const TPlatform* platform = HeroPlatform(game);
  if (platform == nullptr) return "the hero is not standing on a platform";
  diamond->X = game.Hero().X + dx;
  diamond->Y = platform->Y + platform->HalfHeight + diamond->HalfHeight + kStandGap;
  return {};
}

std::string KeepOneDiamond(TMainForm& form, const std::vector<std::string>&) {
  if (!LevelRunning(form)) return kNoLevel;
  TGame& game = form.RunningGame();
  // Must be found before the loop, which marks diamonds as taken. With none lying this is null,
  // and then every diamond is put into the collected state; bonuses of other kinds are passed
  // over.
  const TDiamond* kept = LyingDiamond(game);
  for (const auto& bonus : game.Bonuses()) {
    auto* diamond = dynamic_cast<TDiamond*>(bonus.get());
    if (diamond == nullptr || diamond == kept) continue;
    // Taken and fully down: as the completion test counts a collected one.
    diamond->Taken = 1;
    diamond->HideTime = -1;
    diamond->SinkStep = 0;
    iSpriteHide(diamond->Sprite);
  }
  return {};
}

std::string SendRaven(TMainForm& form, const std::vector<std::string>& words) {
  long double x = 0;
  if (!ReadNumber(words, 0, &x)) return "raven needs the x where it drops its parcel";
  if (!LevelRunning(form) || form.RunningGame().Ravens().empty()) return kNoLevel;
  TRaven& raven = *form.RunningGame().Ravens().front();
  if (raven.ParcelFalling || raven.ParcelDone) return "the parcel is already on its way down";
  raven.DropX = x;
  // Only a wait still running is cut short; a delay of zero or below stays as it is.
  if (raven.Delay > 0) raven.Delay = 0;
  return {};
}

}  // namespace

std::map<std::string, SceneCommand> GameSwitches(TMainForm& form) {
  // The commands keep a reference to the form, not a copy, so the form must outlive the map. The
  // game scene sees to this by holding the form as its owner.
  const auto bind = [&form](std::string (*command)(TMainForm&, const std::vector<std::string>&)) {
    return [&form, command](const std::vector<std::string>& words) { return command(form, words); };
  };
  return {
      {"level", bind(&SetLevel)},
      {"time", bind(&SetTime)},
      {"score", bind(&SetScore)},
      {"enemy", bind(&PlaceEnemy)},
      {"only-enemy", bind(&KeepOneEnemy)},
      {"diamond", bind(&PlaceDiamond)},
      {"only-diamond", bind(&KeepOneDiamond)},
      {"raven", bind(&SendRaven)},
  };
}

}  // namespace shot
