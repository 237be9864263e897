#include "effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "layer_parser.h"
#include "layer_renderer.h"

namespace sfx {
namespace {

using synth::RecipeError;

void ApplyEffectLine(Effect& effect, const std::vector<std::string>& words) {
  const std::string& key = words[0];
  const auto number = [&](std::size_t at) {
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
  } else if (key == "fade") {
    effect.fadeIn = number(1);
    effect.fadeOut = number(2);
  } else {
    throw RecipeError("\"" + key + "\" is not part of an effect recipe");
  }
}

void AddEcho(std::vector<double>& samples, int channels, double delay, double feedback) {
  const std::size_t offset = static_cast<std::size_t>(std::lround(delay * kSampleRate)) * channels;
  if (offset == 0 || feedback <= 0.0) return;
  for (std::size_t i = offset; i < samples.size(); ++i)
    samples[i] += feedback * samples[i - offset];
}

void Fade(std::vector<double>& samples, int channels, double fadeIn, double fadeOut) {
  const std::size_t frames = samples.size() / channels;
  const auto ramp = [&](std::size_t frame, std::size_t step, std::size_t length, bool rising) {
    const double x = (step + 0.5) / length;
    const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * (rising ? x : 1.0 - x));
    for (int c = 0; c < channels; ++c) samples[frame * channels + c] *= gain;
  };
  const std::size_t in = std::min(frames, static_cast<std::size_t>(fadeIn * kSampleRate) + 1);
  for (std::size_t f = 0; f < in; ++f) ramp(f, f, in, true);
  const std::size_t out = std::min(frames, static_cast<std::size_t>(fadeOut * kSampleRate) + 1);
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
      throw recipe.ErrorAt(line, error.what());
    }
  }
  if (effect.file.empty() || effect.length <= 0.0 || effect.layers.empty()) {
    throw RecipeError(recipe.Lines().empty() ? "empty recipe"
                                             : "a recipe needs a file, a length and a layer");
  }
  return effect;
}

synth::WavSound RenderEffect(const Effect& effect) {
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
  AddEcho(mixed, effect.channels, effect.echoDelay, effect.echoFeedback);
  Fade(mixed, effect.channels, effect.fadeIn, effect.fadeOut);

  double peak = 0.0;
  for (const double sample : mixed) peak = std::max(peak, std::abs(sample));
  const double scale = peak > 0.0 ? kPeakLevel / peak : 0.0;
  synth::WavSound sound;
  sound.channels = effect.channels;
  sound.sampleRate = kSampleRate;
  sound.samples.reserve(mixed.size());
  for (const double sample : mixed) {
    sound.samples.push_back(static_cast<std::int16_t>(std::lround(sample * scale * 32767.0)));
  }
  return sound;
}

}  // namespace sfx
