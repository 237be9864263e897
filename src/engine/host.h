// The engine host: installs a backend, runs the game's three handlers at the
// fixed rhythm, and hands the window's events to the frame thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/backend.h"
#include "engine/world.h"

namespace engine {

// Installs the backend that the engine operations forward to (and a fresh
// World over it); replaces any installed one.
void Install(std::unique_ptr<Backend> backend);
void Uninstall();
bool Installed();
World& CurrentWorld();
// The installed world, or null: one call for the engine operations.
World* InstalledWorld();
Backend& CurrentBackend();

// The millisecond tick that picture animations are timed on.
std::uint32_t TickCount();
// Whether the system pointer lies over the game's window (always, in full
// screen).
bool PointerInWindow();

// Turns wall-clock time into a count of run-handler calls: 75 per second,
// whatever the presentation rate, catching up at most kMaxCatchUp frames
// after a stall so that a long hiccup never turns into a burst of play.
class FrameClock {
 public:
  static constexpr int kMaxCatchUp = 5;
  explicit FrameClock(double startSeconds) : last_(startSeconds) {}
  int FramesDue(double nowSeconds);
  // How far the time given last lies past the last frame due, in frames
  // (0..1): where a presentation then falls between two logic frames.
  float Fraction() const { return static_cast<float>(owed_); }

 private:
  double last_;
  double owed_ = 0;
};

// Whether the host presents now, `sinceLastPresent` seconds after it last
// began to: after every batch of logic frames, and at each refresh of a
// display that shows more pictures a second than the logic runs frames (or
// refreshes just before a frame is due), so that every refresh shows the
// moving things a little further on instead of the same picture twice.
// `refreshRate` 0 (unknown) presents only after logic frames. With the
// display's synchronisation the present itself waits for the refresh;
// without it, presents come at most a third more often than refreshes.
bool PresentDue(int framesDue, double sinceLastPresent, double refreshRate);

struct FrameHandlers {
  std::function<void()> init;
  std::function<void()> run;
  std::function<void()> exit;
  // The window's events since the last frame (often none), handed over at
  // the start of every frame, before the run handler.
  std::function<void(const std::vector<WindowEvent>&)> windowEvents;
};

// One frame: input becomes this frame's clicks, window events are handed
// over, the run handler runs, particles move on by a frame.
void RunFrame(const FrameHandlers& handlers);

// `count` whole frames as the host runs them, each read from the devices
// and presented with every sprite where its frame left it: how tests and
// tools step the game.
void RunFrames(const FrameHandlers& handlers, int count);

// A termination signal (SIGTERM, SIGINT, SIGHUP) ends the engine run at the
// next turn of the frame loop, whatever the game is doing, and the program
// then ends as if its window had been closed. Pictures, sounds and songs
// asked for after the signal are not loaded, so that a menu or a level
// being loaded finishes at once. Installed once at start-up.
void CatchTerminationSignals();
bool TerminationRequested();
// While `atOnce` holds, a termination signal ends the program on the spot
// with exit code 0: for the start-up, before the game has read or changed
// anything it would save, while the display and the renderer are opened.
void EndAtOnceOnTermination(bool atOnce);
// Forgets a signal caught before (for tests).
void ClearTerminationRequest();

// Init once, run at 75 per second with presentations as PresentDue says,
// moving things drawn part of the way between the last two logic frames,
// exit when the game calls iExit, the window closes or a termination signal
// arrives (before init: neither init nor a frame runs, only exit).
void RunHost(const FrameHandlers& handlers);

}  // namespace engine
