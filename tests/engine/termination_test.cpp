#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/engine.h"
#include "engine/frame_image.h"
#include "engine/host.h"
#include "engine/music.h"
#include "engine/sdl_backend.h"
#include "support/headless_world.h"
#include "support/offscreen_sdl.h"

namespace {

// The engine run on the offscreen SDL backend, with a termination signal
// raised from inside a given frame (0: before the run starts).
struct HostRun {
  bool initRan = false;
  bool exitRan = false;
  int frames = 0;
};

HostRun RunUntilSignalled(int signal, int signalAtFrame) {
  EXPECT_NE(testsupport::InstallOffscreenSdl(), nullptr);
  engine::ClearTerminationRequest();
  engine::CatchTerminationSignals();

  HostRun run;
  engine::FrameHandlers handlers;
  handlers.init = [&run] { run.initRan = true; };
  handlers.run = [&run, signal, signalAtFrame] {
    if (++run.frames == signalAtFrame) raise(signal);
    // A run that the signal does not end is ended here, a second later.
    if (run.frames > signalAtFrame + 75) iExit();
  };
  handlers.exit = [&run] { run.exitRan = true; };
  if (signalAtFrame == 0) raise(signal);
  engine::RunHost(handlers);
  engine::Uninstall();
  engine::ClearTerminationRequest();
  for (const int s : {SIGTERM, SIGINT, SIGHUP}) ::signal(s, SIG_DFL);
  return run;
}

// The signal ends the run at once, in the frame it came in, and the exit
// handler runs as after a close: whatever the game was doing. One that came
// before the run skips the start and every frame.
TEST(TerminationTest, ASignalEndsTheRunInTheFrameItCameIn) {
  struct Case {
    int signal;
    int atFrame;
    bool initRan;
  };
  for (const Case c : {Case{SIGTERM, 5, true}, Case{SIGINT, 5, true}, Case{SIGHUP, 5, true},
                       Case{SIGTERM, 0, false}}) {
    const HostRun run = RunUntilSignalled(c.signal, c.atFrame);
    EXPECT_EQ(run.initRan, c.initRan) << c.signal << " at frame " << c.atFrame;
    EXPECT_EQ(run.frames, c.atFrame) << c.signal << " at frame " << c.atFrame;
    EXPECT_TRUE(run.exitRan) << c.signal << " at frame " << c.atFrame;
  }
}

// A menu or a level being loaded when the signal comes finishes at once:
// nothing asked for afterwards is read or decoded, so the run ends at the
// next turn of the frame loop instead of after the whole load.
TEST(TerminationTest, NothingIsLoadedAfterASignal) {
  testsupport::TempFolder folder;
  engine::FrameImage image;
  image.width = image.height = 4;
  image.rgba.assign(4 * 4 * 4, 200);
  std::filesystem::create_directories("data");
  ASSERT_TRUE(image.SavePng("data/first.png"));
  std::filesystem::copy_file("data/first.png", "data/second.png");
  std::ifstream in("data/first.png", std::ios::binary);
  const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), {}};
  // A wave of four silent samples.
  const std::uint8_t wave[] = {'R', 'I', 'F',  'F',  44, 0, 0, 0, 'W', 'A', 'V', 'E',  'f',
                               'm', 't', ' ',  16,   0,  0, 0, 1, 0,   1,   0,   0x22, 0x56,
                               0,   0,   0x44, 0xAC, 0,  0, 2, 0, 16,  0,   'd', 'a',  't',
                               'a', 8,   0,    0,    0,  0, 0, 0, 0,   0,   0,   0,    0};
  folder.Write("sound/effect.wav", std::vector<std::uint8_t>(std::begin(wave), std::end(wave)));
  ASSERT_NE(testsupport::InstallOffscreenSdl(), nullptr);
  engine::ClearTerminationRequest();
  engine::CatchTerminationSignals();

  EXPECT_NE(iTextureCreate("data\\first.png"), 0);
  EXPECT_NE(iSoundCreate("sound\\effect.wav", 0), 0);
  raise(SIGTERM);
  EXPECT_EQ(iTextureCreate("data\\second.png"), 0);
  EXPECT_EQ(iTextureCreateFromMemory(png.data(), static_cast<std::int32_t>(png.size()), 7), 0);
  EXPECT_EQ(iSoundCreate("sound\\effect.wav", 0), 0);
  EXPECT_EQ(SongLoadFromFile("sound\\effect.wav"), 0);

  engine::Uninstall();
  engine::ClearTerminationRequest();
  for (const int s : {SIGTERM, SIGINT, SIGHUP}) ::signal(s, SIG_DFL);
}

// While the display is opened the program cannot turn to its frame loop,
// and nothing is there to save yet: the signal ends it on the spot, cleanly.
TEST(TerminationDeathTest, DuringTheStartASignalEndsTheProgramAtOnce) {
  EXPECT_EXIT(
      {
        engine::CatchTerminationSignals();
        engine::EndAtOnceOnTermination(true);
        raise(SIGTERM);
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(0), "");
  // Once the game runs, the same signal only asks the run to end.
  EXPECT_EXIT(
      {
        engine::CatchTerminationSignals();
        engine::EndAtOnceOnTermination(true);
        engine::EndAtOnceOnTermination(false);
        raise(SIGTERM);
        std::_Exit(engine::TerminationRequested() ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
