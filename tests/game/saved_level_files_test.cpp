// The five files of the saved level as bytes: where each field lies, and
// what damaged files read as.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include "game/extended_float.h"
#include "game/saved_level.h"

namespace {

// Rebuilds a little-endian integer: -123456 is 0xfffe1dc0 and lies in the file as c0 1d fe ff. The
// top byte goes through an unsigned type because shifting a byte of 0x80 or more by 24 in a plain
// int would run into the sign. There is no bounds check, so the caller settles the vector's size
// first.
std::int32_t IntAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                   static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Reads one ten-byte extended number starting at `at`; two of them packed together therefore lie
// 10 apart.
long double ExtAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return DecodeExtended(bytes.data() + at);
}

// Copied with memcpy because a place in a byte vector is not a float object and need not be
// aligned as one. The four bytes are taken in the host's order.
float FloatAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  float value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

// Two of every list, every field set to something of its own.
SavedLevel SampleLevel() {
  SavedLevel level;
  SavedGameRecord& g = level.game;
  g.Level = 7;
  g.Score = -123456;
  g.RecordPosition = 3;
  g.Lives = 2;
  // Six letters: the length byte at 16 holds 6, the letters fill 17 to 22, and the rest of the
  // name's room stays zero. The offset and gap tests both count on this length.
  g.PlayerName = "Astrid";
  g.BackgroundPlaces = {{{1.5f, -2.5f}, {3.25f, 4}, {-5, 6.125f}}};
  g.UfoCountdown = 11;
  g.WalkOutCountdown = 22;
  g.HeroShown = 1;
  g.IntroRunning = 1;
  g.HeroLost = 1;
  g.GameOver = 1;
  g.TimeOver = 1;
  g.TimeOverTime = 1.25L;
  g.LevelDone = 1;
  g.LevelDoneTime = 2.5L;
  g.LevelTime = 41.333L;
  g.LevelTimeTotal = 70.1L;
  g.FreezeTime = -1;

  SavedHeroRecord& h = level.hero;
  // Listed in the record's field order: place, size, direction, frame, jump counter, eight flag
  // bytes, two numbers. The flags alternate 1 and 0, so two neighbours swapped in the file would
  // show.
  h = {-10.1L, 3.3L, 1.6L, 0.8L, 1, 4, 17, 1, 0, 1, 0, 1, 0, 1, 0, 0.75L, -0.5L};

  level.platforms = {{-10, -10.3L, 0.5L, 2.75L, 1, 1, 20, 0},
                     {10.5L, 4.9L, 0.5L, 2.75L, 0, 1, 33, 9}};
  // Kinds 1 and 6 are the lowest and highest that still read back; the damage cases show 0 and 7
  // being dropped.
  level.bonuses = {{1, 3.1L, -4.4L, 0.5L, 0.5L, 0}, {6, 0, 0, 0.7L, 0.7L, 1}};
  for (std::uint8_t kind : {2, 4}) {
    SavedEnemyRecord& e = level.enemies.emplace_back();
    e.Kind = kind;
    // Kind 2 gives the place (3, -0.5) and kind 4 gives (6, -1), so the two records can be told
    // apart by value.
    e.X = kind * 1.5L;
    e.Y = -kind * 0.25L;
    e.InFlight = 1;
    e.StunForward = 1;
    e.Frame = 3;
    e.Direction = 0;
    for (int n = 0; n < SavedEnemyRecord::kPathPoints; ++n) e.Path[n] = {n * 0.2L, 10 - n * 0.1L};
    e.PathIndex = 42;
    // Both enemies stand on the second and last platform. A case that loses that platform
    // therefore loses the enemies too.
    e.PlatformIndex = 1;
  }
  return level;
}

// The offsets are literal numbers, so a field that moves fails here even when encoder and decoder
// still agree with each other.
TEST(SavedLevelFiles, RecordsHaveTheirSizesAndFieldsTheirOffsets) {
  const SavedLevel level = SampleLevel();
  const SavedLevelBytes bytes = EncodeSavedLevel(level);
  // These are assertions, not expectations, because the lookups below index the vectors unchecked
  // and must not run on a short one.
  ASSERT_EQ(bytes.game.size(), 152u);
  ASSERT_EQ(bytes.hero.size(), 96u);
  ASSERT_EQ(bytes.platforms.size(), 2 * 64u);
  ASSERT_EQ(bytes.bonuses.size(), 2 * 56u);
  ASSERT_EQ(bytes.enemies.size(), 2 * 2456u);

  const auto& game = bytes.game;
  EXPECT_EQ(IntAt(game, 0), 7);
  EXPECT_EQ(IntAt(game, 4), -123456);
  EXPECT_EQ(game[4], 0xc0);  // little-endian: the low byte first
  EXPECT_EQ(IntAt(game, 8), 3);
  EXPECT_EQ(IntAt(game, 12), 2);
  EXPECT_EQ(game[16], 6);
  EXPECT_EQ(std::string(game.begin() + 17, game.begin() + 23), "Astrid");
  EXPECT_EQ(FloatAt(game, 28), 1.5f);
  // The last of six floats packed from 28: 28 + 5 * 4 = 48.
  EXPECT_EQ(FloatAt(game, 48), 6.125f);
  EXPECT_EQ(IntAt(game, 52), 11);
  EXPECT_EQ(IntAt(game, 56), 22);
  // Five flags lie together from 60; the one for the finished level lies apart at 82, right behind
  // the ten bytes of the number at 72.
  for (std::size_t at : {60, 61, 62, 63, 64, 82}) EXPECT_EQ(game[at], 1) << at;
  // Compared exactly, without a tolerance: the ten-byte form has to bring back the very value that
  // was written.
  EXPECT_EQ(ExtAt(game, 72), 1.25L);
  EXPECT_EQ(ExtAt(game, 88), 2.5L);
  EXPECT_EQ(ExtAt(game, 104), 41.333L);
  EXPECT_EQ(ExtAt(game, 120), 70.1L);
  EXPECT_EQ(ExtAt(game, 136), -1);

  const auto& hero = bytes.hero;
  EXPECT_EQ(ExtAt(hero, 0), -10.1L);
  EXPECT_EQ(ExtAt(hero, 10), 3.3L);
  // The first pair of numbers ends at 20, and four zero bytes bring the second pair to 24.
  EXPECT_EQ(ExtAt(hero, 24), 1.6L);
  EXPECT_EQ(ExtAt(hero, 34), 0.8L);
  EXPECT_EQ(hero[44], 1);
  EXPECT_EQ(IntAt(hero, 48), 4);
  EXPECT_EQ(IntAt(hero, 52), 17);
  const std::vector<std::uint8_t> flags(hero.begin() + 56, hero.begin() + 64);
  EXPECT_EQ(flags, (std::vector<std::uint8_t>{1, 0, 1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(ExtAt(hero, 64), 0.75L);
  EXPECT_EQ(ExtAt(hero, 80), -0.5L);

  const auto& platforms = bytes.platforms;
  // Looking into the second record also checks the record size: a wrong step between records would
  // shift these fields.
  EXPECT_EQ(ExtAt(platforms, 64 + 0), 10.5L);
  EXPECT_EQ(ExtAt(platforms, 64 + 10), 4.9L);
  EXPECT_EQ(ExtAt(platforms, 64 + 34), 2.75L);
  EXPECT_EQ(platforms[64 + 48], 0);
  EXPECT_EQ(platforms[64 + 49], 1);
  EXPECT_EQ(IntAt(platforms, 64 + 52), 33);
  EXPECT_EQ(IntAt(platforms, 64 + 56), 9);

  const auto& bonuses = bytes.bonuses;
  EXPECT_EQ(IntAt(bonuses, 0), 1);
  EXPECT_EQ(ExtAt(bonuses, 8), 3.1L);
  EXPECT_EQ(ExtAt(bonuses, 18), -4.4L);
  EXPECT_EQ(IntAt(bonuses, 56), 6);
  EXPECT_EQ(ExtAt(bonuses, 56 + 42), 0.7L);
  EXPECT_EQ(bonuses[56 + 52], 1);

  const auto& enemies = bytes.enemies;
  const std::size_t second = 2456;
  EXPECT_EQ(enemies[second], 4);
  EXPECT_EQ(ExtAt(enemies, second + 8), 6);
  EXPECT_EQ(ExtAt(enemies, second + 18), -1);
  EXPECT_EQ(enemies[second + 30], 1);  // in flight
  EXPECT_EQ(enemies[second + 33], 1);  // stunned forward
  EXPECT_EQ(IntAt(enemies, second + 36), 3);
  EXPECT_EQ(enemies[second + 40], 0);
  // The last of the 100 path points starts at 48 + 24 * 99 = 2424. Its two numbers end at 2444,
  // and four zero bytes lead up to the path index at 2448.
  EXPECT_EQ(ExtAt(enemies, second + 48 + 24 * 99), 99 * 0.2L);
  EXPECT_EQ(ExtAt(enemies, second + 48 + 24 * 99 + 10), 10 - 99 * 0.1L);
  EXPECT_EQ(IntAt(enemies, second + 2448), 42);
  EXPECT_EQ(IntAt(enemies, second + 2452), 1);
}

// Bytes that no field owns are written as zeros.
TEST(SavedLevelFiles, ReservedBytesAreZero) {
  const SavedLevelBytes bytes = EncodeSavedLevel(SampleLevel());
  // The gaps are half-open ranges counted from the start of a record and are checked again in each
  // record of the file. The file must be a whole number of records, or the last round would read
  // past its end.
  const auto zeros = [](const std::vector<std::uint8_t>& file, std::size_t record,
                        std::vector<std::pair<std::size_t, std::size_t>> gaps) {
    for (std::size_t at = 0; at < file.size(); at += record) {
      for (const auto& [from, to] : gaps) {
        for (std::size_t b = from; b < to; ++b) EXPECT_EQ(file[at + b], 0) << "byte " << at + b;
      }
    }
  };
  // The first gap starts at 23 only because the sample name has six letters; a longer name would
  // move it.
  zeros(bytes.game, 152,
        {{23, 28}, {65, 72}, {83, 88}, {98, 104}, {114, 120}, {130, 136}, {146, 152}});
  zeros(bytes.hero, 96, {{20, 24}, {45, 48}, {74, 80}, {90, 96}});
  zeros(bytes.platforms, 64, {{20, 24}, {44, 48}, {50, 52}, {60, 64}});
  zeros(bytes.bonuses, 56, {{4, 8}, {28, 32}, {53, 56}});
  std::vector<std::pair<std::size_t, std::size_t>> enemyGaps{{1, 8}, {41, 48}};
  // A path point takes 24 bytes but its two numbers fill only 20, so the first point leaves 68 to
  // 71 unused.
  for (std::size_t n = 0; n < 100; ++n) enemyGaps.push_back({48 + 24 * n + 20, 48 + 24 * n + 24});
  zeros(bytes.enemies, 2456, enemyGaps);
}

TEST(SavedLevelFiles, WhatIsWrittenReadsBackTheSame) {
  // The sample holds only records the decoder accepts, so nothing is dropped on the way and the
  // whole level can be compared.
  const SavedLevel level = SampleLevel();
  const auto decoded = DecodeSavedLevel(EncodeSavedLevel(level));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, level);
}

struct DamagedCase {
  const char* name;
  std::function<void(SavedLevelBytes&)> damage;
  bool resumes;  // a level comes back at all
  // Records left once the unusable ones are dropped. They are compared only when a level comes
  // back.
  std::size_t platforms, bonuses, enemies;
};

// Overwrites four bytes in place, low byte first, and never lengthens the file. A negative value
// keeps its sign bits through the shift: -1 becomes four bytes of 0xff.
void PutInt(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutExt(std::vector<std::uint8_t>& bytes, std::size_t at, long double value) {
  const ExtendedBytes encoded = EncodeExtended(value);
  std::copy(encoded.begin(), encoded.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// The list's first record, again and again, to `count` records.
void Repeat(std::vector<std::uint8_t>& list, std::size_t size, std::size_t count) {
  // Copied out before the list is cleared, since the clearing would take the source away. The list
  // must hold at least one whole record.
  const std::vector<std::uint8_t> first(list.begin(),
                                        list.begin() + static_cast<std::ptrdiff_t>(size));
  list.clear();
  for (std::size_t n = 0; n < count; ++n) list.insert(list.end(), first.begin(), first.end());
}

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInf = std::numeric_limits<long double>::infinity();

// Each damage reads as something a level can be made of, or as no level.
TEST(SavedLevelFiles, DamagedFilesReadAsSomethingSound) {
  // Two outcomes run through these cases. A bonus or enemy with a kind or index out of range is
  // dropped alone, while a number that is not finite, too long a list, a short game or hero
  // record, or no platform at all refuses the whole level.
  const DamagedCase cases[] = {
      {"intact", [](SavedLevelBytes&) {}, true, 2, 2, 2},
      {"no game.dat", [](SavedLevelBytes& b) { b.game.clear(); }, false, 0, 0, 0},
      {"game.dat one byte short", [](SavedLevelBytes& b) { b.game.pop_back(); }, false, 0, 0, 0},
      {"no hero.dat", [](SavedLevelBytes& b) { b.hero.clear(); }, false, 0, 0, 0},
      {"hero.dat short", [](SavedLevelBytes& b) { b.hero.resize(60); }, false, 0, 0, 0},
      {"game.dat with bytes after its record", [](SavedLevelBytes& b) { b.game.resize(400, 7); },
       true, 2, 2, 2},
      // The hero who loses a life comes back on the first platform.
      {"no list files",
       [](SavedLevelBytes& b) {
         b.platforms.clear();
         b.bonuses.clear();
         b.enemies.clear();
       },
       false, 0, 0, 0},
      {"no whole platform",
       [](SavedLevelBytes& b) {
         // One byte less than a record, so not a single platform can be read.
         b.platforms.resize(63);
         b.enemies.clear();
       },
       false, 0, 0, 0},
      {"no bonuses or enemies",
       [](SavedLevelBytes& b) {
         b.bonuses.clear();
         b.enemies.clear();
       },
       true, 2, 0, 0},
      // A saved level holds no more of anything than a few levels' worth.
      {"as many platforms as a level may hold",
       [](SavedLevelBytes& b) { Repeat(b.platforms, 64, SavedPlatformRecord::kMostRecords); }, true,
       64, 2, 2},
      {"a platform too many",
       [](SavedLevelBytes& b) { Repeat(b.platforms, 64, SavedPlatformRecord::kMostRecords + 1); },
       false, 0, 0, 0},
      {"as many bonuses as a level may hold",
       [](SavedLevelBytes& b) { Repeat(b.bonuses, 56, SavedBonusRecord::kMostRecords); }, true, 2,
       128, 2},
      {"a bonus too many",
       [](SavedLevelBytes& b) { Repeat(b.bonuses, 56, SavedBonusRecord::kMostRecords + 1); }, false,
       0, 0, 0},
      {"as many enemies as a level may hold",
       [](SavedLevelBytes& b) { Repeat(b.enemies, 2456, SavedEnemyRecord::kMostRecords); }, true, 2,
       2, 64},
      {"an enemy too many",
       [](SavedLevelBytes& b) { Repeat(b.enemies, 2456, SavedEnemyRecord::kMostRecords + 1); },
       false, 0, 0, 0},
      {"short trailing records",
       [](SavedLevelBytes& b) {
         // The incomplete tail of each list is ignored and does not refuse the file: 64 + 63 bytes
         // still give one platform. Enemies are then held against the platforms that were really
         // read.
         b.platforms.resize(64 + 63);
         b.bonuses.resize(56 + 10);
         b.enemies.resize(2456 + 2455);
       },
       true, 1, 1, 0},  // the one whole enemy stands on platform 1, now gone
      {"bonus kind 0", [](SavedLevelBytes& b) { PutInt(b.bonuses, 0, 0); }, true, 2, 1, 2},
      {"bonus kind 7", [](SavedLevelBytes& b) { PutInt(b.bonuses, 56, 7); }, true, 2, 1, 2},
      {"bonus kind negative", [](SavedLevelBytes& b) { PutInt(b.bonuses, 0, -1); }, true, 2, 1, 2},
      {"enemy kind 0", [](SavedLevelBytes& b) { b.enemies[0] = 0; }, true, 2, 2, 1},
      {"enemy kind 5", [](SavedLevelBytes& b) { b.enemies[2456] = 5; }, true, 2, 2, 1},
      {"path index 0", [](SavedLevelBytes& b) { PutInt(b.enemies, 2448, 0); }, true, 2, 2, 1},
      {"path index 101", [](SavedLevelBytes& b) { PutInt(b.enemies, 2448, 101); }, true, 2, 2, 1},
      {"platform index -1", [](SavedLevelBytes& b) { PutInt(b.enemies, 2452, -1); }, true, 2, 2, 1},
      {"platform index past the list",
       [](SavedLevelBytes& b) { PutInt(b.enemies, 2456 + 2452, 2); }, true, 2, 2, 1},
      // A balloon level builds one balloon per level number.
      {"level number 0", [](SavedLevelBytes& b) { PutInt(b.game, 0, 0); }, false, 0, 0, 0},
      {"level number beyond play", [](SavedLevelBytes& b) { PutInt(b.game, 0, 2'000'000'000); },
       false, 0, 0, 0},
      {"hero place not a number", [](SavedLevelBytes& b) { PutExt(b.hero, 0, kNaN); }, false, 0, 0,
       0},
      {"level time infinite", [](SavedLevelBytes& b) { PutExt(b.game, 104, kInf); }, false, 0, 0,
       0},
      {"platform place not a number",
       [](SavedLevelBytes& b) { PutExt(b.platforms, 64 + 10, kNaN); }, false, 0, 0, 0},
      {"enemy path point infinite",
       [](SavedLevelBytes& b) { PutExt(b.enemies, 2456 + 48 + 24 * 5, -kInf); }, false, 0, 0, 0},
  };
  const SavedLevelBytes intact = EncodeSavedLevel(SampleLevel());
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so one damage never carries over into the next.
    SavedLevelBytes bytes = intact;
    c.damage(bytes);
    const auto level = DecodeSavedLevel(bytes);
    // A mismatch here ends the whole test, since the counts below need a level to look into; the
    // trace names the case.
    ASSERT_EQ(level.has_value(), c.resumes);
    if (!level) continue;
    EXPECT_EQ(level->platforms.size(), c.platforms);
    EXPECT_EQ(level->bonuses.size(), c.bonuses);
    EXPECT_EQ(level->enemies.size(), c.enemies);
  }
}

TEST(SavedLevelFiles, ANameLongerThanTenReadsAsItsFirstTen) {
  SavedLevelBytes bytes = EncodeSavedLevel(SampleLevel());
  // Taken at its word, a length of 200 would run to byte 216, far past the 152-byte record.
  bytes.game[16] = 200;
  // Eleven letters fill 17 to 27. The last, 'k', lies just behind the ten the name has room for
  // and must not turn up in it.
  for (int i = 0; i < 11; ++i) bytes.game[17 + i] = static_cast<std::uint8_t>('a' + i);
  const auto level = DecodeSavedLevel(bytes);
  ASSERT_TRUE(level.has_value());
  EXPECT_EQ(level->game.PlayerName, "abcdefghij");
}

}  // namespace
