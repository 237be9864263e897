/*
 * Plays sound effects on mixer channels and module music through a hook, both over one SDL_mixer
 * device. Effects go from LoadSound to PlaySound, which notes the channel a handle got in voices_
 * and the handle a channel serves in channelSounds_; Sounding compares the two. Music is pulled by
 * the mixer, which calls MusicHook for each buffer and then PostMix on the finished mix. Without
 * an open device, sounds still load but stay silent.
 */
#include "engine/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <fstream>

#include "engine/mix_levels.h"
#include "engine/paths.h"
#include "engine/wave_file.h"

namespace engine {

namespace {

constexpr int kChannels = 32;
constexpr int kBufferFrames = 1024;
constexpr int kStereo = 2;

struct SdlSound : SoundData {
  explicit SdlSound(Mix_Chunk* chunk) : chunk(chunk) {}
  ~SdlSound() override {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;
  Mix_Chunk* chunk;  // null on a machine without sound
};

}  // namespace

SdlAudio::SdlAudio(Device device) : music_(kMusicGain) {
  if (device == Device::kNone) return;
  if (device == Device::kDummy) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  audioInitialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // The hint is needed only while the subsystem starts; resetting it keeps the dummy driver from
  // being forced on later starts.
  if (device == Device::kDummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!audioInitialised_) return;
  // The XM player renders signed 16-bit stereo at its own rate; asking the
  // mixer for exactly that keeps the hook a plain copy.
  constexpr int kNoChanges = 0;
  if (Mix_OpenAudioDevice(XmPlayer::kSampleRate, AUDIO_S16SYS, kStereo, kBufferFrames, nullptr,
                          kNoChanges) != 0) {
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  // Channel -1 stands for all channels, so this comes after they are allocated.
  Mix_Volume(-1, kEffectVolume);
  Mix_HookMusic(&SdlAudio::MusicHook, this);
  Mix_SetPostMix(&SdlAudio::PostMix, nullptr);
}

// The hooks come off before the device closes, since MusicHook reaches into music_ through this
// object's pointer.
SdlAudio::~SdlAudio() {
  if (open_) {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
  }
  if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<SoundData> SdlAudio::LoadSound(const std::string& path) {
  auto bytes = ReadWholeFile(path);
  if (!bytes || !FitWaveFile(*bytes, XmPlayer::kSampleRate)) return nullptr;
  // Reached only after the file was read and fitted, so a missing or unusable file gives null with
  // or without a device.
  if (!open_) return std::make_shared<SdlSound>(nullptr);
  constexpr int kFreeSource = 1;
  // The mixer makes its own copy of the samples, so bytes may go when this returns; the stream is
  // closed by the call, even on failure.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(
      SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), kFreeSource);
  if (chunk == nullptr) return nullptr;
  return std::make_shared<SdlSound>(chunk);
}

// A voice keeps its channel number after its sound ends, and the mixer may give that channel away.
// The chunk alone does not settle it, as two handles can share one: if handle 2 now plays it on
// channel 0, handle 1 is not sounding there.
bool SdlAudio::Sounding(iHandle sound, const Voice& voice) const {
  if (voice.channel < 0 || Mix_Playing(voice.channel) == 0 ||
      Mix_GetChunk(voice.channel) != voice.chunk) {
    return false;
  }
  const auto owner = channelSounds_.find(voice.channel);
  return owner != channelSounds_.end() && owner->second == sound;
}

void SdlAudio::PlaySound(iHandle sound, SoundData& data, bool restart) {
  if (!open_) return;
  auto* sdlSound = dynamic_cast<SdlSound*>(&data);
  if (sdlSound == nullptr || sdlSound->chunk == nullptr) return;
  Voice& voice = voices_[sound];
  // A handle that now has other data forgets its old channel, which is left to play out.
  if (voice.chunk != sdlSound->chunk) voice = {-1, sdlSound->chunk};
  if (Sounding(sound, voice)) {
    if (!restart) return;
    Mix_HaltChannel(voice.channel);
  }
  // The mixer picks a free channel, or returns -1 when all 32 are busy; the sound is then dropped
  // and Sounding reports false.
  voice.channel = Mix_PlayChannel(-1, sdlSound->chunk, 0);
  if (voice.channel >= 0) channelSounds_[voice.channel] = sound;
}

bool SdlAudio::SoundPlaying(iHandle sound) {
  if (!open_) return false;
  const auto voice = voices_.find(sound);
  return voice != voices_.end() && Sounding(sound, voice->second);
}

void SdlAudio::StopSound(iHandle sound) {
  const auto voice = voices_.find(sound);
  if (voice == voices_.end()) return;
  if (open_ && Sounding(sound, voice->second)) Mix_HaltChannel(voice->second.channel);
  voices_.erase(voice);
}

iHandle SdlAudio::SongLoad(const std::string& path) {
  return music_.Load(ResolvePath(path));
}

void SdlAudio::SongPlay(iHandle song) {
  music_.Play(song);
}

void SdlAudio::SongFree(iHandle song) {
  music_.Free(song);
}

int SdlAudio::SongOrder(iHandle song) {
  return music_.Order(song);
}

void SdlAudio::MusicHook(void* self, unsigned char* stream, int length) {
  // One frame is two 16-bit samples, 4 bytes, so 4096 bytes ask for 1024 frames. PostMix counts
  // single samples instead, 2048 for the same buffer.
  constexpr int kBytesPerFrame = kStereo * sizeof(std::int16_t);
  static_cast<SdlAudio*>(self)->music_.Fill(reinterpret_cast<std::int16_t*>(stream),
                                            length / kBytesPerFrame);
}

void SdlAudio::PostMix(void*, unsigned char* stream, int length) {
  LimitMix(reinterpret_cast<std::int16_t*>(stream),
           static_cast<std::size_t>(length) / sizeof(std::int16_t));
}

}  // namespace engine
