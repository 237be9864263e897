// What a frame shows, in words: the sprites back to front, the prints, the
// particles, the sounds started since the last frame listed and the song.
// The shot tool prints it for a frame asked for and lists every frame with
// it, so that two runs can be compared frame by frame.
#pragma once

#include <ostream>
#include <string>

#include "engine/headless_backend.h"
#include "engine/world.h"

namespace shot {

// Writes the frame to `out` and forgets the sounds started. With
// `soundFrames` each sound says the backend's frame it started in, which
// counts from the backend's own start.
void DescribeFrame(const engine::World& world, engine::HeadlessBackend& sounds, std::ostream& out,
                   bool soundFrames = true);

// Every frame of a run in words, one after another; a frame that shows
// what the one before it showed is written as "unchanged".
class FrameListing {
 public:
  explicit FrameListing(std::ostream& out, bool soundFrames = true)
      : out_(out), soundFrames_(soundFrames) {}
  void Add(long frame, const engine::World& world, engine::HeadlessBackend& sounds);

 private:
  std::ostream& out_;
  bool soundFrames_;
  std::string last_;
};

}  // namespace shot
