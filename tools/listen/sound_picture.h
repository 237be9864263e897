// Draws a sound for the eye: the waveform of each channel above a
// spectrogram, with a time scale in seconds.
#pragma once

#include <string>

#include "wav_file.h"

namespace listen {

bool DrawSoundPicture(const synth::WavSound& sound, const std::string& title,
                      const std::string& pngPath);

}  // namespace listen
