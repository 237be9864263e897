// Sound effects through SDL2_mixer and the music through the mixer's music
// hook, which an XM player fills on the audio thread. A machine without a
// sound device plays nothing and goes on: every call still answers sensibly.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/backend.h"
#include "engine/music_mixer.h"

namespace engine {

class SdlAudio {
 public:
  enum class Device { kSystem, kDummy, kNone };

  explicit SdlAudio(Device device);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool open() const { return open_; }

  std::shared_ptr<SoundData> LoadSound(const std::string& path);
  void PlaySound(iHandle sound, SoundData& data, bool restart);
  bool SoundPlaying(iHandle sound);
  void StopSound(iHandle sound);

  iHandle SongLoad(const std::string& path);
  void SongPlay(iHandle song);
  void SongFree(iHandle song);
  int SongOrder(iHandle song);

 private:
  struct Voice {
    int channel = -1;
    const void* chunk = nullptr;
  };
  static void MusicHook(void* self, unsigned char* stream, int length);
  // Brings the whole mix up to level through the soft limiter.
  static void PostMix(void* unused, unsigned char* stream, int length);
  bool Sounding(iHandle sound, const Voice& voice) const;

  bool open_ = false;
  bool audioInitialised_ = false;
  std::map<iHandle, Voice> voices_;
  // The sound each channel was last started for: sounds made from one file
  // share their samples, so the samples alone do not tell whose a channel is.
  std::map<int, iHandle> channelSounds_;
  MusicMixer music_;
};

}  // namespace engine
