/*
 * Moves 16-bit samples between WavSound and disk through libsndfile. SoundFile closes the handle
 * on early returns, and failures come back as false or nullopt.
 */
#include "wav_file.h"

#include <sndfile.h>

#include <memory>

namespace synth {
namespace {

struct FileClose {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFile = std::unique_ptr<SNDFILE, FileClose>;

}  // namespace

bool WriteWav(const std::string& path, const WavSound& sound) {
  // The channel test comes first because the modulo would otherwise divide by zero; a partial last
  // frame is refused.
  if (sound.channels <= 0 || sound.samples.size() % sound.channels != 0) return false;
  SF_INFO info{};
  info.samplerate = sound.sampleRate;
  info.channels = sound.channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SoundFile file(sf_open(path.c_str(), SFM_WRITE, &info));
  if (!file) return false;
  const auto count = static_cast<sf_count_t>(sound.samples.size());
  if (sf_write_short(file.get(), sound.samples.data(), count) != count) return false;
  // Closing writes the header's sizes; a failure there is a failed write.
  return sf_close(file.release()) == 0;
}

std::optional<WavSound> ReadWav(const std::string& path) {
  SF_INFO info{};
  SoundFile file(sf_open(path.c_str(), SFM_READ, &info));
  // The format field packs container and sample type together, so each is masked out before
  // comparing.
  if (!file || (info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV ||
      (info.format & SF_FORMAT_SUBMASK) != SF_FORMAT_PCM_16 || info.channels <= 0) {
    return std::nullopt;
  }
  WavSound sound;
  sound.channels = info.channels;
  sound.sampleRate = info.samplerate;
  sound.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
  const auto count = static_cast<sf_count_t>(sound.samples.size());
  // Counts here are single samples, not frames, and a short read discards the whole sound.
  if (sf_read_short(file.get(), sound.samples.data(), count) != count) return std::nullopt;
  return sound;
}

}  // namespace synth
