// Reads a layer from recipe words:
//
//   layer square            a new layer: sine, triangle, square, saw, noise or crunch
//     at 0.1                starts 0.1 s into the sound
//     pitch 0:A5 0.2:A4     Hz or note names at times in seconds
//     amp 0:0 0.01:1 0.3:0  volume shape
//     notes 0.12 C5 E5 G5*2 - C6   a tune: step in seconds, *n holds, - rests
//     bend 0:0 0.05:-1      semitones over each note
//     release 0.05          held notes fade over this after their length
//     lowpass 0:4000 0.3:300   (also highpass, bandpass) cut-off shape in Hz
//     q 2                   filter resonance
//     duty 0.25  gain 0.5  pan -0.3  vibrato 6 0.2  fm 3.5 0:4 0.2:0  seed 7
#pragma once

#include <string>
#include <vector>

#include "layer.h"

namespace synth {

// Starts a layer from a "layer <wave>" line. Throws RecipeError.
Layer BeginLayer(const std::vector<std::string>& words);
// Applies one attribute line to the layer; false when the first word is no
// layer attribute. Throws RecipeError for a bad value.
bool ApplyLayerAttribute(Layer& layer, const std::vector<std::string>& words);
// "0:0 0.01:1" or one value for a constant; values may be note names (Hz).
Envelope ParseEnvelope(const std::vector<std::string>& words, std::size_t first,
                       Envelope::Curve curve);

}  // namespace synth
