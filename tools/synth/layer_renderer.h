// Renders a layer to mono samples.
#pragma once

#include <vector>

#include "layer.h"

namespace synth {

// Adds the layer into `mono` (frames at `sampleRate`, frame 0 being the
// sound's start), scaled by its gain.
void RenderLayer(const Layer& layer, double sampleRate, std::vector<double>& mono);

// Adds mono into interleaved stereo with the layer's equal-power pan.
void PanInto(const std::vector<double>& mono, double pan, std::vector<double>& stereo);

}  // namespace synth
