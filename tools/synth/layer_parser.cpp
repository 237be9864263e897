/*
 * Builds layers from recipe lines already split into words. BeginLayer makes a layer from its wave
 * name, and ApplyLayerAttribute then changes one property of it per line. Bad values are reported
 * by throwing RecipeError, while an unknown attribute is only answered with false. The first word
 * is the command and is read without a check, so the word list must not be empty.
 */
#include "layer_parser.h"

#include <map>

#include "note_name.h"
#include "recipe_text.h"

namespace synth {
namespace {

using Words = std::vector<std::string>;

// A note name is tried first and becomes its frequency, so shapes accept notes and plain numbers
// alike.
double ParseValue(const std::string& word) {
  if (const auto note = ParseNoteName(word)) return NoteFrequency(*note);
  return ParseNumber(word, "a value");
}

// The count includes the command word itself.
void NeedWords(const Words& words, std::size_t count) {
  if (words.size() < count) throw RecipeError("\"" + words[0] + "\" needs more values");
}

std::vector<Layer::Note> ParseNotes(const Words& words) {
  NeedWords(words, 3);
  const double step = ParseNumber(words[1], "the note step");
  std::vector<Layer::Note> notes;
  double time = 0.0;
  // Time moves on for rests too, which add no note. With a step of 0.25, "C4*2 - E4" puts C4 at 0
  // for 0.5 seconds, rests until 0.75 and starts E4 there.
  for (std::size_t i = 2; i < words.size(); ++i) {
    std::string name = words[i];
    double steps = 1.0;
    if (const std::size_t star = name.find('*'); star != std::string::npos) {
      steps = ParseNumber(name.substr(star + 1), "a note's length");
      name.erase(star);
    }
    const double length = step * steps;
    if (name != "-") {
      const auto note = ParseNoteName(name);
      if (!note) throw RecipeError("\"" + name + "\" is not a note name");
      notes.push_back({time, length, *note});
    }
    time += length;
  }
  return notes;
}

void SetFilter(Layer& layer, SvFilter::Mode mode, const Words& words) {
  layer.filter = mode;
  layer.cutoff = ParseEnvelope(words, 1, Envelope::Curve::kExponential);
}

}  // namespace

Envelope ParseEnvelope(const Words& words, std::size_t first, Envelope::Curve curve) {
  if (words.size() <= first) throw RecipeError("\"" + words[0] + "\" needs a shape");
  std::vector<Envelope::Point> points;
  for (std::size_t i = first; i < words.size(); ++i) {
    const std::string& word = words[i];
    const std::size_t colon = word.find(':');
    if (colon == std::string::npos) {
      // A value without a time is allowed only as the sole word, where it makes a constant shape.
      if (words.size() != first + 1) throw RecipeError("\"" + word + "\" needs a time: t:value");
      points.push_back({0.0, ParseValue(word)});
      continue;
    }
    const double time = ParseNumber(word.substr(0, colon), "a time");
    // Equal times pass, which allows a sudden jump; going back is refused because Envelope::At
    // searches the points in order.
    if (!points.empty() && time < points.back().time) {
      throw RecipeError("the times of \"" + words[0] + "\" must not go back");
    }
    points.push_back({time, ParseValue(word.substr(colon + 1))});
  }
  return Envelope(curve, std::move(points));
}

Layer BeginLayer(const Words& words) {
  static const std::map<std::string, Layer::Wave> kWaves = {
      {"sine", Layer::Wave::kSine},     {"triangle", Layer::Wave::kTriangle},
      {"square", Layer::Wave::kSquare}, {"saw", Layer::Wave::kSaw},
      {"noise", Layer::Wave::kNoise},   {"crunch", Layer::Wave::kCrunch}};
  if (words.size() != 2) throw RecipeError("write \"layer <wave>\"");
  const auto wave = kWaves.find(words[1]);
  if (wave == kWaves.end()) throw RecipeError("\"" + words[1] + "\" is not a wave");
  Layer layer;
  layer.wave = wave->second;
  return layer;
}

bool ApplyLayerAttribute(Layer& layer, const Words& words) {
  const std::string& key = words[0];
  const auto number = [&](std::size_t at) {
    // Position 1 needs two words, because the command occupies position 0.
    NeedWords(words, at + 1);
    return ParseNumber(words[at], key);
  };
  if (key == "at") {
    layer.start = number(1);
  } else if (key == "duty") {
    layer.duty = number(1);
  } else if (key == "pitch") {
    layer.pitch = ParseEnvelope(words, 1, Envelope::Curve::kExponential);
  } else if (key == "amp") {
    layer.amp = ParseEnvelope(words, 1, Envelope::Curve::kLinear);
  } else if (key == "bend") {
    layer.bend = ParseEnvelope(words, 1, Envelope::Curve::kLinear);
  } else if (key == "notes") {
    layer.notes = ParseNotes(words);
  } else if (key == "release") {
    layer.release = number(1);
  } else if (key == "lowpass") {
    SetFilter(layer, SvFilter::Mode::kLowPass, words);
  } else if (key == "highpass") {
    SetFilter(layer, SvFilter::Mode::kHighPass, words);
  } else if (key == "bandpass") {
    SetFilter(layer, SvFilter::Mode::kBandPass, words);
  } else if (key == "q") {
    layer.resonance = number(1);
  } else if (key == "gain") {
    layer.gain = number(1);
  } else if (key == "pan") {
    layer.pan = number(1);
  } else if (key == "vibrato") {
    layer.vibratoHz = number(1);
    layer.vibratoSemitones = number(2);
  } else if (key == "fm") {
    layer.fmRatio = number(1);
    // The shape starts at word 2, after the ratio.
    layer.fmIndex = ParseEnvelope(words, 2, Envelope::Curve::kLinear);
  } else if (key == "seed") {
    layer.seed = static_cast<std::uint32_t>(number(1));
  } else {
    // The layer is unchanged here, so the caller can decide what the unknown word means.
    return false;
  }
  return true;
}

}  // namespace synth
