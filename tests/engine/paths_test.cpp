#include "engine/paths.h"

#include <gtest/gtest.h>

#include "support/headless_world.h"

namespace {

TEST(PathsTest, WindowsNamesFindFilesWhateverTheirCase) {
  testsupport::TempFolder folder;
  folder.Write("data/Sandclock.dat", "s");
  folder.Write("sound/mainmenuchg.WAV", "m");
  folder.Write("data/_font/BubbleGum.wid", "f");
  struct Case {
    const char* asked;
    const char* found;
  };
  const Case cases[] = {
      {"Data\\Sandclock.dat", "data/Sandclock.dat"},
      {"data\\sandclock.DAT", "data/Sandclock.dat"},
      {"sound\\MainMenuChg.wav", "sound/mainmenuchg.WAV"},
      {"data\\_FONT\\bubblegum.wid", "data/_font/BubbleGum.wid"},
      {"data/Sandclock.dat", "data/Sandclock.dat"},
      {"data\\missing.dat", "data/missing.dat"},
      {"nowhere\\Sandclock.dat", "nowhere/Sandclock.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ResolvePath(c.asked), c.found) << c.asked;
}

TEST(PathsTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
  testsupport::TempFolder folder;
  folder.Write("data/Records.dat", std::string(500, 'x'));
  ASSERT_TRUE(engine::WriteFileAtomically("data\\records.dat", {1, 2, 3}));
  EXPECT_EQ(engine::ReadWholeFile("data\\RECORDS.dat"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "data/Records.dat.tmp"));
  EXPECT_FALSE(engine::WriteFileAtomically("nofolder\\file.dat", {1}));
}

}  // namespace
