/*
 * Checks how the folder holding the pictures and the folder for saves are chosen, and how game
 * paths then resolve against the two. The first two tests build throwaway folder trees, fill a
 * FolderChoice and compare what ChooseGameFolders returns, or the error text it leaves. The last
 * test skips that choice, installs a pair of folders with SetGameFolders and follows reads and
 * writes through them. The environment variables and the installed folders are state of the whole
 * process, so the tests put them back when done.
 */
#include "engine/game_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/paths.h"
#include "support/headless_world.h"

namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one scope.
class ScopedVariable {
 public:
  // An empty value means unset, so this class cannot give a variable an empty value. The old value
  // is copied before the change, because setenv and unsetenv may invalidate the pointer from
  // getenv.
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) previous_ = old;
    if (value.empty()) {
      unsetenv(name);
    } else {
      setenv(name, value.c_str(), 1);
    }
  }
  // A variable that was set but empty comes back as empty, and one that was absent is removed
  // again; the optional keeps the two cases apart.
  ~ScopedVariable() {
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> previous_;
};

// The folders come first, since an ofstream does not create missing parents and would fail
// silently.
void LayOutGame(const fs::path& folder) {
  fs::create_directories(folder / "data");
  fs::create_directories(folder / "sound");
  std::ofstream(folder / "data" / "sprite.x") << "quad";
}

TEST(GameFoldersTest, PicturesFromTheFirstFolderHoldingThemAndWritesWhereThePlayerMay) {
  testsupport::TempFolder root;
  const fs::path work = root.path() / "work";
  const fs::path program = root.path() / "bin";
  const fs::path share = root.path() / "share" / "tolvenyx";
  const fs::path home = root.path() / "home";
  const fs::path account = root.path() / "account";
  const fs::path xdg = root.path() / "xdg";
  // This folder, account and xdg are not created here, so rows that save there also show that
  // missing parents get made.
  const fs::path chosen = root.path() / "chosen" / "saves";
  fs::create_directories(work);
  fs::create_directories(program);
  fs::create_directories(home);
  LayOutGame(share);

  enum Layout { kInWorkingFolder, kBesideProgram, kInstalled, kNowhere };
  struct Case {
    const char* name;
    Layout layout;
    // The answer the stub below gives for any folder asked about; no real permissions are changed.
    bool writable;
    std::string homeVariable;
    std::string xdgVariable;
    std::string dataFolder;
    fs::path assets;
    fs::path saves;
  };
  // The share folder is laid out for every row, so the rows expecting work or program also show
  // that these win over it. In the last row the trailing slash must be gone from the result:
  // chosen/saves/ comes back as chosen/saves.
  const Case cases[] = {
      {"built, writable working folder", kInWorkingFolder, true, home, "", "", work, work},
      {"built, read-only working folder", kInWorkingFolder, false, home, "", "", work,
       home / ".local/share/tolvenyx"},
      {"built, started from elsewhere", kBesideProgram, true, home, "", "", program, program},
      {"installed, share folder writable all the same", kInstalled, true, home, "", "", share,
       home / ".local/share/tolvenyx"},
      {"installed, XDG_DATA_HOME set", kInstalled, false, home, xdg, "", share, xdg / "tolvenyx"},
      {"installed, no HOME set", kInstalled, false, "", "", "", share,
       account / ".local/share/tolvenyx"},
      {"installed, folder named on the command line", kInstalled, false, "", "", chosen, share,
       chosen},
      {"built, folder named on the command line", kInWorkingFolder, true, home, "",
       chosen.string() + "/", work, chosen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A game left by an earlier row would be found again: with work/data still there from the
    // second row, the third would not have to look beside the program.
    fs::remove_all(work / "data");
    fs::remove_all(work / "sound");
    fs::remove_all(program / "data");
    fs::remove_all(program / "sound");
    if (c.layout == kInWorkingFolder) LayOutGame(work);
    if (c.layout == kBesideProgram) LayOutGame(program);
    ScopedVariable homeVariable("HOME", c.homeVariable);
    ScopedVariable xdgVariable("XDG_DATA_HOME", c.xdgVariable);

    engine::FolderChoice choice;
    choice.workingFolder = work;
    choice.programFolder = program;
    choice.shareFolder = share;
    choice.dataFolder = c.dataFolder;
    choice.writable = [&](const std::string&) { return c.writable; };
    choice.accountHome = [&] { return account.string(); };
    std::string error;
    const auto folders = engine::ChooseGameFolders(choice, &error);
    // Stops the whole test, later rows included, because the lines below dereference the result.
    ASSERT_TRUE(folders) << error;
    EXPECT_EQ(folders->assets, c.assets.string());
    EXPECT_EQ(folders->saves, c.saves.string());
    EXPECT_TRUE(fs::is_directory(fs::path(folders->saves) / "data"));
  }
}

TEST(GameFoldersTest, NoPicturesOrNoPlaceToWriteIsAnErrorThatSaysWhy) {
  testsupport::TempFolder root;
  LayOutGame(root.path() / "share");
  std::ofstream(root.path() / "file") << "not a folder";

  engine::FolderChoice choice;
  choice.workingFolder = (root.path() / "work").string();
  choice.programFolder = (root.path() / "bin").string();
  std::string error;
  EXPECT_FALSE(engine::ChooseGameFolders(choice, &error));
  EXPECT_NE(error.find("could not find its pictures"), std::string::npos) << error;

  // The pictures are now found, so the failure moves on to saving: a folder below a regular file
  // cannot be created, whoever runs the test.
  choice.shareFolder = (root.path() / "share").string();
  choice.dataFolder = (root.path() / "file" / "below").string();
  // Cleared so that the message of the previous step cannot satisfy the next search.
  error.clear();
  EXPECT_FALSE(engine::ChooseGameFolders(choice, &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;

  // With no named folder, both variables unset and an empty account home, no place for saves is
  // left, and the message must name the option that helps.
  ScopedVariable homeVariable("HOME", "");
  ScopedVariable xdgVariable("XDG_DATA_HOME", "");
  choice.dataFolder.clear();
  choice.accountHome = [] { return std::string(); };
  error.clear();
  EXPECT_FALSE(engine::ChooseGameFolders(choice, &error));
  EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
}

// The game's own folder may carry stored files of an earlier run (a game
// built in place and then started with --data-dir): they belong to that
// folder's player, never to the one who named another.
TEST(GameFoldersTest, StoredFilesLiveOnlyInTheSavesFolderAndPicturesOnlyInTheGamesFolder) {
  testsupport::TempFolder root;
  const std::vector<std::string> storedFiles = {"settings.dat", "records.dat", "boss.dat",
                                                "game.dat",     "hero.dat",    "platforms.dat",
                                                "bonuses.dat",  "enemies.dat"};
  for (const std::string& name : storedFiles) root.Write("game/data/" + name, "beside the game");
  root.Write("game/data/Blocks.dat", "picture");
  root.Write("game/sound/money.wav", "sound");
  root.Write("saves/data/Settings.dat", "player's");
  // This has exactly the spelling asked for below, yet the differently spelled Blocks.dat in the
  // game folder must win.
  root.Write("saves/data/blocks.dat", "stray");
  engine::SetGameFolders({(root.path() / "game").string(), (root.path() / "saves").string()});

  struct Case {
    std::string asked;
    engine::FileHome home;
    std::string found;  // below the root
  };
  std::vector<Case> cases = {
      {"Data\\blocks.dat", engine::FileHome::kGame, "game/data/Blocks.dat"},
      {"sound\\money.wav", engine::FileHome::kGame, "game/sound/money.wav"},
      {"data\\settings.dat", engine::FileHome::kSaves, "saves/data/Settings.dat"},
      {"data\\UFO.png", engine::FileHome::kGame, "game/data/UFO.png"},
  };
  // These exist only beside the game, yet must resolve into the saves folder under the name asked
  // for. settings.dat has its own row, as its stored spelling differs.
  for (const std::string& name : storedFiles) {
    if (name != "settings.dat") {
      cases.push_back({"data\\" + name, engine::FileHome::kSaves, "saves/data/" + name});
    }
  }
  for (const Case& c : cases) {
    EXPECT_EQ(engine::ResolvePath(c.asked, c.home), (root.path() / c.found).string()) << c.asked;
  }

  // What is read and written goes to the saves folder alone.
  EXPECT_EQ(engine::ReadWholeFile("data\\records.dat", engine::kMaxGameFileBytes,
                                  engine::FileHome::kSaves),
            std::nullopt);
  EXPECT_EQ(engine::ReadFileStart("data\\settings.dat", 8, engine::FileHome::kSaves),
            (std::vector<std::uint8_t>{'p', 'l', 'a', 'y', 'e', 'r', '\'', 's'}));
  // Must follow the read that expects nothing. The write names no home, so the two reads after it
  // show where the byte went: 7 in saves, the old text still beside the game.
  EXPECT_TRUE(engine::WriteFileAtomically("data\\records.dat", {7}));
  EXPECT_EQ(engine::ReadWholeFile("data\\records.dat", engine::kMaxGameFileBytes,
                                  engine::FileHome::kSaves),
            (std::vector<std::uint8_t>{7}));
  EXPECT_EQ(engine::ReadWholeFile("data\\records.dat"),
            (std::vector<std::uint8_t>{'b', 'e', 's', 'i', 'd', 'e', ' ', 't', 'h', 'e', ' ', 'g',
                                       'a', 'm', 'e'}));
  EXPECT_EQ(engine::ResolvePath("/absolute/file"), "/absolute/file");

  // Later tests in this process would otherwise resolve paths into a deleted folder. An ASSERT
  // added above could return before this line.
  engine::SetGameFolders({});
  EXPECT_EQ(engine::ResolvePath("game\\data\\blocks.dat"), "game/data/Blocks.dat");
}

}  // namespace
