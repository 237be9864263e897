// Links open through the desktop's opener, a program found on the PATH; a
// desktop without one must be told apart, so that the game stays put.
#include "app/desktop.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/headless_world.h"

namespace {

class DesktopOpenerTest : public ::testing::Test {
 protected:
  DesktopOpenerTest() {
    const char* path = std::getenv("PATH");
    savedPath_ = path != nullptr ? path : "";
    setenv("PATH", (folder_.path() / "bin").c_str(), 1);
    std::filesystem::create_directories(folder_.path() / "bin");
  }
  ~DesktopOpenerTest() override { setenv("PATH", savedPath_.c_str(), 1); }

  // Puts an opener on the PATH that writes what it was asked to open.
  void InstallOpener(mode_t mode) {
    const auto opener = folder_.path() / "bin" / "xdg-open";
    // Written aside and renamed, so that the file is whole once it exists.
    const std::string opened = (folder_.path() / "opened.txt").string();
    folder_.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"" + opened +
                                      ".part\" && /bin/mv \"" + opened + ".part\" \"" + opened +
                                      "\"\n");
    chmod(opener.c_str(), mode);
  }
  // What the opener wrote, once it has (empty if it never did).
  std::string Opened() {
    const auto file = folder_.path() / "opened.txt";
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  testsupport::TempFolder folder_;
  std::string savedPath_;
};

TEST_F(DesktopOpenerTest, WithoutAnOpenerNothingStartsAndTheCallerIsTold) {
  EXPECT_FALSE(DesktopOpenerAvailable());
  EXPECT_FALSE(OpenWithDesktop("http://games.test/"));
  InstallOpener(0644);  // there, but not a program
  EXPECT_FALSE(DesktopOpenerAvailable());
  EXPECT_FALSE(OpenWithDesktop("http://games.test/"));
}

TEST_F(DesktopOpenerTest, TheOpenerGetsTheTargetAsOneUntouchedArgument) {
  InstallOpener(0755);
  EXPECT_TRUE(DesktopOpenerAvailable());
  const std::string target = "mailto:?subject=a%20b&body=$(touch x) `y` ; z";
  EXPECT_TRUE(OpenWithDesktop(target));
  EXPECT_EQ(Opened(), target);
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "x"));
}

// xdg-open ends with a failure when the desktop has no program for the
// address; when it finds one it ends well, or runs on as the browser.
TEST_F(DesktopOpenerTest, TheLinkCountsAsOpenedOnlyWhenTheOpenerEndsWellOrStaysRunning) {
  const std::string pidFile = (folder_.path() / "opener.pid").string();
  struct Case {
    std::string body;
    std::chrono::milliseconds settle;
    bool opened;
  };
  // A failing or succeeding opener is waited for as long as it takes; one
  // that stays is given a short moment.
  const Case cases[] = {
      {"exit 3", std::chrono::minutes(5), false},
      {"kill -KILL $$", std::chrono::minutes(5), false},
      {"exit 0", std::chrono::minutes(5), true},
      {"echo $$ > '" + pidFile + ".part' && /bin/mv '" + pidFile + ".part' '" + pidFile +
           "'; exec /bin/sleep 60",
       std::chrono::milliseconds(1), true},
  };
  for (const Case& c : cases) {
    folder_.Write("bin/xdg-open", "#!/bin/sh\n" + c.body + "\n");
    chmod((folder_.path() / "bin" / "xdg-open").c_str(), 0755);
    EXPECT_EQ(OpenWithDesktop("http://games.test/", c.settle), c.opened) << c.body;
  }
  // The one still running is ended here; it wrote its number once it ran.
  for (int i = 0; i < 3000 && !std::filesystem::exists(pidFile); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream in(pidFile);
  pid_t running = 0;
  if (in >> running && running > 0) kill(running, SIGKILL);
}

}  // namespace
