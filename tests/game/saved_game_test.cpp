// A running level through the five files and a restart of the program, on
// the headless engine.
#include "game/saved_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/extended_float.h"
#include "game/saved_level.h"
#include "level/baloon.h"
#include "level/bonus.h"
#include "level/enemy.h"
#include "level/enemy_kinds.h"
#include "level/platform.h"
#include "level/raven.h"
#include "level/sandclock.h"
#include "menus/record_input_menu.h"
#include "support/level.h"

namespace {

using testsupport::LevelTest;

class SavedGameTest : public LevelTest {
 protected:
  // A balloon level with every kind of bonus, the four enemies in the air,
  // knocked out and falling over, and the hero rising in a jump.
  void MakeBusyLevel() {
    WriteLevelAssets();
    StartLevel(5);
    FinishOpening();
    Play(30);
    TGame& g = game();
    g.SetScore(4321);
    g.SetLives(2);
    g.SetFreezeTime(1.5L);  // snow is falling
    g.SetLevelTime(33.3L);
    form().RecordPosition = 4;
    form().NameEntry().PlayerName = "Vera";

    bool firstDiamond = true;
    for (const auto& bonus : g.Bonuses()) {
      if (bonus->Kind() == BonusKind::kDiamond && firstDiamond) {
        bonus->Taken = 1;
        firstDiamond = false;
      }
      if (bonus->Kind() == BonusKind::kPear) {  // the raven dropped it
        bonus->Taken = 0;
        bonus->X = 4.25L;
        bonus->Y = -2.5L;
      }
    }

    g.RemoveEnemies();
    for (int kind = 0; kind < 4; ++kind) {
      TEnemy& enemy = g.AddEnemy(MakeEnemy(kind, g.Map(), g.Services()));
      enemy.CreateResources();
      const std::size_t platform = 4 + kind;
      enemy.PlatformIndex = static_cast<std::int32_t>(platform);
      enemy.X = g.Platforms()[platform]->X + 0.3L * kind;
      enemy.Y = g.Platforms()[platform]->Y + 1.2L;
      enemy.Direction = static_cast<std::uint8_t>(kind % 2);
    }
    TEnemy& jumping = *g.Enemies()[0];
    jumping.RestoreState(EnemyState::kInFlight);
    jumping.Frame = 5;
    for (int n = 1; n <= 30; ++n) jumping.Path[n] = {jumping.X + n * 0.2L, jumping.Y + n * 0.05L};
    jumping.Path[31] = {100, 0};
    jumping.PathIndex = 12;
    TEnemy& knockedOut = *g.Enemies()[1];
    knockedOut.RestoreState(EnemyState::kKnockedOut);
    knockedOut.Frame = knockedOut.Kind().stunFrames;
    TEnemy& landing = *g.Enemies()[2];
    landing.RestoreState(EnemyState::kLanding);
    landing.Frame = 3;
    TEnemy& falling = *g.Enemies()[3];
    falling.RestoreState(EnemyState::kFallingOver);
    falling.Frame = 2;
    falling.Spare = 1;

    THero& h = hero();
    h.X = 3.25L;
    h.Y = 2.5L;
    h.RestoreState(HeroState::kRising);
    h.JumpCounter = 12;
    h.Direction = 0;
    h.Frame = 4;
  }

  // The restart record asks for the running level; a second program on the
  // same working folder starts from it.
  std::unique_ptr<TMainForm> RestartedProgram() {
    form().StateFlow().Put(gsPlaying);
    form().StateFlow().PutMenuMode(0);
    EXPECT_TRUE(form().WriteRestartRecord(1, form().GameState()));
    auto second = std::make_unique<TMainForm>(kSeed + 1, DesktopServices{});
    second->FormCreate();
    second->ThreeImpactInit();
    return second;
  }

  void PlaySecond(TMainForm& second, int frames) { engine::RunFrames(second.Handlers(), frames); }
};

TEST_F(SavedGameTest, ABusyLevelComesBackFieldForField) {
  MakeBusyLevel();
  const SavedLevel before = game().SavedState();
  ASSERT_EQ(before.enemies.size(), 4u);
  ASSERT_EQ(before.bonuses.size(), game().Bonuses().size());
  ASSERT_TRUE(game().SaveGame());
  const auto onDisk = ReadSavedLevel();
  ASSERT_TRUE(onDisk.has_value());
  EXPECT_EQ(*onDisk, before);

  const auto second = RestartedProgram();
  ASSERT_EQ(second->GameState(), gsPlaying);
  TGame& restored = second->RunningGame();
  SavedLevel after = restored.SavedState();
  // Written for the record's sake, not read back.
  after.hero.Spare = before.hero.Spare;
  after.hero.SpareValue = before.hero.SpareValue;
  after.hero.LandOffset = before.hero.LandOffset;
  EXPECT_EQ(after.game, before.game);
  EXPECT_EQ(after.hero, before.hero);
  EXPECT_EQ(after.platforms, before.platforms);
  EXPECT_EQ(after.bonuses, before.bonuses);
  ASSERT_EQ(after.enemies.size(), before.enemies.size());
  for (std::size_t e = 0; e < before.enemies.size(); ++e) {
    EXPECT_EQ(after.enemies[e], before.enemies[e]) << "enemy " << e;
  }
  for (const auto& bonus : restored.Bonuses()) EXPECT_NE(bonus->Ring().Sprites[1], 0);
  for (const auto& balloon : restored.Balloons()) EXPECT_NE(balloon->Ring().Sprites[1], 0);

  // What the files do not keep is made anew.
  EXPECT_EQ(restored.Ravens().size(), 1u);
  EXPECT_FALSE(restored.Clouds().empty());
  EXPECT_EQ(restored.Balloons().size(), 5u);

  // The sprites are where the objects are, and the level shows.
  const auto place = [&](iHandle sprite) { return world().Sprite(sprite)->place; };
  EXPECT_FLOAT_EQ(place(restored.Hero().Sprite).x, 3.25f);
  EXPECT_FLOAT_EQ(place(restored.Platforms()[6]->Sprite).x,
                  static_cast<float>(game().Platforms()[6]->X));
  EXPECT_TRUE(Shown(restored.Hero().Sprite));
  EXPECT_FALSE(Shown(restored.Enemies()[1]->Sprite));  // knocked out
  EXPECT_TRUE(Shown(restored.Enemies()[0]->Sprite));

  // And it plays on: the jump ends, the knocked-out enemy gets up.
  form_.reset();
  PlaySecond(*second, 300);
  EXPECT_FALSE(restored.Enemies()[0]->InFlight());
  EXPECT_FALSE(restored.Enemies()[1]->KnockedOut());
}

// The five files go together: when the last cannot be written, none of the
// old ones is replaced, and no temporary file is left behind.
TEST_F(SavedGameTest, ASaveThatCannotWriteItsLastFileLeavesTheOldLevelWhole) {
  MakeBusyLevel();
  ASSERT_TRUE(game().SaveGame());
  const std::optional<SavedLevel> before = ReadSavedLevel();
  ASSERT_TRUE(before.has_value());

  game().SetScore(9999);
  game().Hero().X += 1;
  const std::filesystem::path data = folder_.path() / "data";
  std::filesystem::create_directories(data / "enemies.dat.tmp" / "in-the-way");
  EXPECT_FALSE(game().SaveGame());
  EXPECT_EQ(ReadSavedLevel(), before);
  for (const char* name : {"game.dat", "hero.dat", "platforms.dat", "bonuses.dat"}) {
    EXPECT_FALSE(std::filesystem::exists(data / (std::string(name) + ".tmp"))) << name;
  }
}

// Damage that leaves no level to resume, or a pose that names no picture.
TEST_F(SavedGameTest, DamagedFilesResumeSomethingSound) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& data)> damage;
    std::uint8_t state;
    std::optional<EnemyState> firstEnemy = std::nullopt;  // as it comes back
  };
  const auto truncate = [](const std::filesystem::path& file, std::uintmax_t size) {
    std::filesystem::resize_file(file, size);
  };
  const auto patch = [](const std::filesystem::path& file, std::size_t at, std::uint8_t value) {
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(at));
    out.put(static_cast<char>(value));
  };
  const auto patchTime = [](const std::filesystem::path& file, std::size_t at, long double value) {
    const ExtendedBytes bytes = EncodeExtended(value);
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(at));
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  constexpr std::uintmax_t k64MB = std::uintmax_t{64} << 20;
  const Case cases[] = {
      {"no game.dat", [](const auto& data) { std::filesystem::remove(data / "game.dat"); },
       gsMainMenu},
      // The hero who loses a life comes back on the first platform.
      {"empty platforms.dat", [&](const auto& data) { truncate(data / "platforms.dat", 0); },
       gsMainMenu},
      {"platforms.dat without a whole record",
       [&](const auto& data) { truncate(data / "platforms.dat", 63); }, gsMainMenu},
      // A million platforms, and more than the largest file the game reads
      // whole: both refused without reading them.
      {"platforms.dat of 64 MB", [&](const auto& data) { truncate(data / "platforms.dat", k64MB); },
       gsMainMenu},
      {"platforms.dat of 64 MB and a record",
       [&](const auto& data) { truncate(data / "platforms.dat", k64MB + 64); }, gsMainMenu},
      {"ten thousand enemies",
       [&](const auto& data) { truncate(data / "enemies.dat", 10'000 * 2456); }, gsMainMenu},
      // The hourglass finds no share of the time left in these, and keeps
      // the picture it shows.
      {"level time total 0", [&](const auto& data) { patchTime(data / "game.dat", 120, 0); },
       gsPlaying},
      {"level time 1e300", [&](const auto& data) { patchTime(data / "game.dat", 104, 1e300L); },
       gsPlaying},
      {"level time -1e300", [&](const auto& data) { patchTime(data / "game.dat", 104, -1e300L); },
       gsPlaying},
      {"short hero.dat", [&](const auto& data) { truncate(data / "hero.dat", 95); }, gsMainMenu},
      {"no enemies.dat", [](const auto& data) { std::filesystem::remove(data / "enemies.dat"); },
       gsPlaying},
      {"hero pose past its pictures",
       [&](const auto& data) {
         patch(data / "hero.dat", 44, 7);   // direction
         patch(data / "hero.dat", 48, 99);  // frame
       },
       gsPlaying},
      {"enemy frame past its pictures",
       [&](const auto& data) {
         patch(data / "enemies.dat", 36, 200);
         patch(data / "enemies.dat", 40, 9);
       },
       gsPlaying},
      {"enemy in flight and knocked out at once",
       [&](const auto& data) { patch(data / "enemies.dat", 28, 1); }, gsPlaying,
       EnemyState::kKnockedOut},
      {"path without its end",
       [&](const auto& data) {
         for (std::size_t n = 0; n < 100; ++n) patch(data / "enemies.dat", 48 + 24 * n + 9, 0x3f);
       },
       gsPlaying},
  };
  MakeBusyLevel();
  ASSERT_TRUE(game().SaveGame());
  const std::filesystem::path data = folder_.path() / "data";
  const std::filesystem::path keep = folder_.path() / "kept";
  std::filesystem::create_directories(keep);
  for (const char* name : {"game.dat", "hero.dat", "platforms.dat", "bonuses.dat", "enemies.dat"}) {
    std::filesystem::copy_file(data / name, keep / name);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& file : std::filesystem::directory_iterator(keep)) {
      std::filesystem::copy_file(file.path(), data / file.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    c.damage(data);
    const auto second = RestartedProgram();
    ASSERT_EQ(second->GameState(), c.state);
    if (c.firstEnemy) {
      EXPECT_EQ(second->RunningGame().Enemies().at(0)->State(), *c.firstEnemy);
    }
    PlaySecond(*second, 150);
    if (c.firstEnemy == EnemyState::kKnockedOut) {
      EXPECT_FALSE(
          second->RunningGame().Enemies().at(0)->KnockedOut());  // it gets up after the snow
    }
    if (c.state == gsMainMenu) {
      EXPECT_EQ(second->MenuMode(), 1);
      EXPECT_TRUE(second->RunningGame().Platforms().empty());
    } else {
      const THero& h = second->RunningGame().Hero();
      EXPECT_LE(h.Direction, 1);
      EXPECT_GE(h.Frame, 0);
      const std::int32_t hourglass = second->RunningGame().Sandclock().Frame;
      EXPECT_GE(hourglass, 1);
      EXPECT_LE(hourglass, TSandclock::kPictures);
    }
  }
}

// Each state written into a record whose other bytes are already set: the
// record must then hold exactly the state's flag bytes and those other bytes,
// and read back as the same state.
template <typename State, typename Record, typename Bytes>
void ExpectEachStateKeepsItsBytes(const std::vector<std::pair<State, Bytes>>& cases,
                                  Record (*recordWith)(const Bytes&), void (*write)(State, Record&),
                                  State (*read)(const Record&),
                                  const std::function<void(Record&)>& setOthers) {
  for (const auto& [state, bytes] : cases) {
    SCOPED_TRACE(static_cast<int>(state));
    Record written;
    setOthers(written);
    write(state, written);
    Record expected = recordWith(bytes);
    setOthers(expected);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(read(written), state);
  }
}

// The enemy record keeps the state as its six flag bytes and the direction of
// the stun, in the file's order from byte 28.
struct StateBytes {
  std::uint8_t knockedOut, stunned, inFlight, takingOff, landing, stunForward, biting;
};

SavedEnemyRecord RecordWith(const StateBytes& b) {
  SavedEnemyRecord record;
  record.KnockedOut = b.knockedOut;
  record.Stunned = b.stunned;
  record.InFlight = b.inFlight;
  record.TakingOff = b.takingOff;
  record.Landing = b.landing;
  record.StunForward = b.stunForward;
  record.Biting = b.biting;
  return record;
}

TEST(SavedEnemyStateTest, EachStateKeepsItsBytesAndReadsBackTheSame) {
  using enum EnemyState;
  ExpectEachStateKeepsItsBytes<EnemyState, SavedEnemyRecord, StateBytes>(
      {
          {kWalking, {0, 0, 0, 0, 0, 1, 0}},
          {kTakingOff, {0, 0, 0, 1, 0, 1, 0}},
          {kInFlight, {0, 0, 1, 0, 0, 1, 0}},
          {kLanding, {0, 0, 0, 0, 1, 1, 0}},
          {kBiting, {0, 0, 0, 0, 0, 1, 1}},
          {kFallingOver, {0, 1, 0, 0, 0, 1, 0}},
          {kKnockedOut, {1, 0, 0, 0, 0, 0, 0}},
          {kGettingUp, {0, 1, 0, 0, 0, 0, 0}},
      },
      RecordWith, WriteEnemyState, ReadEnemyState, [](SavedEnemyRecord& record) {
        record.Spare = 1;
        record.Frame = 4;
      });
}

// Bytes that no enemy in play could have written still read as one state: the
// first flag set in the order the enemy's step looks at them, and any byte
// other than 0 counts as set.
TEST(SavedEnemyStateTest, FlagsThatCannotGoTogetherReadAsTheFirstInTheStepsOrder) {
  struct Case {
    const char* what;
    StateBytes bytes;
    EnemyState state;
  };
  using enum EnemyState;
  const Case cases[] = {
      {"every flag", {1, 1, 1, 1, 1, 1, 1}, kKnockedOut},
      {"knocked out in flight", {1, 0, 1, 0, 0, 0, 0}, kKnockedOut},
      {"knocked out, the stun forward", {1, 0, 0, 0, 0, 1, 0}, kKnockedOut},
      {"knocked out and getting up", {1, 1, 0, 0, 0, 0, 0}, kKnockedOut},
      {"taking off and landing", {0, 0, 0, 1, 1, 1, 0}, kTakingOff},
      {"landing in flight", {0, 0, 1, 0, 1, 1, 0}, kLanding},
      {"biting in flight", {0, 0, 1, 0, 0, 1, 1}, kInFlight},
      {"biting and stunned", {0, 1, 0, 0, 0, 1, 1}, kBiting},
      {"stunned as 7, the stun forward as 2", {0, 7, 0, 0, 0, 2, 0}, kFallingOver},
      {"stunned as 255, the stun backward", {0, 255, 0, 0, 0, 0, 0}, kGettingUp},
      {"walking, the stun backward", {0, 0, 0, 0, 0, 0, 0}, kWalking},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadEnemyState(RecordWith(c.bytes)), c.state) << c.what;
  }
}

// The hero record keeps the state as seven flag bytes from byte 56 (the
// spare byte between dying and crouching always 0).
struct HeroBytes {
  std::uint8_t walking, falling, rising, dying, crouching, landing, pickingUp;
};

SavedHeroRecord HeroRecordWith(const HeroBytes& b) {
  SavedHeroRecord record;
  record.Walking = b.walking;
  record.Falling = b.falling;
  record.Rising = b.rising;
  record.Dying = b.dying;
  record.Crouching = b.crouching;
  record.Landing = b.landing;
  record.PickingUp = b.pickingUp;
  return record;
}

// The spare byte is written as 0 whatever it held.
TEST(SavedHeroStateTest, EachStateKeepsItsBytesAndReadsBackTheSame) {
  using enum HeroState;
  ExpectEachStateKeepsItsBytes<HeroState, SavedHeroRecord, HeroBytes>(
      {
          {kStanding, {0, 0, 0, 0, 0, 0, 0}},
          {kWalking, {1, 0, 0, 0, 0, 0, 0}},
          {kCrouching, {0, 0, 0, 0, 1, 0, 0}},
          {kRising, {0, 0, 1, 0, 0, 0, 0}},
          {kFalling, {0, 1, 0, 0, 0, 0, 0}},
          {kLanding, {0, 0, 0, 0, 0, 1, 0}},
          {kPickingUp, {0, 0, 0, 0, 0, 0, 1}},
          {kDyingStanding, {0, 0, 0, 1, 0, 0, 0}},
          {kDyingWalking, {1, 0, 0, 1, 0, 0, 0}},
          {kDyingCrouching, {0, 0, 0, 1, 1, 0, 0}},
          {kDyingLanding, {0, 0, 0, 1, 0, 1, 0}},
          {kDyingPickingUp, {0, 0, 0, 1, 0, 0, 1}},
      },
      HeroRecordWith, WriteHeroState, ReadHeroState, [](SavedHeroRecord& record) {
        record.Frame = 4;
        record.JumpCounter = 7;
      });
  SavedHeroRecord spare;
  spare.Spare = 1;
  WriteHeroState(kWalking, spare);
  EXPECT_EQ(spare.Spare, 0);
}

// Bytes that no hero in play could have written still read as one state:
// dying first, then the first flag in the order of the air, the take-off,
// the landing, the pick-up and the walk; any byte other than 0 counts as set.
TEST(SavedHeroStateTest, FlagsThatCannotGoTogetherReadByTheirOrder) {
  struct Case {
    const char* what;
    HeroBytes bytes;
    HeroState state;
  };
  using enum HeroState;
  const Case cases[] = {
      {"every flag", {1, 1, 1, 1, 1, 1, 1}, kDyingCrouching},
      {"dying in the air", {0, 1, 1, 1, 0, 0, 0}, kDyingStanding},
      {"dying walking in the air", {1, 1, 0, 1, 0, 0, 0}, kDyingWalking},
      {"dying landing and picking up", {0, 0, 0, 1, 0, 1, 1}, kDyingLanding},
      {"dying as 9, picking up and walking", {1, 0, 0, 9, 0, 0, 1}, kDyingPickingUp},
      {"rising and falling", {0, 1, 1, 0, 0, 0, 0}, kFalling},
      {"rising and walking", {1, 0, 1, 0, 0, 0, 0}, kRising},
      {"crouching in the air", {0, 0, 1, 0, 1, 0, 0}, kRising},
      {"crouching and landing", {0, 0, 0, 0, 1, 1, 0}, kCrouching},
      {"landing and picking up", {0, 0, 0, 0, 0, 1, 1}, kLanding},
      {"picking up as 255 and walking", {1, 0, 0, 0, 0, 0, 255}, kPickingUp},
      {"walking as 2", {2, 0, 0, 0, 0, 0, 0}, kWalking},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadHeroState(HeroRecordWith(c.bytes)), c.state) << c.what;
  }
}

}  // namespace
