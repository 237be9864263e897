// A sound effect as the game loads it: the mixer reads the file's bytes and
// converts them to the device's format, and a loaded effect is played and
// stopped on SDL's dummy sound device, whose thread mixes it as a real one.
#include "engine/sdl_audio.h"
#include "scratch.h"

namespace {

engine::SdlAudio& Audio() {
  static engine::SdlAudio audio(engine::SdlAudio::Device::kDummy);
  return audio;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterScratchFolder();
  fuzzing::Require(Audio().open(), "dummy sound device opens");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::WriteScratchFile("sound/effect.wav", data, size);
  const auto sound = Audio().LoadSound("sound\\effect.wav");
  if (!sound) return 0;
  constexpr iHandle kVoice = 1;
  Audio().PlaySound(kVoice, *sound, true);
  Audio().SoundPlaying(kVoice);
  Audio().StopSound(kVoice);
  return 0;
}
