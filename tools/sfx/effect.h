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
  std::vector<synth::Layer> layers;
};

inline constexpr int kSampleRate = 44100;
// Every effect peaks here (-3 dB), so none is louder than another and
// mixing two never clips at once.
inline constexpr double kPeakLevel = 0.7079;

// Reads an effect recipe:
//   file money.wav      the sound file it makes
//   length 0.5          seconds
//   channels 2          stereo (default mono)
//   echo 0.12 0.3       delay in seconds and feedback
//   fade 0.002 0.02     fade-in and fade-out in seconds
// followed by layers (see layer_parser.h). Throws synth::RecipeError.
Effect ReadEffect(const synth::RecipeText& recipe);

// Mixes the layers, adds the echo, fades the ends and sets the peak level.
synth::WavSound RenderEffect(const Effect& effect);

}  // namespace sfx
