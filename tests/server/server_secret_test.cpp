/*
 * Tests where a score server gets its secret and which files it refuses to read one from. Each
 * test works in a fresh temporary folder with the environment variable cleared before and after.
 * SecretFromFile reads a file or makes a missing one, also when several servers start at once.
 * ServerSecret chooses between a given path, the environment and the file beside the store.
 */
#include "server_secret.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

class ServerSecretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X's in place with the name it made.
    char folder[] = "/tmp/tolvenyx-secret.XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    // A value left in the developer's shell would otherwise win over the file beside the store.
    unsetenv("TOLVENYX_SCORES_SECRET");
  }
  void TearDown() override {
    unsetenv("TOLVENYX_SCORES_SECRET");
    std::filesystem::remove_all(folder_);
  }
  void Write(const std::string& path, const std::string& text, mode_t mode) {
    // The unnamed stream closes at the end of this statement, so the text is written before the
    // mode changes. The mode is set with chmod because the umask would alter one given at
    // creation.
    std::ofstream(path) << text;
    chmod(path.c_str(), mode);
  }
  std::string folder_;
  const std::string kHex = std::string(64, 'a');
};

TEST_F(ServerSecretTest, AMissingFileIsMadeForTheServersUserOnlyAndKept) {
  const std::string path = folder_ + "/scores.sqlite.secret";
  const std::string secret = SecretFromFile(path);
  EXPECT_EQ(secret.size(), kSecretBytes);
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(SecretFromFile(path), secret) << "the next start reads the same secret";
  EXPECT_NE(SecretFromFile(folder_ + "/other.secret"), secret);
  // Nothing but the secret files is left behind.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++files;
  // The two are scores.sqlite.secret and other.secret. A leftover helper file from making them
  // would be a third.
  EXPECT_EQ(files, 2);
}

TEST_F(ServerSecretTest, ServersStartingTogetherAllTakeTheFirstSecret) {
  const std::string path = folder_ + "/shared.secret";
  constexpr int kServers = 8;
  std::vector<std::string> secrets(kServers);
  std::vector<std::thread> threads;
  for (int i = 0; i < kServers; ++i) {
    // Each thread writes only its own element, and the vector already has its full size, so no
    // lock is needed. The results are read after every join.
    threads.emplace_back([&, i] { secrets[i] = SecretFromFile(path); });
  }
  for (std::thread& t : threads) t.join();
  for (const std::string& s : secrets) EXPECT_EQ(s, SecretFromFile(path));
}

TEST_F(ServerSecretTest, AFileOthersCouldReadOrABadOneIsRefused) {
  const std::string target = folder_ + "/target.secret";
  Write(target, kHex + "\n", 0600);
  struct Case {
    const char* name;
    std::string text;
    mode_t mode;
  };
  // Each row is wrong in one way: the first two hold good text with too open a mode, the others
  // have mode 0600 with bad text.
  const Case cases[] = {
      {"group-readable", kHex + "\n", 0640},
      {"world-readable", kHex, 0604},
      {"short", std::string(63, 'a'), 0600},
      {"not hex", std::string(63, 'a') + "g", 0600},
      {"empty", "", 0600},
  };
  for (const Case& c : cases) {
    const std::string path = folder_ + "/" + c.name;
    Write(path, c.text, c.mode);
    EXPECT_THROW(SecretFromFile(path), std::runtime_error) << c.name;
  }
  const std::string link = folder_ + "/link.secret";
  std::filesystem::create_symlink(target, link);
  // The target is well formed with mode 0600, so only the link itself can cause the refusal.
  EXPECT_THROW(SecretFromFile(link), std::runtime_error) << "a symbolic link";
  EXPECT_THROW(SecretFromFile(folder_), std::runtime_error) << "a folder";
  // A missing file is made, but a missing folder on its path is an error.
  EXPECT_THROW(SecretFromFile(folder_ + "/no/such/folder/secret"), std::runtime_error);
}

TEST_F(ServerSecretTest, TheOptionComesFirstThenTheEnvironmentThenTheFileBesideTheStore) {
  const std::string given = folder_ + "/given.secret";
  const std::string beside = folder_ + "/beside.secret";
  Write(given, std::string(64, '1'), 0600);
  Write(beside, std::string(64, '2'), 0600);
  const std::string fromGiven = SecretFromFile(given);
  const std::string fromBeside = SecretFromFile(beside);

  // Each source repeats its own digit, so the result shows which one was used.
  setenv("TOLVENYX_SCORES_SECRET", std::string(64, '3').c_str(), 1);
  // A given path leaves the variable unread and in place, which is why the next call can still
  // take it. That call removes it, so the third falls to the file. The order of these lines
  // matters.
  EXPECT_EQ(ServerSecret(given, beside), fromGiven);
  EXPECT_EQ(ServerSecret("", beside), SecretFromHex(std::string(64, '3')).value());
  EXPECT_EQ(getenv("TOLVENYX_SCORES_SECRET"), nullptr) << "read once, then gone";
  EXPECT_EQ(ServerSecret("", beside), fromBeside);
  EXPECT_EQ(ServerSecret("", ""), "") << "PostgreSQL without a secret of its own";

  setenv("TOLVENYX_SCORES_SECRET", "secret", 1);
  // A malformed variable is an error even though the file beside the store is good. It is not
  // passed over for the next source.
  EXPECT_THROW(ServerSecret("", beside), std::runtime_error);
}

}  // namespace
