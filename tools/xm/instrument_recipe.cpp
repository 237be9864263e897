/*
 * Builds a tracker instrument by mixing a recipe's layers into one mono buffer, scaling it to 16
 * bits and recording loop and tuning. For a looped instrument the sample rate is chosen so that
 * one base-note cycle fills whole frames, and each layer is checked and fitted to the loop before
 * rendering. Tune then makes up for the chosen rate.
 */
#include "instrument_recipe.h"

#include <algorithm>
#include <cmath>

#include "layer_renderer.h"
#include "note_name.h"
#include "recipe_text.h"

namespace xm {
namespace {

using synth::Layer;
using synth::RecipeError;

constexpr double kHighestRate = 44100.0;
constexpr double kOneShotRate = 44100.0;
constexpr double kSamplePeak = 0.9;
constexpr double kOneShotFadeSeconds = 0.005;
// The rate at which C-4 without tuning plays a sample.
constexpr double kTrackerC4Rate = 8363.0;
constexpr int kTrackerC4 = 48;

// The result has an exponential curve whatever curve the source had.
synth::Envelope Scaled(const synth::Envelope& envelope, double factor) {
  std::vector<synth::Envelope::Point> points = envelope.Points();
  for (auto& point : points) point.value *= factor;
  return synth::Envelope(synth::Envelope::Curve::kExponential, std::move(points));
}

void CheckSteadyInLoop(const InstrumentRecipe& recipe, const Layer& layer, double loopStart) {
  const auto fail = [&](const std::string& what) {
    throw RecipeError("instrument " + recipe.id + ": " + what + " still changes inside the loop");
  };
  if (!layer.notes.empty()) throw RecipeError("instrument " + recipe.id + ": layers play no notes");
  // A layer that is over before the loop may change freely, so a noise attack can precede a steady
  // tone.
  if (layer.EndTime() <= loopStart) return;
  // Layer shapes count time from the layer's own start, not the sound's.
  const double local = loopStart - layer.start;
  if (layer.wave == Layer::Wave::kNoise || layer.wave == Layer::Wave::kCrunch) fail("noise");
  if (layer.amp.EndTime() > local) fail("a layer's volume");
  if (layer.pitch.EndTime() > local) fail("a layer's pitch");
  if (layer.filter != synth::SvFilter::Mode::kNone && layer.cutoff.EndTime() > local) {
    fail("a filter");
  }
  if (layer.fmRatio > 0.0 && layer.fmIndex.EndTime() > local) fail("a modulation");
  if (layer.vibratoHz > 0.0) fail("a vibrato");
}

// Moves the layer's pitch so that a whole number of its cycles fits in the
// loop; `loopCycles` cycles of the base note make the loop.
Layer FittedToLoop(Layer layer, double baseHz, int loopCycles) {
  // Fits the pitch the layer settles on. With base 220 Hz and 4 loop cycles, 331 Hz makes 6.02
  // cycles, rounded to 6, so the whole shape is scaled by 330 / 331.
  const double hz = layer.pitch.Empty() ? baseHz : layer.pitch.At(synth::kForever);
  const double cycles = std::max(1.0, std::round(hz * loopCycles / baseHz));
  layer.pitch = Scaled(layer.pitch.Empty() ? synth::Envelope::Constant(baseHz) : layer.pitch,
                       cycles * baseHz / loopCycles / hz);
  // A whole ratio lets the modulator also finish whole cycles within the loop.
  if (layer.fmRatio > 0.0) layer.fmRatio = std::max(1.0, std::round(layer.fmRatio));
  return layer;
}

void Tune(Sample& sample, double rate, int baseNote) {
  // At 44100 Hz with base note 48 this is 28.78 semitones, stored as relative note 28 and finetune
  // 100 (in 128ths).
  const double semitones = 12.0 * std::log2(rate / kTrackerC4Rate) + kTrackerC4 - baseNote;
  const long total = std::lround(semitones * 128.0);
  // Floor keeps finetune within 0 to 127 for negative totals too: -10 becomes -1 and 118.
  const long relative = static_cast<long>(std::floor(total / 128.0));
  if (relative < -96 || relative > 95) throw RecipeError("the base note is out of reach");
  sample.relativeNote = static_cast<std::int8_t>(relative);
  sample.finetune = static_cast<std::int8_t>(total - relative * 128);
}

}  // namespace

Instrument SampleInstrument(const InstrumentRecipe& recipe) {
  if (recipe.layers.empty()) throw RecipeError("instrument " + recipe.id + " has no layer");
  const double baseHz = synth::NoteFrequency(recipe.baseNote);
  const bool looped = recipe.loopCycles > 0;
  // At 440 Hz a cycle takes 100 frames instead of 100.2, which lowers the rate to 44000.
  const double cycleFrames = looped ? std::floor(kHighestRate / baseHz) : 0.0;
  const double rate = looped ? baseHz * cycleFrames : kOneShotRate;
  std::size_t frames = static_cast<std::size_t>(std::ceil(recipe.length * rate));
  std::size_t loopFrames = 0;
  if (looped) {
    // Rounding up to whole cycles puts the loop's start and end on cycle boundaries: 0.333 s at
    // that rate grows from 14652 to 14700 frames.
    const std::size_t cycles = static_cast<std::size_t>(std::ceil(frames / cycleFrames));
    frames = cycles * static_cast<std::size_t>(cycleFrames);
    loopFrames =
        static_cast<std::size_t>(recipe.loopCycles) * static_cast<std::size_t>(cycleFrames);
    // Must precede the unsigned subtraction below, which would wrap around.
    if (loopFrames > frames) throw RecipeError("instrument " + recipe.id + ": loop is too long");
  }
  const double loopStart = static_cast<double>(frames - loopFrames) / rate;

  std::vector<double> mono(frames, 0.0);
  for (const Layer& layer : recipe.layers) {
    if (looped) {
      CheckSteadyInLoop(recipe, layer, loopStart);
      synth::RenderLayer(FittedToLoop(layer, baseHz, recipe.loopCycles), rate, mono);
    } else {
      synth::RenderLayer(layer, rate, mono);
    }
  }
  if (!looped) {
    // The last frame is multiplied by 0, so the sound ends without a click. The minimum covers
    // sounds shorter than the fade.
    const std::size_t fade = std::min(frames, static_cast<std::size_t>(kOneShotFadeSeconds * rate));
    for (std::size_t i = 0; i < fade; ++i) mono[frames - 1 - i] *= static_cast<double>(i) / fade;
  }

  double peak = 0.0;
  for (const double value : mono) peak = std::max(peak, std::abs(value));
  // The loudest value lands at 0.9 of full scale whatever the layer gains, so those only set the
  // balance between layers. Silence gets scale 0 instead of a division by zero.
  const double scale = peak > 0.0 ? kSamplePeak * 32767.0 / peak : 0.0;

  Instrument instrument;
  instrument.name = recipe.name.empty() ? recipe.id : recipe.name;
  instrument.volumeEnvelope = recipe.envelope;
  instrument.sustainPoint = recipe.sustainPoint;
  instrument.fadeout = recipe.fadeout;
  instrument.vibratoDepth = recipe.vibratoDepth;
  instrument.vibratoRate = recipe.vibratoRate;
  Sample& sample = instrument.sample;
  sample.data.reserve(frames);
  for (const double value : mono) {
    sample.data.push_back(static_cast<std::int16_t>(std::lround(value * scale)));
  }
  // A one-shot gets a loop of length 0 placed at its end.
  sample.loopStart = static_cast<std::uint32_t>(frames - loopFrames);
  sample.loopLength = static_cast<std::uint32_t>(loopFrames);
  sample.volume = recipe.volume;
  sample.panning = recipe.panning;
  // Takes the actual rate, since a looped sample's rate may lie below kHighestRate.
  Tune(sample, rate, recipe.baseNote);
  return instrument;
}

}  // namespace xm
