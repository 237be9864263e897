/*
 * Turns a SavedLevel into the bytes of five files and back, each record having a fixed size and
 * fixed offsets. Saving encodes everything in memory first and then hands all five files over in
 * one call. Loading reads a bounded start of each file, checks sizes and counts, decodes, drops
 * bonuses and enemies that do not fit, and refuses the whole level if its number or any position
 * or timer is unusable. Each Encode function has a Decode twin using the same offsets, so a change
 * to one must be made in both, and it makes existing files unreadable or misread.
 */
#include "game/saved_level.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/paths.h"
#include "game/extended_float.h"

namespace {

// One record's bytes, written at fixed offsets; what is not written stays 0.
class RecordWriter {
 public:
  // The size is fixed here and the writing methods do not check against it: an offset plus its
  // field's width must stay within the record's kSize.
  explicit RecordWriter(std::size_t size) : bytes_(size, 0) {}
  void Byte(std::size_t at, std::uint8_t value) { bytes_[at] = value; }
  // Lowest byte first, whatever the machine's own order: 258 becomes 2, 1, 0, 0. The shifts work
  // on the unsigned value, so negative numbers keep their bits too, -1 becoming four bytes of 255.
  void Int(std::size_t at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
  // Stores the bit pattern, not a rounded number, so a float comes back exactly as it was.
  void Float(std::size_t at, float value) { Int(at, std::bit_cast<std::int32_t>(value)); }
  // The layouts allow 10 bytes for such a number: PutBox, for one, has x at 0 and y at 10.
  void Extended(std::size_t at, long double value) {
    const ExtendedBytes ext = EncodeExtended(value);
    std::copy(ext.begin(), ext.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
  }
  // Adds the whole record with its unwritten zeros, so a list file is records back to back, with
  // no header or count; the number of records follows from the file's length.
  void AppendTo(std::vector<std::uint8_t>& out) const {
    out.insert(out.end(), bytes_.begin(), bytes_.end());
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

// One record's bytes, whole: the caller has checked its size.
class RecordReader {
 public:
  // Only points into the caller's buffer, which must stay alive and unchanged in size while the
  // reader is used.
  explicit RecordReader(const std::uint8_t* bytes) : bytes_(bytes) {}
  std::uint8_t Byte(std::size_t at) const { return bytes_[at]; }
  std::int32_t Int(std::size_t at) const {
    std::uint32_t bits = 0;
    // Starts from the highest byte, undoing RecordWriter::Int: 2, 1, 0, 0 gives 0, 0, 1 and then 1
    // * 256 + 2 = 258.
    for (int i = 3; i >= 0; --i) bits = bits << 8 | bytes_[at + i];
    return static_cast<std::int32_t>(bits);
  }
  float Float(std::size_t at) const { return std::bit_cast<float>(Int(at)); }
  long double Extended(std::size_t at) const { return DecodeExtended(bytes_ + at); }

 private:
  const std::uint8_t* bytes_;
};

// Fields shared by the platforms' and the hero's records: the contact box.
void PutBox(RecordWriter& out, long double x, long double y, long double halfHeight,
            long double halfWidth) {
  // Uses bytes 0 to 19 and 24 to 43, half height before half width. The caller's own fields must
  // keep clear of these: the hero's begin at 44, the platform's at 48.
  out.Extended(0, x);
  out.Extended(10, y);
  out.Extended(24, halfHeight);
  out.Extended(34, halfWidth);
}

std::vector<std::uint8_t> EncodeGame(const SavedGameRecord& game) {
  RecordWriter out(SavedGameRecord::kSize);
  out.Int(0, game.Level);
  out.Int(4, game.Score);
  out.Int(8, game.RecordPosition);
  out.Int(12, game.Lives);
  // A longer name is cut without notice. Its characters start at 17 and the background places at
  // 28, so at most 11 fit; with a larger kNameMax the places, written afterwards, would overwrite
  // the end of the name.
  const std::size_t nameLength =
      std::min<std::size_t>(game.PlayerName.size(), SavedGameRecord::kNameMax);
  out.Byte(16, static_cast<std::uint8_t>(nameLength));
  for (std::size_t i = 0; i < nameLength; ++i) {
    out.Byte(17 + i, static_cast<std::uint8_t>(game.PlayerName[i]));
  }
  // Each place takes 8 bytes, so the three fill 28 to 51 (the last at 44 and 48) and end right
  // where UfoCountdown begins.
  for (std::size_t k = 0; k < 3; ++k) {
    out.Float(28 + 8 * k, game.BackgroundPlaces[k][0]);
    out.Float(32 + 8 * k, game.BackgroundPlaces[k][1]);
  }
  out.Int(52, game.UfoCountdown);
  out.Int(56, game.WalkOutCountdown);
  out.Byte(60, game.HeroShown);
  out.Byte(61, game.IntroRunning);
  out.Byte(62, game.HeroLost);
  out.Byte(63, game.GameOver);
  out.Byte(64, game.TimeOver);
  out.Extended(72, game.TimeOverTime);
  // Sits directly behind the 10 bytes of TimeOverTime, 72 to 81, in the gap before the next long
  // number at 88.
  out.Byte(82, game.LevelDone);
  out.Extended(88, game.LevelDoneTime);
  out.Extended(104, game.LevelTime);
  out.Extended(120, game.LevelTimeTotal);
  out.Extended(136, game.FreezeTime);
  std::vector<std::uint8_t> bytes;
  out.AppendTo(bytes);
  return bytes;
}

SavedGameRecord DecodeGame(const RecordReader& in) {
  SavedGameRecord game;
  game.Level = in.Int(0);
  game.Score = in.Int(4);
  game.RecordPosition = in.Int(8);
  game.Lives = in.Int(12);
  // The length byte may be damaged: a value of 200 still reads no more than kNameMax characters
  // and never runs into the fields behind the name.
  const int nameLength = std::min<int>(in.Byte(16), SavedGameRecord::kNameMax);
  for (int i = 0; i < nameLength; ++i) game.PlayerName += static_cast<char>(in.Byte(17 + i));
  for (std::size_t k = 0; k < 3; ++k) {
    game.BackgroundPlaces[k] = {in.Float(28 + 8 * k), in.Float(32 + 8 * k)};
  }
  game.UfoCountdown = in.Int(52);
  game.WalkOutCountdown = in.Int(56);
  game.HeroShown = in.Byte(60);
  game.IntroRunning = in.Byte(61);
  game.HeroLost = in.Byte(62);
  game.GameOver = in.Byte(63);
  game.TimeOver = in.Byte(64);
  game.TimeOverTime = in.Extended(72);
  game.LevelDone = in.Byte(82);
  game.LevelDoneTime = in.Extended(88);
  game.LevelTime = in.Extended(104);
  game.LevelTimeTotal = in.Extended(120);
  game.FreezeTime = in.Extended(136);
  return game;
}

// The flags are stored one byte each and unjudged; what a mixture of them means is settled by
// ReadHeroState.
std::vector<std::uint8_t> EncodeHero(const SavedHeroRecord& hero) {
  RecordWriter out(SavedHeroRecord::kSize);
  PutBox(out, hero.X, hero.Y, hero.HalfHeight, hero.HalfWidth);
  out.Byte(44, hero.Direction);
  out.Int(48, hero.Frame);
  out.Int(52, hero.JumpCounter);
  out.Byte(56, hero.Walking);
  out.Byte(57, hero.Falling);
  out.Byte(58, hero.Rising);
  out.Byte(59, hero.Dying);
  out.Byte(60, hero.Spare);
  out.Byte(61, hero.Crouching);
  out.Byte(62, hero.Landing);
  out.Byte(63, hero.PickingUp);
  out.Extended(64, hero.SpareValue);
  out.Extended(80, hero.LandOffset);
  std::vector<std::uint8_t> bytes;
  out.AppendTo(bytes);
  return bytes;
}

SavedHeroRecord DecodeHero(const RecordReader& in) {
  SavedHeroRecord hero;
  hero.X = in.Extended(0);
  hero.Y = in.Extended(10);
  hero.HalfHeight = in.Extended(24);
  hero.HalfWidth = in.Extended(34);
  hero.Direction = in.Byte(44);
  hero.Frame = in.Int(48);
  hero.JumpCounter = in.Int(52);
  hero.Walking = in.Byte(56);
  hero.Falling = in.Byte(57);
  hero.Rising = in.Byte(58);
  hero.Dying = in.Byte(59);
  hero.Spare = in.Byte(60);
  hero.Crouching = in.Byte(61);
  hero.Landing = in.Byte(62);
  hero.PickingUp = in.Byte(63);
  hero.SpareValue = in.Extended(64);
  hero.LandOffset = in.Extended(80);
  return hero;
}

// Appends to the list's bytes instead of returning its own, so that EncodeSavedLevel can call it
// once per platform and get the file's contents in list order.
void EncodePlatform(const SavedPlatformRecord& platform, std::vector<std::uint8_t>& bytes) {
  RecordWriter out(SavedPlatformRecord::kSize);
  PutBox(out, platform.X, platform.Y, platform.HalfHeight, platform.HalfWidth);
  out.Byte(48, platform.Spare);
  out.Byte(49, platform.Mark);
  out.Int(52, platform.Number);
  out.Int(56, platform.Extra);
  out.AppendTo(bytes);
}

SavedPlatformRecord DecodePlatform(const RecordReader& in) {
  SavedPlatformRecord platform;
  platform.X = in.Extended(0);
  platform.Y = in.Extended(10);
  platform.HalfHeight = in.Extended(24);
  platform.HalfWidth = in.Extended(34);
  platform.Spare = in.Byte(48);
  platform.Mark = in.Byte(49);
  platform.Number = in.Int(52);
  platform.Extra = in.Int(56);
  return platform;
}

// PutBox does not fit here, because the kind comes first: the box has the same shape but lies 8
// bytes further on, at 8, 18, 32 and 42 instead of 0, 10, 24 and 34.
void EncodeBonus(const SavedBonusRecord& bonus, std::vector<std::uint8_t>& bytes) {
  RecordWriter out(SavedBonusRecord::kSize);
  out.Int(0, bonus.Kind);
  out.Extended(8, bonus.X);
  out.Extended(18, bonus.Y);
  out.Extended(32, bonus.HalfHeight);
  out.Extended(42, bonus.HalfWidth);
  out.Byte(52, bonus.Taken);
  out.AppendTo(bytes);
}

SavedBonusRecord DecodeBonus(const RecordReader& in) {
  SavedBonusRecord bonus;
  bonus.Kind = in.Int(0);
  bonus.X = in.Extended(8);
  bonus.Y = in.Extended(18);
  bonus.HalfHeight = in.Extended(32);
  bonus.HalfWidth = in.Extended(42);
  bonus.Taken = in.Byte(52);
  return bonus;
}

// A point takes 24 bytes, of which x and y use the first 20: the point at index 2 has x at 48 + 48
// = 96 and y at 106. PathIndex stands at 2448, which leaves room for (2448 - 48) / 24 = 100
// points; a longer path would run over it.
constexpr std::size_t kPathAt = 48;
constexpr std::size_t kPathPointSize = 24;

void EncodeEnemy(const SavedEnemyRecord& enemy, std::vector<std::uint8_t>& bytes) {
  RecordWriter out(SavedEnemyRecord::kSize);
  out.Byte(0, enemy.Kind);
  out.Extended(8, enemy.X);
  out.Extended(18, enemy.Y);
  out.Byte(28, enemy.KnockedOut);
  out.Byte(29, enemy.Stunned);
  out.Byte(30, enemy.InFlight);
  out.Byte(31, enemy.TakingOff);
  out.Byte(32, enemy.Landing);
  out.Byte(33, enemy.StunForward);
  out.Byte(34, enemy.Biting);
  out.Byte(35, enemy.Spare);
  out.Int(36, enemy.Frame);
  out.Byte(40, enemy.Direction);
  for (std::size_t n = 0; n < enemy.Path.size(); ++n) {
    out.Extended(kPathAt + kPathPointSize * n, enemy.Path[n][0]);
    out.Extended(kPathAt + kPathPointSize * n + 10, enemy.Path[n][1]);
  }
  out.Int(2448, enemy.PathIndex);
  out.Int(2452, enemy.PlatformIndex);
  out.AppendTo(bytes);
}

SavedEnemyRecord DecodeEnemy(const RecordReader& in) {
  SavedEnemyRecord enemy;
  enemy.Kind = in.Byte(0);
  enemy.X = in.Extended(8);
  enemy.Y = in.Extended(18);
  enemy.KnockedOut = in.Byte(28);
  enemy.Stunned = in.Byte(29);
  enemy.InFlight = in.Byte(30);
  enemy.TakingOff = in.Byte(31);
  enemy.Landing = in.Byte(32);
  enemy.StunForward = in.Byte(33);
  enemy.Biting = in.Byte(34);
  enemy.Spare = in.Byte(35);
  enemy.Frame = in.Int(36);
  enemy.Direction = in.Byte(40);
  for (std::size_t n = 0; n < enemy.Path.size(); ++n) {
    enemy.Path[n] = {in.Extended(kPathAt + kPathPointSize * n),
                     in.Extended(kPathAt + kPathPointSize * n + 10)};
  }
  enemy.PathIndex = in.Int(2448);
  enemy.PlatformIndex = in.Int(2452);
  return enemy;
}

// The division drops a cut-off record at the end: two and a half records count as 2. This lets the
// number be checked before anything is decoded.
template <typename Record>
std::size_t WholeRecords(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() / Record::kSize;
}

// Every whole record of a list file, in order.
template <typename Record, typename Decode>
std::vector<Record> DecodeList(const std::vector<std::uint8_t>& bytes, Decode decode) {
  std::vector<Record> records;
  // The bound is on the record's end, not its start, so a partial record at the end of the file is
  // skipped rather than read past the buffer. The count therefore agrees with WholeRecords.
  for (std::size_t at = 0; at + Record::kSize <= bytes.size(); at += Record::kSize) {
    records.push_back(decode(RecordReader(bytes.data() + at)));
  }
  return records;
}

// Without this an unknown kind would come into the level as a pear, the fallback of MakeBonus.
bool Belongs(const SavedBonusRecord& bonus) {
  return bonus.Kind >= SavedBonusRecord::kFirstKind && bonus.Kind <= SavedBonusRecord::kLastKind;
}

// PathIndex counts from 1, as the enemy's own path does, while PlatformIndex counts from 0: with 5
// platforms, 4 is accepted and 5 is not. Both are used as indexes once the level is restored, so
// an enemy failing either is left out.
bool Belongs(const SavedEnemyRecord& enemy, std::size_t platforms) {
  return enemy.Kind >= SavedEnemyRecord::kFirstKind && enemy.Kind <= SavedEnemyRecord::kLastKind &&
         enemy.PathIndex >= 1 && enemy.PathIndex <= SavedEnemyRecord::kPathPoints &&
         enemy.PlatformIndex >= 0 && static_cast<std::size_t>(enemy.PlatformIndex) < platforms;
}

// A level number no one reaches in play. A balloon level builds one balloon
// per level number, so a damaged number must not be believed.
constexpr std::int32_t kMostLevels = 9999;

// False for both infinities as well as for a value that is not a number.
bool Finite(long double value) {
  return std::isfinite(value);
}

// Positions and timers that are not numbers would spread through every
// contact test of the level, so a level holding one is not resumed.
bool AllFinite(const SavedLevel& level) {
  const SavedGameRecord& g = level.game;
  for (const auto& place : g.BackgroundPlaces) {
    if (!Finite(place[0]) || !Finite(place[1])) return false;
  }
  for (long double v :
       {g.TimeOverTime, g.LevelDoneTime, g.LevelTime, g.LevelTimeTotal, g.FreezeTime}) {
    if (!Finite(v)) return false;
  }
  const SavedHeroRecord& h = level.hero;
  for (long double v : {h.X, h.Y, h.HalfHeight, h.HalfWidth, h.SpareValue, h.LandOffset}) {
    if (!Finite(v)) return false;
  }
  for (const auto& p : level.platforms) {
    for (long double v : {p.X, p.Y, p.HalfHeight, p.HalfWidth}) {
      if (!Finite(v)) return false;
    }
  }
  for (const auto& b : level.bonuses) {
    for (long double v : {b.X, b.Y, b.HalfHeight, b.HalfWidth}) {
      if (!Finite(v)) return false;
    }
  }
  // Every point of the path is checked, not just the one the enemy is heading for. Enemies that
  // failed Belongs are already gone by now, so a bad number in one of them does not cost the
  // player the level.
  for (const auto& e : level.enemies) {
    if (!Finite(e.X) || !Finite(e.Y)) return false;
    for (const auto& point : e.Path) {
      if (!Finite(point[0]) || !Finite(point[1])) return false;
    }
  }
  return true;
}

// The first `records` records' bytes of a file; none when it is missing.
template <typename Record>
std::vector<std::uint8_t> ReadRecords(const char* file, std::size_t records) {
  // A missing file gives no bytes, and DecodeSavedLevel decides what that means: without the game,
  // the hero or the platforms there is no level, while missing bonuses or enemies are just empty
  // lists.
  return engine::ReadFileStart(file, records * Record::kSize, engine::FileHome::kSaves)
      .value_or(std::vector<std::uint8_t>{});
}

}  // namespace

SavedLevelBytes EncodeSavedLevel(const SavedLevel& level) {
  SavedLevelBytes bytes;
  bytes.game = EncodeGame(level.game);
  bytes.hero = EncodeHero(level.hero);
  for (const auto& platform : level.platforms) EncodePlatform(platform, bytes.platforms);
  for (const auto& bonus : level.bonuses) EncodeBonus(bonus, bytes.bonuses);
  for (const auto& enemy : level.enemies) EncodeEnemy(enemy, bytes.enemies);
  return bytes;
}

// Sizes and counts come first, so that the readers never leave their buffers and an oversized list
// is refused before it is decoded. A wrong bonus or enemy costs only itself; a wrong level number
// or a number that is not finite costs the whole level.
std::optional<SavedLevel> DecodeSavedLevel(const SavedLevelBytes& bytes) {
  // Longer contents are accepted, and only the first record is used.
  if (bytes.game.size() < SavedGameRecord::kSize || bytes.hero.size() < SavedHeroRecord::kSize) {
    return std::nullopt;
  }
  const std::size_t platforms = WholeRecords<SavedPlatformRecord>(bytes.platforms);
  // A level needs at least one platform, whereas it may have no bonuses or no enemies.
  if (platforms == 0 || platforms > SavedPlatformRecord::kMostRecords ||
      WholeRecords<SavedBonusRecord>(bytes.bonuses) > SavedBonusRecord::kMostRecords ||
      WholeRecords<SavedEnemyRecord>(bytes.enemies) > SavedEnemyRecord::kMostRecords) {
    return std::nullopt;
  }
  SavedLevel level;
  level.game = DecodeGame(RecordReader(bytes.game.data()));
  level.hero = DecodeHero(RecordReader(bytes.hero.data()));
  level.platforms = DecodeList<SavedPlatformRecord>(bytes.platforms, DecodePlatform);
  for (const auto& bonus : DecodeList<SavedBonusRecord>(bytes.bonuses, DecodeBonus)) {
    if (Belongs(bonus)) level.bonuses.push_back(bonus);
  }
  // Has to follow the platforms, whose number limits each enemy's PlatformIndex.
  for (const auto& enemy : DecodeList<SavedEnemyRecord>(bytes.enemies, DecodeEnemy)) {
    if (Belongs(enemy, level.platforms.size())) level.enemies.push_back(enemy);
  }
  if (level.game.Level < 1 || level.game.Level > kMostLevels || !AllFinite(level)) {
    return std::nullopt;
  }
  return level;
}

bool WriteSavedLevel(const SavedLevel& level) {
  SavedLevelBytes bytes = EncodeSavedLevel(level);
  // All five go in one call because they are only meaningful together: enemies from one save
  // beside platforms from another would point at the wrong platforms.
  return engine::WriteFilesAtomically({{kSavedGameFile, std::move(bytes.game)},
                                       {kSavedHeroFile, std::move(bytes.hero)},
                                       {kSavedPlatformsFile, std::move(bytes.platforms)},
                                       {kSavedBonusesFile, std::move(bytes.bonuses)},
                                       {kSavedEnemiesFile, std::move(bytes.enemies)}});
}

// Returns nothing for a missing save just as for a damaged one; the caller cannot tell the two
// apart.
std::optional<SavedLevel> ReadSavedLevel() {
  SavedLevelBytes bytes;
  bytes.game = ReadRecords<SavedGameRecord>(kSavedGameFile, 1);
  bytes.hero = ReadRecords<SavedHeroRecord>(kSavedHeroFile, 1);
  // One record more than a list may hold is enough to see that it holds
  // too many, however large the file.
  bytes.platforms =
      ReadRecords<SavedPlatformRecord>(kSavedPlatformsFile, SavedPlatformRecord::kMostRecords + 1);
  bytes.bonuses =
      ReadRecords<SavedBonusRecord>(kSavedBonusesFile, SavedBonusRecord::kMostRecords + 1);
  bytes.enemies =
      ReadRecords<SavedEnemyRecord>(kSavedEnemiesFile, SavedEnemyRecord::kMostRecords + 1);
  return DecodeSavedLevel(bytes);
}
