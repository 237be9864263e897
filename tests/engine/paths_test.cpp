/*
 * Checks how the engine finds, reads and replaces files when the game names them in the Windows
 * manner, on a file system that tells upper from lower case. Each test fills its own temporary
 * folder and passes relative names to the engine, while direct checks of the disk go through
 * folder.path(). Writes pass through a neighbour named after the target with .tmp added, which is
 * why several tests look at what stands under that name before and after.
 */
#include "engine/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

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
  // Folders and file names are both matched without regard to case: _FONT becomes _font and
  // bubblegum.wid becomes BubbleGum.wid. Where nothing matches, the name comes back as asked, with
  // only its backslashes turned.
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
  // The old content is longer than the new: writing 3 bytes over it in place would leave 497 old
  // ones behind.
  folder.Write("data/Records.dat", std::string(500, 'x'));
  ASSERT_TRUE(engine::WriteFileAtomically("data\\records.dat", {1, 2, 3}));
  EXPECT_EQ(engine::ReadWholeFile("data\\RECORDS.dat"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "data/Records.dat.tmp"));
  // A missing folder is not created; the write reports failure.
  EXPECT_FALSE(engine::WriteFileAtomically("nofolder\\file.dat", {1}));
}

// Something other than a file where the game expects one reads as a file
// that cannot be read: no exception, no wait for a writer that never comes.
TEST(PathsTest, OnlyRegularFilesAreReadAndNeverMoreThanTheLimit) {
  testsupport::TempFolder folder;
  folder.Write("data/plain.dat", std::vector<std::uint8_t>{1, 2, 3, 4, 5});
  std::filesystem::create_directories(folder.path() / "data/folder.dat");
  ASSERT_EQ(mkfifo((folder.path() / "data/pipe.dat").c_str(), 0600), 0);
  // A link's target is taken from the link's own folder, so this one leads to data/plain.dat.
  std::filesystem::create_symlink("plain.dat", folder.path() / "data/link.dat");
  std::filesystem::create_symlink("gone.dat", folder.path() / "data/dangling.dat");
  using Bytes = std::vector<std::uint8_t>;
  struct Case {
    const char* file;
    std::size_t limit;
    std::optional<Bytes> whole;
    std::optional<Bytes> start;
  };
  // A limit equal to the size still allows a whole read. With 3 for a file of 5 bytes, the whole
  // read refuses and ReadFileStart gives the first 3. With 0 it gives an empty result, which
  // differs from the nullopt of an unreadable file.
  const Case cases[] = {
      {"data\\plain.dat", 100, Bytes{1, 2, 3, 4, 5}, Bytes{1, 2, 3, 4, 5}},
      {"data\\plain.dat", 5, Bytes{1, 2, 3, 4, 5}, Bytes{1, 2, 3, 4, 5}},
      {"data\\plain.dat", 3, std::nullopt, Bytes{1, 2, 3}},
      {"data\\plain.dat", 0, std::nullopt, Bytes{}},
      {"data\\link.dat", 100, Bytes{1, 2, 3, 4, 5}, Bytes{1, 2, 3, 4, 5}},
      {"data\\folder.dat", 100, std::nullopt, std::nullopt},
      {"data\\pipe.dat", 100, std::nullopt, std::nullopt},
      {"data\\dangling.dat", 100, std::nullopt, std::nullopt},
      {"data\\missing.dat", 100, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::ReadWholeFile(c.file, c.limit), c.whole) << c.file << " " << c.limit;
    EXPECT_EQ(engine::ReadFileStart(c.file, c.limit), c.start) << c.file << " " << c.limit;
  }
}

TEST(PathsTest, AHugeFileIsNeitherReadWholeNorHeldInMemory) {
  testsupport::TempFolder folder;
  folder.Write("data/huge.dat", std::vector<std::uint8_t>{7, 8, 9});
  // Sparse: as large as a runaway file, without using the disk.
  std::filesystem::resize_file(folder.path() / "data/huge.dat", engine::kMaxGameFileBytes + 1);
  // No limit is passed, so the default one decides; the file is one byte over kMaxGameFileBytes.
  EXPECT_FALSE(engine::ReadWholeFile("data\\huge.dat").has_value());
  EXPECT_EQ(engine::ReadFileStart("data\\huge.dat", 3), (std::vector<std::uint8_t>{7, 8, 9}));
}

TEST(PathsTest, AWriteGoesThroughWhateverAKilledWriteLeftUnderTheTemporaryName) {
  testsupport::TempFolder folder;
  folder.Write("data/settings.dat", std::vector<std::uint8_t>{1});
  // A pipe would block a plain open for writing; a link would send the
  // bytes elsewhere.
  ASSERT_EQ(mkfifo((folder.path() / "data/settings.dat.tmp").c_str(), 0600), 0);
  ASSERT_TRUE(engine::WriteFileAtomically("data\\settings.dat", {4, 5}));
  EXPECT_EQ(engine::ReadWholeFile("data\\settings.dat"), (std::vector<std::uint8_t>{4, 5}));

  folder.Write("elsewhere.dat", std::vector<std::uint8_t>{9});
  // This needs the first write to have cleared the temporary name, since creating a link over an
  // existing entry throws.
  std::filesystem::create_symlink("../elsewhere.dat", folder.path() / "data/settings.dat.tmp");
  ASSERT_TRUE(engine::WriteFileAtomically("data\\settings.dat", {6}));
  EXPECT_EQ(engine::ReadWholeFile("data\\settings.dat"), (std::vector<std::uint8_t>{6}));
  EXPECT_EQ(engine::ReadWholeFile("elsewhere.dat"), (std::vector<std::uint8_t>{9}));
  // exists() follows links, and elsewhere.dat is there, so a link left behind would be noticed.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "data/settings.dat.tmp"));
}

TEST(PathsTest, StaleTemporariesAreRemovedAndNothingElse) {
  testsupport::TempFolder folder;
  // Only a name with something before .tmp counts as a temporary, so "tmp" and ".tmp" stay.
  // Settings.dat.tmp goes although no Settings.dat stands beside it.
  for (const char* name : {"data/records.dat.tmp", "data/Settings.dat.tmp", "data/records.dat",
                           "data/notes.txt", "data/tmp", "data/.tmp"}) {
    folder.Write(name, "x");
  }
  engine::RemoveStaleTemporaries("data");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "data")) {
    left.push_back(entry.path().filename().string());
  }
  // A directory is listed in no particular order; sorting makes the comparison stable.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".tmp", "notes.txt", "records.dat", "tmp"}));
  engine::RemoveStaleTemporaries("nowhere");  // a missing folder is no fault
}

}  // namespace
