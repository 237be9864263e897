// What the rules of one logic frame see of the world outside the game, and
// a tap between the two: a recording of a game watches it, a playback
// replaces it, so that the same frames replay the same game.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/backend.h"
#include "engine/input_queue.h"

namespace engine {

struct FrameOutside {
  std::uint32_t tickMs = 0;  // what TickCount() says during the frame
  double systemSeconds = 0;  // what iSystemTimer() says
  FrameInput input;          // the keys and buttons as the input queue hands them out
  Vector2 pointer{0.5f, 0.5f};
  bool pointerInWindow = true;
  std::vector<WindowEvent> windowEvents;  // handed to the game before its frame
};

class FrameTap {
 public:
  virtual ~FrameTap() = default;
  // Once at the start of every logic frame, before the game's handlers run,
  // with what the devices and the clocks gave; the frame sees what is left
  // there.
  virtual void Frame(FrameOutside& outside) = 0;
};

// Hands every logic frame from now on to `tap` (nullptr: to none). The tap
// outlives its use; installing another engine leaves it in place.
void SetFrameTap(FrameTap* tap);

}  // namespace engine
