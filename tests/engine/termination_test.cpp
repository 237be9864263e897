#include <gtest/gtest.h>
#include <signal.h>

#include "engine/host.h"
#include "engine/sdl_backend.h"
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
// handler runs as after a close: whatever the game was doing.
TEST(TerminationTest, ASignalEndsTheRunInTheFrameItCameIn) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    const HostRun run = RunUntilSignalled(signal, 5);
    EXPECT_TRUE(run.initRan);
    EXPECT_EQ(run.frames, 5) << signal;
    EXPECT_TRUE(run.exitRan);
  }
}

TEST(TerminationTest, ASignalBeforeTheRunSkipsInitAndEveryFrame) {
  const HostRun run = RunUntilSignalled(SIGTERM, 0);
  EXPECT_FALSE(run.initRan);
  EXPECT_EQ(run.frames, 0);
  EXPECT_TRUE(run.exitRan);
}

}  // namespace
