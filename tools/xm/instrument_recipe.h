// A song instrument: a sample synthesised from layers at a base note, with
// the loop, volume envelope and vibrato the player applies to it.
#pragma once

#include <string>
#include <vector>

#include "layer.h"
#include "xm_module.h"

namespace xm {

struct InstrumentRecipe {
  std::string id;
  std::string name;
  int baseNote = 48;    // semitones above C0: the note the layers are written at
  double length = 0.5;  // seconds of sample
  int loopCycles = 0;   // the last this many cycles of the base note repeat; 0 plays once
  std::uint8_t volume = 64;
  std::uint8_t panning = 128;
  std::vector<EnvelopePoint> envelope;
  int sustainPoint = -1;
  std::uint16_t fadeout = 0;
  std::uint8_t vibratoDepth = 0;
  std::uint8_t vibratoRate = 0;
  std::vector<synth::Layer> layers;
};

// Renders the sample and tunes it so that the base note sounds at the pitch
// the layers were written at. The loop holds a whole number of cycles of
// every layer, so it repeats without a seam. Throws synth::RecipeError when a
// layer still changes inside the loop.
Instrument SampleInstrument(const InstrumentRecipe& recipe);

}  // namespace xm
