// The songs the game has loaded and the one the audio thread plays. Every
// call takes the mixer's lock, so the game thread may load, start and free
// songs while the audio thread fills its buffers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/engine.h"
#include "engine/xm_player.h"

namespace engine {

class MusicMixer {
 public:
  // `gain` scales the music into the game's mix (see mix_levels.h).
  explicit MusicMixer(double gain) : gain_(gain) {}

  // 0 when the file does not load. The song's start is rendered here, on the
  // caller's thread.
  iHandle Load(const std::string& path);
  // Makes the song the one heard. When the song playing before has rendered
  // its end, its last frames are heard first, so a song started again at its
  // end follows on to the sample.
  void Play(iHandle song);
  void Free(iHandle song);
  int Order(iHandle song);
  // Fills `frames` stereo frames of 16-bit samples: the playing song, or silence.
  void Fill(std::int16_t* samples, int frames);

 private:
  const double gain_;
  std::mutex lock_;
  std::map<iHandle, std::unique_ptr<XmPlayer>> songs_;
  XmPlayer* playing_ = nullptr;
  iHandle nextSong_ = 1;
};

}  // namespace engine
