/*
 * Keeps loaded songs under rising handles and renders the playing one into the audio buffer. One
 * lock guards the map and the playing pointer, which borrows from the map and is cleared before
 * its song is erased.
 */
#include "engine/music_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

iHandle MusicMixer::Load(const std::string& path) {
  // Loads before taking the lock, so a slow file does not hold up Fill.
  std::unique_ptr<XmPlayer> player = XmPlayer::Load(path);
  if (!player) return 0;
  const std::lock_guard<std::mutex> guard(lock_);
  const iHandle song = nextSong_++;
  songs_[song] = std::move(player);
  return song;
}

void MusicMixer::Play(iHandle song) {
  const std::lock_guard<std::mutex> guard(lock_);
  const auto found = songs_.find(song);
  if (found == songs_.end()) return;
  XmPlayer* next = found->second.get();
  // Playing the song already playing leaves it where it is.
  if (playing_ != nullptr && playing_ != next && playing_->Ended()) next->FollowOn(*playing_);
  playing_ = next;
}

void MusicMixer::Free(iHandle song) {
  const std::lock_guard<std::mutex> guard(lock_);
  const auto found = songs_.find(song);
  if (found == songs_.end()) return;
  if (playing_ == found->second.get()) playing_ = nullptr;
  songs_.erase(found);
}

int MusicMixer::Order(iHandle song) {
  const std::lock_guard<std::mutex> guard(lock_);
  const auto found = songs_.find(song);
  return found == songs_.end() ? 0 : found->second->Order();
}

void MusicMixer::Fill(std::int16_t* samples, int frames) {
  const std::lock_guard<std::mutex> guard(lock_);
  if (playing_ == nullptr) {
    // A frame is two samples: 512 frames clear 1024.
    std::fill(samples, samples + 2 * frames, std::int16_t{0});
    return;
  }
  playing_->Render(samples, frames);
  if (gain_ == 1.0) return;
  for (int i = 0; i < 2 * frames; ++i) {
    samples[i] = static_cast<std::int16_t>(std::lround(samples[i] * gain_));
  }
}

}  // namespace engine
