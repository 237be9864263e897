// The folders a played-back game reads and writes: the game's own pictures
// and sounds, and a temporary folder of its own for what its programs save
// (the settings it was played with, a level saved by a restart), removed
// afterwards. The folders set before come back when it goes.
#pragma once

#include <string>

#include "engine/game_folders.h"

class PlaybackFolders {
 public:
  explicit PlaybackFolders(const std::string& assets);
  ~PlaybackFolders();
  PlaybackFolders(const PlaybackFolders&) = delete;
  PlaybackFolders& operator=(const PlaybackFolders&) = delete;

  // False when no temporary folder could be made (nothing is set then).
  bool Ready() const { return !saves_.empty(); }

 private:
  engine::GameFolders before_;
  std::string saves_;
};
