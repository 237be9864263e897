// A sound effect as its recipe describes it: layers mixed over a fixed
// length, a little echo, and short fades so it starts and ends without a click.
#pragma once

#include <string>
#include <vector>

#include "layer.h"
#include "recipe_text.h"
#include "wav_file.h"

namespace sfx {

struct Effect {
  std::string file;  // name under sound/, exactly as the game asks for it
  double length = 0.0;
  int channels = 1;
  double echoDelay = 0.0;
  double echoFeedback = 0.0;
  double fadeIn = 0.002;
  double fadeOut = 0.015;
  double level = 0.0;  // LU above (or below) the common loudness
  std::vector<synth::Layer> layers;
};

inline constexpr int kSampleRate = 44100;
// Every effect is made this loud (its loudest 400 ms, in LUFS, as the game
// plays it: mono on both sides), give or take its own level, so that none
// stands out from the others by accident.
inline constexpr double kLoudness = -20.0;
// No effect peaks above this (-6 dBFS): the game mixes several at once
// over the music.
inline constexpr double kPeakCeiling = 0.5012;
// Below 40 Hz the effects carry nothing (under a ten-thousandth of their
// energy): no speaker plays it, and rumble and the offset of held noise only
// eat into the mix's headroom. A short sound spreads its low notes wide, so
// the cut lies an octave higher and falls off steeply: two second-order
// high-pass sections, together fourth order.
inline constexpr double kLowCutHz = 80.0;
inline constexpr int kLowCutSections = 2;

// Reads an effect recipe:
//   file money.wav      the sound file it makes
//   length 0.5          seconds
//   channels 2          stereo (default mono)
//   echo 0.12 0.3       delay in seconds and feedback
//   fade 0.002 0.02     fade-in and fade-out in seconds
//   level -4            LU quieter (or louder) than the common loudness
// followed by layers (see layer_parser.h). Throws synth::RecipeError.
Effect ReadEffect(const synth::RecipeText& recipe);

struct RenderedEffect {
  synth::WavSound sound;
  double loudness;   // LUFS, the loudest 400 ms, as written
  double shortfall;  // LU below the asked loudness, where the peak ceiling held it
};

// Mixes the layers, adds the echo, cuts the rumble, fades the ends and sets
// the loudness.
RenderedEffect RenderEffect(const Effect& effect);

}  // namespace sfx
