#include "app/game_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "support/headless_world.h"

namespace {

namespace fs = std::filesystem;

// Each file is written with the single letter "x", so the complete case passes on presence and
// kind, not on contents. A file that MissingGameData newly requires has to be added here too, or
// that case fails.
const char* const kEssential[] = {
    "data/sprite.x",       "data/_font/BubbleGum.wid", "data/_font/BubbleGumTable.wid",
    "data/Background.dat", "data/MainMenu.dat",        "data/Forms.dat",
    "data/Cosmonaut.dat",  "data/Blocks.dat",          "data/Interface.dat",
};

TEST(GameDataTest, WhatIsMissingIsNamedInOneLine) {
  struct Case {
    const char* what;
    std::function<void(const testsupport::TempFolder&)> damage;
    const char* named;  // null: nothing is missing
  };
  const Case cases[] = {
      {"complete", [](const testsupport::TempFolder&) {}, nullptr},
      {"no data folder",
       [](const testsupport::TempFolder& top) { fs::remove_all(top.path() / "data"); }, "data"},
      {"data is a file",
       [](const testsupport::TempFolder& top) {
         // The folder has to go first, because a file cannot take a name that a directory still
         // holds.
         fs::remove_all(top.path() / "data");
         top.Write("data", "x");
       },
       "data"},
      {"no pack",
       [](const testsupport::TempFolder& top) { fs::remove(top.path() / "data/Forms.dat"); },
       "data/Forms.dat"},
      {"pack is a folder",
       [](const testsupport::TempFolder& top) {
         // Leaves something under the right name that is not a file, so a check for mere existence
         // would miss it.
         fs::remove(top.path() / "data/Blocks.dat");
         fs::create_directory(top.path() / "data/Blocks.dat");
       },
       "data/Blocks.dat"},
      {"font is a pipe",
       [](const testsupport::TempFolder& top) {
         fs::remove(top.path() / "data/_font/BubbleGum.wid");
         // Opening a pipe to read normally blocks until a writer appears, so a check that simply
         // opened the file could hang here.
         mkfifo((top.path() / "data/_font/BubbleGum.wid").c_str(), 0600);
       },
       "data/_font/BubbleGum.wid"},
      {"no model",
       [](const testsupport::TempFolder& top) { fs::remove(top.path() / "data/sprite.x"); },
       "data/sprite.x"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so no damage carries over to the next.
    testsupport::TempFolder folder;
    for (const char* file : kEssential) folder.Write(file, "x");
    c.damage(folder);
    const auto missing = MissingGameData();
    if (c.named == nullptr) {
      EXPECT_FALSE(missing.has_value()) << c.what << ": " << missing.value_or("");
      continue;
    }
    ASSERT_TRUE(missing.has_value()) << c.what;
    // The quotes belong to the match: "data" in quotes is not found in a message that names only
    // "data/Forms.dat".
    EXPECT_NE(missing->find(std::string("\"") + c.named + "\""), std::string::npos)
        << c.what << ": " << *missing;
    EXPECT_EQ(missing->find('\n'), std::string::npos) << *missing;
  }
}

TEST(GameDataTest, NamesAreFoundWhateverTheirCase) {
  testsupport::TempFolder folder;
  for (const char* file : kEssential) {
    std::string lower = file;
    // The cast keeps a negative char from reaching tolower, which is undefined for it.
    // BubbleGum.wid, for one, is written as bubblegum.wid.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    folder.Write(lower, "x");
  }
  EXPECT_FALSE(MissingGameData().has_value());
}

}  // namespace
