/*
 * Turns a recipe's lines into an Effect and renders that into 16-bit samples. Once a layer is
 * open, a line is offered to the newest layer first and becomes a setting of the whole effect if
 * the layer declines it. Rendering mixes the layers into one interleaved buffer, which the echo,
 * the low cut and the fades then change in place. A single gain for the whole sound is worked out
 * last, from the finished mix.
 */
#include "effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "layer_parser.h"
#include "layer_renderer.h"
#include "loudness.h"

namespace sfx {
namespace {

using synth::RecipeError;

void ApplyEffectLine(Effect& effect, const std::vector<std::string>& words) {
  const std::string& key = words[0];
  const auto number = [&](std::size_t at) {
    // The count is checked before the word is read, so a short line such as "echo 0.12" ends in a
    // recipe error.
    if (words.size() <= at) throw RecipeError("\"" + key + "\" needs more values");
    return synth::ParseNumber(words[at], key);
  };
  if (key == "file") {
    if (words.size() != 2) throw RecipeError("write \"file <name>\"");
    effect.file = words[1];
  } else if (key == "length") {
    effect.length = number(1);
  } else if (key == "channels") {
    effect.channels = synth::ParseInteger(words.at(1), key);
    if (effect.channels != 1 && effect.channels != 2) throw RecipeError("channels is 1 or 2");
  } else if (key == "echo") {
    effect.echoDelay = number(1);
    effect.echoFeedback = number(2);
  } else if (key == "level") {
    effect.level = number(1);
  } else if (key == "fade") {
    effect.fadeIn = number(1);
    effect.fadeOut = number(2);
  } else {
    throw RecipeError("\"" + key + "\" is not part of an effect recipe");
  }
}

void AddEcho(std::vector<double>& samples, int channels, double delay, double feedback) {
  // Rounded to whole frames before multiplying, so left feeds left and right feeds right: 0.12 s
  // is 5292 frames, or 10584 samples in stereo.
  const std::size_t offset = static_cast<std::size_t>(std::lround(delay * kSampleRate)) * channels;
  if (offset == 0 || feedback <= 0.0) return;
  // Running forwards in place makes the echo repeat, as the earlier sample already holds its own
  // echoes: feedback 0.3 gives 0.3, 0.09, 0.027. The buffer doesn't grow, so the tail stops at the
  // effect's length.
  for (std::size_t i = offset; i < samples.size(); ++i)
    samples[i] += feedback * samples[i - offset];
}

// A second-order high-pass per channel.
void CutLows(std::vector<double>& samples, int channels, double hz) {
  // The tangent makes up for the frequency warping of the bilinear transform, so the corner falls
  // at hz.
  const double k = std::tan(std::numbers::pi * hz / kSampleRate);
  // This q puts one section 3 dB down at hz; the two sections run in a row are 6 dB down there.
  const double q = std::numbers::sqrt2 / 2.0;
  const double norm = 1.0 / (1.0 + k / q + k * k);
  const double b0 = norm, b1 = -2.0 * norm, b2 = norm;
  const double a1 = 2.0 * (k * k - 1.0) * norm, a2 = (1.0 - k / q + k * k) * norm;
  for (int c = 0; c < channels; ++c) {
    // The filter's memory starts afresh for each channel, so the interleaved channels don't leak
    // into each other.
    double z1 = 0.0, z2 = 0.0;
    for (std::size_t i = c; i < samples.size(); i += channels) {
      const double x = samples[i];
      const double y = b0 * x + z1;
      z1 = b1 * x - a1 * y + z2;
      z2 = b2 * x - a2 * y;
      samples[i] = y;
    }
  }
}

void Fade(std::vector<double>& samples, int channels, double fadeIn, double fadeOut) {
  const std::size_t frames = samples.size() / channels;
  const auto ramp = [&](std::size_t frame, std::size_t step, std::size_t length, bool rising) {
    // The half step keeps x between 0 and 1: a fade of one frame has x = 0.5 and a gain of 0.5.
    const double x = (step + 0.5) / length;
    const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * (rising ? x : 1.0 - x));
    for (int c = 0; c < channels; ++c) samples[frame * channels + c] *= gain;
  };
  // The extra frame gives a fade of 0 s one frame to work on, and the minimum keeps it inside a
  // short sound. The default 0.002 s is 88 + 1 = 89 frames.
  const std::size_t in = std::min(frames, static_cast<std::size_t>(fadeIn * kSampleRate) + 1);
  for (std::size_t f = 0; f < in; ++f) ramp(f, f, in, true);
  const std::size_t out = std::min(frames, static_cast<std::size_t>(fadeOut * kSampleRate) + 1);
  // Counted back from the end; where the two fades overlap, their gains multiply.
  for (std::size_t f = 0; f < out; ++f) ramp(frames - out + f, f, out, false);
}

}  // namespace

Effect ReadEffect(const synth::RecipeText& recipe) {
  Effect effect;
  for (const synth::RecipeLine& line : recipe.Lines()) {
    try {
      if (line.words[0] == "layer") {
        effect.layers.push_back(synth::BeginLayer(line.words));
      } else if (effect.layers.empty() ||
                 !synth::ApplyLayerAttribute(effect.layers.back(), line.words)) {
        ApplyEffectLine(effect, line.words);
      }
    } catch (const RecipeError& error) {
      // Wraps the message with the recipe line it came from, which the parsers don't know.
      throw recipe.ErrorAt(line, error.what());
    }
  }
  if (effect.file.empty() || effect.length <= 0.0 || effect.layers.empty()) {
    throw RecipeError(recipe.Lines().empty() ? "empty recipe"
                                             : "a recipe needs a file, a length and a layer");
  }
  return effect;
}

RenderedEffect RenderEffect(const Effect& effect) {
  const std::size_t frames = static_cast<std::size_t>(std::lround(effect.length * kSampleRate));
  std::vector<double> mixed(frames * effect.channels, 0.0);
  for (const synth::Layer& layer : effect.layers) {
    std::vector<double> mono(frames, 0.0);
    synth::RenderLayer(layer, kSampleRate, mono);
    if (effect.channels == 1) {
      for (std::size_t i = 0; i < frames; ++i) mixed[i] += mono[i];
    } else {
      synth::PanInto(mono, layer.pan, mixed);
    }
  }
  // The fades come after the echo and the cut, so that an echo still sounding at the end is faded
  // too.
  AddEcho(mixed, effect.channels, effect.echoDelay, effect.echoFeedback);
  for (int section = 0; section < kLowCutSections; ++section) {
    CutLows(mixed, effect.channels, kLowCutHz);
  }
  Fade(mixed, effect.channels, effect.fadeIn, effect.fadeOut);

  double peak = 0.0;
  for (const double sample : mixed) peak = std::max(peak, std::abs(sample));
  const double measured = synth::MeasureAsPlayed(mixed, effect.channels, kSampleRate).momentaryMax;
  // The gain is the gap in decibels: measured -26 with level -4 aims at -24, so the scale is
  // 10^(2/20), about 1.26. A silent mix gets 0 and stays silent.
  double scale = peak > 0.0 ? std::pow(10.0, (kLoudness + effect.level - measured) / 20.0) : 0.0;
  double shortfall = 0.0;
  // The ceiling wins over the loudness. A scaled peak of 1.0024 is twice the ceiling, so the
  // shortfall is about 6.02 and the new scale puts the peak right at 0.5012.
  if (peak * scale > kPeakCeiling) {
    shortfall = 20.0 * std::log10(peak * scale / kPeakCeiling);
    scale = kPeakCeiling / peak;
  }
  RenderedEffect rendered;
  synth::WavSound& sound = rendered.sound;
  sound.channels = effect.channels;
  sound.sampleRate = kSampleRate;
  sound.samples.reserve(mixed.size());
  std::vector<double> written;
  written.reserve(mixed.size());
  for (const double sample : mixed) {
    // With the peak held at 0.5012, values reach about 16423 at most, well inside 16 bits.
    sound.samples.push_back(static_cast<std::int16_t>(std::lround(sample * scale * 32767.0)));
    written.push_back(sound.samples.back() / 32768.0);
  }
  // Measured again on the rounded samples, so the reported figure is that of the sound as stored.
  rendered.loudness = synth::MeasureAsPlayed(written, effect.channels, kSampleRate).momentaryMax;
  rendered.shortfall = shortfall;
  return rendered;
}

}  // namespace sfx
