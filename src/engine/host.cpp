/*
 * Owns the one installed backend with its world and drives the game's handlers over them. RunHost
 * turns elapsed time into logic frames through FrameClock, runs each with RunFrame and presents
 * when PresentDue says so; RunFrames skips the clock and runs one frame per pump. Signal handlers
 * only set or read atomic flags, which the loop polls between frames. Install must come before
 * either loop, since both take the current world and backend unchecked.
 */
#include "engine/host.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/frame_tap.h"

namespace engine {

namespace {

// The one installed engine: what the engine operations forward to.
struct Installation {
  // The world is built on a reference to the backend. Members are destroyed in reverse order, so
  // the backend must stay declared first to outlive it.
  std::unique_ptr<Backend> backend;
  std::unique_ptr<World> world;
};

Installation& TheInstallation() {
  static Installation installation;
  return installation;
}

constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

std::atomic<bool> terminationRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

std::atomic<bool> endAtOnce{false};

// Not owned: the tap must stay alive until another or null is set.
FrameTap* frameTap = nullptr;

extern "C" void OnTerminationSignal(int) {
  // _exit may be called from a signal handler, unlike exit, and runs no destructors or exit
  // handlers.
  if (endAtOnce.load()) _exit(0);
  terminationRequested.store(true);
}

}  // namespace

void CatchTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  // Lets system calls that support it resume after the signal instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

void EndAtOnceOnTermination(bool atOnce) {
  endAtOnce.store(atOnce);
}

bool TerminationRequested() {
  return terminationRequested.load();
}

void ClearTerminationRequest() {
  terminationRequested.store(false);
}

void SetFrameTap(FrameTap* tap) {
  frameTap = tap;
}

void Install(std::unique_ptr<Backend> backend) {
  Uninstall();
  Installation& installation = TheInstallation();
  installation.backend = std::move(backend);
  installation.world = std::make_unique<World>(*installation.backend);
}

void Uninstall() {
  Installation& installation = TheInstallation();
  // World first, as it refers to the backend.
  installation.world.reset();
  installation.backend.reset();
}

bool Installed() {
  return TheInstallation().world != nullptr;
}

// Needs an installed engine, as the pointer is not checked; InstalledWorld serves callers that may
// come earlier.
World& CurrentWorld() {
  return *TheInstallation().world;
}

World* InstalledWorld() {
  return TheInstallation().world.get();
}

Backend& CurrentBackend() {
  return *TheInstallation().backend;
}

std::uint32_t TickCount() {
  return Installed() ? CurrentWorld().TickCount() : 0;
}

bool PointerInWindow() {
  return Installed() && CurrentWorld().PointerInWindow();
}

int FrameClock::FramesDue(double nowSeconds) {
  owed_ += (nowSeconds - last_) * kFramesPerSecond;
  last_ = nowSeconds;
  int due = static_cast<int>(owed_);
  // Taken off before the cap, so frames beyond it are dropped, not owed. With 0.25 owed, 20 ms add
  // 1.5: one frame is due and 0.75 stays. After a stall of one second 75 are due, 5 run and 70 are
  // forgotten.
  owed_ -= due;
  if (due > kMaxCatchUp) due = kMaxCatchUp;
  return due;
}

bool PresentDue(int framesDue, double sinceLastPresent, double refreshRate) {
  // A present begun a little early still shows at its refresh: the loop
  // wakes every millisecond or so, and a wake-up just short of a whole
  // refresh would otherwise let one pass.
  constexpr double kEarly = 0.25;
  if (framesDue > 0) return true;
  // At 150 refreshes a second this is true from 0.75 / 150 = 5 ms on, instead of 6.7.
  return refreshRate > 0 && sinceLastPresent >= (1 - kEarly) / refreshRate;
}

void RunFrame(const FrameHandlers& handlers) {
  World& world = CurrentWorld();
  world.BeginFrame();
  std::vector<WindowEvent> events = CurrentBackend().TakeWindowEvents();
  // With a tap set, the handler gets the events that PassOutside returns, not the ones taken from
  // the backend.
  if (frameTap) events = world.PassOutside(*frameTap, std::move(events));
  if (handlers.windowEvents) handlers.windowEvents(events);
  if (handlers.run) handlers.run();
  world.StepParticles(kFrameSeconds);
}

void RunFrames(const FrameHandlers& handlers, int count) {
  World& world = CurrentWorld();
  Backend& backend = CurrentBackend();
  world.SetDrawFraction(1);
  // A frame that asks to exit is still presented; the check stops the next one.
  for (int i = 0; i < count && !world.exitRequested(); ++i) {
    backend.PumpEvents(world);
    RunFrame(handlers);
    backend.Present(world);
  }
}

void RunHost(const FrameHandlers& handlers) {
  World& world = CurrentWorld();
  Backend& backend = CurrentBackend();
  const auto ending = [&world] { return world.exitRequested() || TerminationRequested(); };
  if (handlers.init && !TerminationRequested()) handlers.init();
  // Started after init, so that time spent loading is not owed as frames.
  FrameClock clock(backend.Now());
  double lastPresent = backend.Now();
  while (!ending() && backend.PumpEvents(world)) {
    const double now = backend.Now();
    const int due = clock.FramesDue(now);
    // Checked before every catch-up frame, so an exit request in one keeps the rest from running.
    for (int i = 0; i < due && !ending(); ++i) RunFrame(handlers);
    if (ending()) break;
    if (PresentDue(due, now - lastPresent, backend.RefreshRate())) {
      // The time before the present, so that any wait inside it counts towards the next interval.
      lastPresent = now;
      world.SetDrawFraction(clock.Fraction());
      backend.Present(world);
    } else {
      // Nothing to show yet: a short sleep keeps the loop from spinning.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  if (handlers.exit) handlers.exit();
}

}  // namespace engine
