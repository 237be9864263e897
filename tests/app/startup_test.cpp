/*
 * Drives the program from its start against files written into a test folder, and checks what is
 * loaded, what falls back to defaults and what is left on disk. Most tests first put bytes into
 * data/, then call Start() and look at the form, its scenery, music or the files. The
 * restart-record test instead builds the form itself, because it has to look between the start's
 * steps. A second fixture writes small picture packs with one table entry under the test's control
 * and checks that a bad entry yields no texture.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/paths.h"
#include "kit/texture_pack.h"
#include "support/program.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramTest;

// When ReadWholeFile gives no value the result is an empty vector, so a file that could not be
// read shows up as a failed comparison or size check.
std::vector<std::uint8_t> FileBytes(const std::string& name) {
  return engine::ReadWholeFile(name).value_or(std::vector<std::uint8_t>{});
}

class StartupTest : public ProgramTest {};

TEST_F(StartupTest, AFirstStartWritesTheDefaultSettingsAndHighScores) {
  Start();
  // Twenty bytes: byte 3 is the country's length, bytes 4 to 13 are its letters, and byte 14 holds
  // the boss key code, 88 by default.
  const std::vector<std::uint8_t> settings = {1, 1, 1, 0, 0,  0, 0, 0, 0, 0,
                                              0, 0, 0, 0, 88, 0, 0, 0, 0, 0};
  EXPECT_EQ(FileBytes("data/settings.dat"), settings);

  const auto records = FileBytes("data/records.dat");
  // The loop below indexes up to byte 159, so a wrong size has to end the test here.
  ASSERT_EQ(records.size(), 160u);
  for (int entry = 0; entry < 10; ++entry) {
    // Each entry takes 16 bytes: the name's length, ten bytes for the name, one zero byte, then
    // the score in four bytes. "Anonymous" has nine letters, so the tenth name byte, e[10], stays
    // 0.
    const std::uint8_t* e = &records[entry * 16];
    EXPECT_EQ(e[0], 9);
    EXPECT_EQ(std::string(e + 1, e + 10), "Anonymous");
    EXPECT_EQ(e[10], 0);
    EXPECT_EQ(e[11], 0);
    // The score is stored lowest byte first: the first entry's 1000 is 232, 3, 0, 0, since 232 + 3
    // * 256 = 1000.
    const int score = e[12] | e[13] << 8 | e[14] << 16 | e[15] << 24;
    EXPECT_EQ(score, 1000 - 100 * entry);
  }
  EXPECT_FALSE(form().StartedFromRestart());
}

// What a restart record brings back, whatever its restarted byte says: the
// state and the menus' mode, or the main menu for a state the game does not
// know; the wait while a result was sent comes back as the question before
// it. The record stays until the engine has started on what it names. A
// record whose flags are neither 0 nor 1 is damaged (or another file read
// through a link): it brings nothing back, opens nothing, and is deleted.
TEST_F(StartupTest, ARestartRecordIsAppliedAndDeleted) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> record;
    EngineStart start;
    std::uint8_t state;
    std::uint8_t menuMode;
    // False for the records that must be refused. It also tells whether the file is still there
    // after FormCreate, as a refused record is deleted at once and an accepted one is not.
    bool restarted = true;
  };
  // The record's bytes are, in order, start-at-once, state, menu mode, restarted and four link
  // bytes. For state 99 the stored menu mode 0 is expected to come back as 1, so falling back to
  // the main menu replaces the mode too.
  const Case cases[] = {
      {"help, restarted 0", {1, gsHelp, 1, 0, 0, 0, 1, 0}, EngineStart::kWindowed, gsHelp, 1},
      {"help, restarted 1", {1, gsHelp, 1, 1, 0, 0, 1, 0}, EngineStart::kWindowed, gsHelp, 1},
      {"help, restarted 77", {1, gsHelp, 1, 77, 0, 0, 1, 0}, EngineStart::kWindowed, gsHelp, 1},
      {"start-at-once clear",
       {0, gsPlaying, 0, 0, 0, 0, 0, 0},
       EngineStart::kOnActivation,
       gsPlaying,
       0},
      {"unknown state", {1, 99, 0, 0, 0, 0, 0, 0}, EngineStart::kWindowed, gsMainMenu, 1},
      {"sending", {1, gsSending, 0, 0, 0, 0, 0, 0}, EngineStart::kWindowed, gsAskSendResult, 0},
      {"link byte 2", {1, gsHelp, 1, 0, 2, 0, 0, 0}, EngineStart::kWindowed, gsMainMenu, 1, false},
      {"link bytes of text",
       {1, gsHelp, 1, 0, 'h', 't', 't', 'p'},
       EngineStart::kWindowed,
       gsMainMenu,
       1,
       false},
      {"start-at-once 9",
       {9, gsHelp, 1, 0, 0, 0, 0, 0},
       EngineStart::kWindowed,
       gsMainMenu,
       1,
       false},
      {"menu mode 255",
       {1, gsHelp, 255, 0, 0, 0, 0, 0},
       EngineStart::kWindowed,
       gsMainMenu,
       1,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, since the case before it ends with the file deleted.
    folder_.Write("data/boss.dat", c.record);
    opened_.clear();
    DesktopServices desktop;
    // Stands in for the desktop: it notes the target and reports success, so opened_ shows whether
    // a refused record tried to open anything.
    desktop.openDocument = [this](const std::string& target) {
      opened_.push_back(target);
      return true;
    };
    form_ = std::make_unique<TMainForm>(kSeed, desktop);
    EXPECT_EQ(form().FormCreate(), c.start);
    EXPECT_EQ(form().StartedFromRestart(), c.restarted);
    EXPECT_EQ(form().GameState(), c.state);
    EXPECT_EQ(form().MenuMode(), c.menuMode);
    EXPECT_EQ(fs::exists("data/boss.dat"), c.restarted);
    if (!c.restarted) {
      EXPECT_TRUE(opened_.empty());
    }
    // A start that waits for activation gets it here, before the engine is initialised; the
    // windowed cases go straight on.
    if (c.start == EngineStart::kOnActivation) form().FormActivate();
    form().ThreeImpactInit();
    // By now the record is gone in every case: the refused ones since FormCreate, the accepted
    // ones only after this later step.
    EXPECT_FALSE(fs::exists("data/boss.dat"));
  }
}

TEST_F(StartupTest, DamagedStoredFilesGiveTheDefaultsAndAreMendedByTheNextSave) {
  // All three files are shorter than their full sizes of 20, 160 and 8 bytes.
  folder_.Write("data/settings.dat", std::vector<std::uint8_t>{0, 0, 0});
  folder_.Write("data/records.dat", std::vector<std::uint8_t>(100, 0xee));
  folder_.Write("data/boss.dat", std::vector<std::uint8_t>{1, 2});
  Start();
  EXPECT_TRUE(form().Settings.Display());
  EXPECT_EQ(form().Settings.BossKeyCode(), 88);
  EXPECT_EQ(form().RecordTable.Score(0), 1000);
  EXPECT_EQ(form().RecordTable.Name(9), "Anonymous");
  EXPECT_FALSE(form().StartedFromRestart());
  EXPECT_FALSE(fs::exists("data/boss.dat"));
  // Loading the defaults does not rewrite the damaged file; it keeps its 3 bytes until
  // SaveSettings replaces it with a full 20.
  EXPECT_EQ(FileBytes("data/settings.dat").size(), 3u);
  ASSERT_TRUE(SaveSettings(form().Settings));
  EXPECT_EQ(FileBytes("data/settings.dat").size(), 20u);
}

// Whatever lies in a stored file's place, the start neither fails nor waits:
// anything but a long-enough regular file gives the defaults and is left as
// it is, and only a record's own bytes are read from a file that has grown.
TEST_F(StartupTest, WhatLiesInAStoredFilesPlaceGivesTheRecordOrTheDefaults) {
  // Values that differ from the defaults, so that the checks can tell a record that was read from
  // one that was replaced.
  TSettings mine = TSettings::Defaults();
  mine.SetSound(false);
  mine.SetBossKeyCode(59);
  TRecordTable myTable;
  myTable.PutDefaults();
  myTable.SetScore(0, 4242);
  enum class Place { kFolder, kPipe, kShort, kGrown };
  struct Case {
    const char* file;
    std::vector<std::uint8_t> record;
    Place place;
  };
  const std::vector<std::uint8_t> settingsBytes(mine.bytes.begin(), mine.bytes.end());
  const std::vector<std::uint8_t> recordBytes(myTable.bytes.begin(), myTable.bytes.end());
  const Case cases[] = {
      {"data/settings.dat", settingsBytes, Place::kFolder},
      {"data/settings.dat", settingsBytes, Place::kPipe},
      {"data/settings.dat", settingsBytes, Place::kShort},
      {"data/settings.dat", settingsBytes, Place::kGrown},
      {"data/records.dat", recordBytes, Place::kFolder},
      {"data/records.dat", recordBytes, Place::kPipe},
      {"data/records.dat", recordBytes, Place::kShort},
      {"data/records.dat", recordBytes, Place::kGrown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " as case " + std::to_string(static_cast<int>(c.place)));
    // Clears what the last case left, as a folder or pipe under the same name would get in the way
    // of the next one.
    fs::remove_all("data");
    fs::create_directories("data");
    switch (c.place) {
      case Place::kFolder:
        fs::create_directories(c.file);
        break;
      case Place::kPipe:
        // Opening a pipe for plain reading blocks until a writer comes, and none does here, so a
        // loader that opened it that way would hang the test.
        ASSERT_EQ(mkfifo(c.file, 0600), 0);
        break;
      case Place::kShort:
        // One byte short of the full record, 19 or 159 bytes: the nearest length that must still
        // give the defaults.
        folder_.Write(c.file, std::vector<std::uint8_t>(c.record.begin(), c.record.end() - 1));
        break;
      case Place::kGrown:
        folder_.Write(c.file, c.record);
        // The record is followed by zeros up to 1 GiB, so a loader that took in the whole file
        // would need that much memory.
        fs::resize_file(c.file, std::uintmax_t{1} << 30);  // sparse
        break;
    }
    const StartupFiles files = LoadStartupFiles();
    const bool isSettings = std::string(c.file) == "data/settings.dat";
    const bool expectRecord = c.place == Place::kGrown;
    if (isSettings) {
      EXPECT_EQ(files.settings.bytes, expectRecord ? mine.bytes : TSettings::Defaults().bytes);
    } else {
      TRecordTable defaults;
      defaults.PutDefaults();
      EXPECT_EQ(files.records.bytes, expectRecord ? myTable.bytes : defaults.bytes);
    }
    // symlink_status looks at the entry itself without following a link; a folder or pipe counts
    // as present just as a file does.
    EXPECT_TRUE(fs::exists(fs::symlink_status(c.file)));
  }
}

TEST_F(StartupTest, AStartRemovesTheTemporariesOfWritesKilledHalfWay) {
  TSettings mine = TSettings::Defaults();
  mine.SetMusic(false);
  ASSERT_TRUE(SaveSettings(mine));
  folder_.Write("data/settings.dat.tmp", std::vector<std::uint8_t>{0, 0, 0});
  folder_.Write("data/records.dat.tmp", std::vector<std::uint8_t>(160, 1));
  Start();
  EXPECT_FALSE(fs::exists("data/settings.dat.tmp"));
  EXPECT_FALSE(fs::exists("data/records.dat.tmp"));
  // The music setting saved before the start survives, so clearing the temporaries leaves the
  // finished file in use.
  EXPECT_FALSE(form().Settings.Music());
}

TEST_F(StartupTest, NameAndCountryLengthsAboveTenReadAsTen) {
  TSettings settings = TSettings::Defaults();
  settings.bytes[3] = 200;
  // The letters fill bytes 4 to 13 completely. Reading past ten would run into byte 14, the boss
  // key code.
  for (int i = 0; i < 10; ++i) settings.bytes[4 + i] = static_cast<std::uint8_t>('A' + i);
  TRecordTable records;
  records.PutDefaults();
  // Byte 16 is the length byte of entry 1, as entries are 16 bytes long; its score, 1000 - 100 =
  // 900, must not be disturbed.
  records.bytes[16] = 255;
  EXPECT_EQ(settings.Country(), "ABCDEFGHIJ");
  EXPECT_EQ(records.Name(1).size(), 10u);
  EXPECT_EQ(records.Score(1), 900);
}

TEST_F(StartupTest, LinkBytesSetEarlierInTheRunAreWrittenAgainByALaterRecord) {
  folder_.Write("data/boss.dat", std::vector<std::uint8_t>{1, gsMainMenu, 1, 0, 0, 1, 0, 1});
  Start();
  // Only the first two bytes come from the arguments. The restarted byte is written as 1 although
  // the record read held 0, while the menu mode and the link bytes 0, 1, 0, 1 are carried over
  // from the start.
  form().WriteRestartRecord(0, gsRecords);
  EXPECT_EQ(FileBytes("data/boss.dat"),
            (std::vector<std::uint8_t>{0, gsRecords, 1, 1, 0, 1, 0, 1}));
}

TEST_F(StartupTest, AFreshStartRunsTheOpeningSwirlAloneUntilTheMenuShowsOnFrame231) {
  Start();
  EXPECT_EQ(form().GameState(), gsMainMenu);
  EXPECT_DOUBLE_EQ(static_cast<double>(form().Scenery().IntroTimer), 3.0);
  EXPECT_FALSE(Shown(form().CursorSprite()));
  // Nothing but the swirl runs: not even a level start asked for meanwhile.
  form().StateFlow().Put(gsLevelStart);
  Play(230);
  EXPECT_GT(form().Scenery().IntroTimer, 0);
  // A level start lasts one frame once the game runs, so finding it unchanged after 230 frames
  // shows that the state flow was held.
  EXPECT_EQ(form().GameState(), gsLevelStart);
  EXPECT_FALSE(Shown(form().CursorSprite()));
  EXPECT_EQ(form().Scenery().ZoomCounter, 120);
  EXPECT_FLOAT_EQ(world().Sprite(form().Scenery().BackgroundSprite)->scale.x, 20);
  // Puts the menu back before the swirl ends, so that frame 231 shows the menu instead of starting
  // the level.
  form().StateFlow().Put(gsMainMenu);
  Play(1);
  EXPECT_LT(form().Scenery().IntroTimer, 0);
  EXPECT_TRUE(Shown(form().CursorSprite()));
  EXPECT_TRUE(Shown(form().Scenery().SunSprite));
}

TEST_F(StartupTest, AStartFromARestartRecordSkipsTheSwirl) {
  folder_.Write("data/boss.dat", std::vector<std::uint8_t>{1, gsMainMenu, 1, 0, 0, 0, 0, 0});
  Start();
  // A negative timer means the swirl is over; the background must therefore already have its final
  // 20 by 15 scale without a frame being played.
  EXPECT_LT(form().Scenery().IntroTimer, 0);
  EXPECT_FLOAT_EQ(world().Sprite(form().Scenery().BackgroundSprite)->scale.x, 20);
  EXPECT_FLOAT_EQ(world().Sprite(form().Scenery().BackgroundSprite)->scale.y, 15);
  EXPECT_TRUE(Shown(form().Scenery().SunSprite));
  EXPECT_TRUE(Shown(form().Scenery().MenuCloudSprite));
  EXPECT_TRUE(Shown(form().CursorSprite()));
}

TEST_F(StartupTest, TheLevelStartLastsExactlyOneFrame) {
  Start();
  // Needed because the state flow stands still during the swirl, and the level start would not be
  // passed on.
  SkipIntro();
  form().StateFlow().Put(gsLevelStart);
  Play(1);
  EXPECT_EQ(form().GameState(), gsPlaying);
}

TEST_F(StartupTest, TheLoadingPictureIsDrawnAtOnceWhileLoadingAndHiddenAfter) {
  Start();
  EXPECT_GE(backend().singlePresentations(), 5u);
  EXPECT_FALSE(Shown(form().LoadingSprite()));
}

TEST_F(StartupTest, ASongThatComesBackToItsFirstOrderStartsAgainFromItsFile) {
  folder_.Write("sound/1.xm", "Extended Module: test");
  Start();
  const iHandle first = form().Music().MusicSong;
  ASSERT_NE(first, 0);
  // Moves the song away from order 0 first, so that the later return to 0 is a change the music
  // check can notice.
  backend().SetSongOrder(first, 3);
  Play(1);  // still in the swirl: no music check
  SkipIntro();
  Play(1);
  EXPECT_EQ(form().Music().MusicSong, first);
  backend().SetSongOrder(first, 0);
  Play(1);
  // A new handle shows that the song was created again rather than rewound, and the next check
  // that the new one is playing.
  EXPECT_NE(form().Music().MusicSong, first);
  EXPECT_EQ(backend().songPlaying(), form().Music().MusicSong);
}

class TexturePackTest : public testsupport::HeadlessWorldTest {
 protected:
  // A pack with one good entry (a PNG header) and a table entry of our own.
  void WritePack(std::uint32_t offset, std::uint32_t size) {
    const auto png = testsupport::PngHeader(2, 2);
    std::vector<std::uint8_t> pack;
    const auto put = [&pack](std::uint32_t v) {
      // Writes the number lowest byte first, so 16 becomes 16, 0, 0, 0.
      for (int i = 0; i < 4; ++i) pack.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // The table has two entries of 8 bytes, offset then size, so the picture behind it begins at
    // byte 16.
    put(16);
    put(static_cast<std::uint32_t>(png.size()));
    put(offset);
    put(size);
    pack.insert(pack.end(), png.begin(), png.end());
    folder_.Write("data/Pack.dat", pack);
  }
};

TEST_F(TexturePackTest, DamagedEntriesGiveNoTextureAndAllocateNothingHuge) {
  struct Case {
    std::uint32_t offset;
    std::uint32_t size;
  };
  // In turn: a start beyond the end, a size beyond the end, a huge size, a sum that wraps, and an
  // empty entry. 0xfffffff0 + 0x20 is 0x10 in 32 bits, so a check on the wrapped sum would take
  // that entry for one inside the file.
  const Case damaged[] = {{5000, 10}, {16, 5000}, {16, 0x80000000u}, {0xfffffff0u, 0x20u}, {16, 0}};
  for (const Case& c : damaged) {
    WritePack(c.offset, c.size);
    // The good entry must still load from the same pack, which pins the failure on entry 1 alone.
    EXPECT_NE(LoadPackedTexture("data\\Pack.dat", 0, 1000001), 0);
    EXPECT_EQ(LoadPackedTexture("data\\Pack.dat", 1, 1000002), 0) << c.offset << " " << c.size;
    EXPECT_FALSE(ReadPackEntry("data\\Pack.dat", 1).has_value());
  }
  // An index far beyond the two-entry table: entry 40 would lie at byte 320.
  EXPECT_EQ(LoadPackedTexture("data\\Pack.dat", 40, 1000003), 0);
  EXPECT_EQ(LoadPackedTexture("data\\Missing.dat", 0, 1000004), 0);
}

}  // namespace
