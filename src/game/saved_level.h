// The running level as the five files in data/ keep it across a restart of
// the program: plain records, their bytes, and the files. Nothing here knows
// the game's objects, so the files can be read and checked on their own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// "data\game.dat", one record.
struct SavedGameRecord {
  static constexpr std::size_t kSize = 152;
  static constexpr int kNameMax = 10;
  std::int32_t Level = 0;
  std::int32_t Score = 0;
  std::int32_t RecordPosition = 0;
  std::int32_t Lives = 0;
  std::string PlayerName;  // at most 10 characters
  std::array<std::array<float, 2>, 3> BackgroundPlaces{};
  std::int32_t UfoCountdown = 0;
  std::int32_t WalkOutCountdown = 0;
  std::uint8_t HeroShown = 0, IntroRunning = 0, HeroLost = 0, GameOver = 0, TimeOver = 0;
  long double TimeOverTime = 0;
  std::uint8_t LevelDone = 0;
  long double LevelDoneTime = 0, LevelTime = 0, LevelTimeTotal = 0, FreezeTime = 0;
  friend bool operator==(const SavedGameRecord&, const SavedGameRecord&) = default;
};

// "data\hero.dat", one record.
struct SavedHeroRecord {
  static constexpr std::size_t kSize = 96;
  long double X = 0, Y = 0, HalfHeight = 0, HalfWidth = 0;
  std::uint8_t Direction = 0;
  std::int32_t Frame = 0;
  std::int32_t JumpCounter = 0;
  std::uint8_t Walking = 0, Falling = 0, Rising = 0, Dying = 0, Spare = 0, Crouching = 0,
               Landing = 0, PickingUp = 0;
  long double SpareValue = 0, LandOffset = 0;
  friend bool operator==(const SavedHeroRecord&, const SavedHeroRecord&) = default;
};

// A generated level has at most 13 platforms, 32 bonuses (27 diamonds and
// the five the raven brings) and 9 enemies. A saved level may hold a few
// times as many of each, never more: a damaged list file of thousands of
// records is refused before it is read whole.

// "data\platforms.dat", one record per platform.
struct SavedPlatformRecord {
  static constexpr std::size_t kSize = 64;
  static constexpr std::size_t kMostRecords = 64;
  long double X = 0, Y = 0, HalfHeight = 0, HalfWidth = 0;
  std::uint8_t Spare = 0, Mark = 0;
  std::int32_t Number = 0, Extra = 0;
  friend bool operator==(const SavedPlatformRecord&, const SavedPlatformRecord&) = default;
};

// "data\bonuses.dat", one record per bonus. Kind 1 diamond, 2 snow, 3 extra
// life, 4 clock, 5 banana, 6 pear.
struct SavedBonusRecord {
  static constexpr std::size_t kSize = 56;
  static constexpr std::size_t kMostRecords = 128;
  static constexpr std::int32_t kFirstKind = 1, kLastKind = 6;
  std::int32_t Kind = 0;
  long double X = 0, Y = 0, HalfHeight = 0, HalfWidth = 0;
  std::uint8_t Taken = 0;
  friend bool operator==(const SavedBonusRecord&, const SavedBonusRecord&) = default;
};

// "data\enemies.dat", one record per enemy. Kind 1 kangaroo, 2 mouse,
// 3 blue, 4 toothy; the path points are numbered from 1.
struct SavedEnemyRecord {
  static constexpr std::size_t kSize = 2456;
  static constexpr std::size_t kMostRecords = 64;
  static constexpr int kPathPoints = 100;
  static constexpr std::uint8_t kFirstKind = 1, kLastKind = 4;
  std::uint8_t Kind = 0;
  long double X = 0, Y = 0;
  std::uint8_t KnockedOut = 0, Stunned = 0, InFlight = 0, TakingOff = 0, Landing = 0,
               StunForward = 0, Biting = 0, Spare = 0;
  std::int32_t Frame = 0;
  std::uint8_t Direction = 0;
  std::array<std::array<long double, 2>, kPathPoints> Path{};  // x, y of points 1..100
  std::int32_t PathIndex = 0;
  std::int32_t PlatformIndex = 0;  // from 0, into the saved platforms
  friend bool operator==(const SavedEnemyRecord&, const SavedEnemyRecord&) = default;
};

struct SavedLevel {
  SavedGameRecord game;
  SavedHeroRecord hero;
  std::vector<SavedPlatformRecord> platforms;
  std::vector<SavedBonusRecord> bonuses;
  std::vector<SavedEnemyRecord> enemies;
  friend bool operator==(const SavedLevel&, const SavedLevel&) = default;
};

// The five files' contents, in the order they are written.
struct SavedLevelBytes {
  std::vector<std::uint8_t> game, hero, platforms, bonuses, enemies;
};

SavedLevelBytes EncodeSavedLevel(const SavedLevel& level);

// Reads the five files' bytes. Nothing when game.dat or hero.dat is shorter
// than its record, when there is no whole platform (the hero who loses a
// life comes back on the first), or when a list holds more records than a
// saved level may: there is no level to resume then. Of the lists, a short
// trailing record is ignored, and so is a record that cannot belong to a
// level: a bonus or enemy of an unknown kind, an enemy whose path position
// lies outside its path or whose platform is not among the platforms.
std::optional<SavedLevel> DecodeSavedLevel(const SavedLevelBytes& bytes);

// The files in data/: all five are written whole to temporary files first,
// and only then renamed over the old ones, one after another, so that a
// save cut short leaves the old set whole unless it stops among the
// renames. False when one cannot be written.
bool WriteSavedLevel(const SavedLevel& level);
// Missing list files read as empty lists; a missing game.dat or hero.dat
// as no level. Of a list file no more is read than the records a saved
// level may hold, and one more to tell that it holds too many.
std::optional<SavedLevel> ReadSavedLevel();

constexpr const char* kSavedGameFile = "data\\game.dat";
constexpr const char* kSavedHeroFile = "data\\hero.dat";
constexpr const char* kSavedPlatformsFile = "data\\platforms.dat";
constexpr const char* kSavedBonusesFile = "data\\bonuses.dat";
constexpr const char* kSavedEnemiesFile = "data\\enemies.dat";
