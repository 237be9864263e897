/*
 * Turns a layer's shapes and settings into samples and mixes them into buffers the caller has
 * already sized. RenderLayer makes a fresh Voice for the whole layer or for each note, so phases,
 * noise and filter memory start over each time. Play walks the frames in order, and each Sample
 * call advances that state by one frame. Layer::EndTime and RenderLayer share AmpEnd and NoteRing,
 * so the reported end matches what is rendered.
 */
#include "layer_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "note_name.h"

namespace synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDefaultHz = 440.0;

// Softens the jump of a saw or square edge so high notes do not alias.
double PolyBlep(double phase, double step) {
  // The correction climbs from -1 to 0 in the step after the wrap and from 0 to 1 in the step
  // before it. A saw at phase 0 thus gives -1 - (-1) = 0, the middle of its jump.
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

class NoiseSource {
 public:
  // A zero state would stay zero through every shift and xor, so seed 0 becomes 1.
  explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 1) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

// Plays one stretch of a layer: the whole layer, or one of its notes.
class Voice {
 public:
  Voice(const Layer& layer, double sampleRate)
      : layer_(layer),
        rate_(sampleRate),
        dcPole_(1.0 - 2.0 * std::numbers::pi * 15.0 / sampleRate),
        noise_(layer.seed),
        filter_(layer.filter) {}

  void Play(double startTime, double endTime, double noteLength, int semitone,
            std::vector<double>& mono) {
    // A start before the sound skips frames but not time: t still counts from startTime.
    // RenderLayer caps endTime at the buffer's end, so lround gets a finite value.
    const long first = std::max(0L, std::lround(startTime * rate_));
    const long last = std::min(static_cast<long>(mono.size()), std::lround(endTime * rate_));
    for (long frame = first; frame < last; ++frame) {
      const double t = frame / rate_ - startTime;
      mono[frame] += layer_.gain * Gain(t, noteLength) * Sample(t, semitone);
    }
  }

 private:
  double Gain(double t, double noteLength) const {
    double gain = layer_.amp.Empty() ? 1.0 : layer_.amp.At(t);
    // With length 0.24 and release 0.05, t = 0.265 gives half volume.
    if (layer_.release > 0.0 && t > noteLength) {
      gain *= std::max(0.0, 1.0 - (t - noteLength) / layer_.release);
    }
    return gain;
  }

  double Frequency(double t, int semitone) const {
    // Zero is a real note (C0), so a negative semitone marks a layer without notes; a note ignores
    // the pitch shape.
    double hz = semitone >= 0 ? NoteFrequency(semitone)
                              : (layer_.pitch.Empty() ? kDefaultHz : layer_.pitch.At(t));
    if (!layer_.bend.Empty()) hz *= std::pow(2.0, layer_.bend.At(t) / 12.0);
    if (layer_.vibratoHz > 0.0) {
      hz *= std::pow(2.0, layer_.vibratoSemitones * std::sin(kTwoPi * layer_.vibratoHz * t) / 12.0);
    }
    return hz;
  }

  double Sample(double t, int semitone) {
    const double hz = Frequency(t, semitone);
    // Half a cycle per frame is the highest pitch the sample rate can carry.
    const double step = std::min(hz / rate_, 0.5);
    double value = Wave(step, t);
    phase_ += step;
    if (phase_ >= 1.0) phase_ -= std::floor(phase_);
    if (layer_.fmRatio > 0.0) {
      modPhase_ += step * layer_.fmRatio;
      modPhase_ -= std::floor(modPhase_);
    }
    if (layer_.filter != SvFilter::Mode::kNone) {
      value = filter_.Process(value, layer_.cutoff.At(t), layer_.resonance, rate_);
    }
    return value;
  }

  double Wave(double step, double t) {
    double phase = phase_;
    if (layer_.fmRatio > 0.0) {
      const double index = layer_.fmIndex.Empty() ? 1.0 : layer_.fmIndex.At(t);
      // The index is in radians and phase in cycles: index 2 shifts the phase by at most 2 / 6.283
      // = 0.318. phase_ itself stays unshifted.
      phase += index * std::sin(kTwoPi * modPhase_) / kTwoPi;
      phase -= std::floor(phase);
    }
    switch (layer_.wave) {
      case Layer::Wave::kSine:
        return std::sin(kTwoPi * phase);
      case Layer::Wave::kTriangle:
        return 4.0 * std::abs(phase - 0.5) - 1.0;
      case Layer::Wave::kSaw:
        return 2.0 * phase - 1.0 - PolyBlep(phase, step);
      case Layer::Wave::kSquare: {
        const double duty = layer_.duty;
        // Moves the falling edge to the wrap point, where PolyBlep works: with duty 0.25, phase
        // 0.25 becomes 0.
        double shifted = phase + 1.0 - duty;
        shifted -= std::floor(shifted);
        // Less the pulse's mean, so narrow pulses carry no offset.
        return (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, step) - PolyBlep(shifted, step) -
               (2.0 * duty - 1.0);
      }
      case Layer::Wave::kNoise:
        return noise_.Next();
      // Looks at phase_ before Sample advances it, so the draw falls on the frame whose advance
      // wraps; FM does not affect it.
      case Layer::Wave::kCrunch: {
        // Noise held for one cycle of the pitch: a grainy, pitched rattle.
        if (phase_ + step >= 1.0 || !crunchStarted_) {
          held_ = noise_.Next();
          crunchStarted_ = true;
        }
        // Held values wander far from their mean over a short sound; a
        // blocker below 20 Hz takes that offset away.
        const double value = held_ - heldBefore_ + dcPole_ * blocked_;
        heldBefore_ = held_;
        blocked_ = value;
        return value;
      }
    }
    return 0.0;
  }

  // Borrowed: the layer must outlive the Voice.
  const Layer& layer_;
  double rate_;
  const double dcPole_;  // the blocker's pole, for a corner near 15 Hz
  NoiseSource noise_;
  SvFilter filter_;
  double phase_ = 0.0;
  double modPhase_ = 0.0;
  double held_ = 0.0;
  double heldBefore_ = 0.0;
  double blocked_ = 0.0;
  bool crunchStarted_ = false;
};

// An amp shape that ends above zero holds its last volume to the end.
double AmpEnd(const Layer& layer) {
  if (layer.amp.Empty() || layer.amp.Points().back().value > 0.0) return kForever;
  return layer.amp.EndTime();
}

// With a release, the note's length decides the end; without one, the length is ignored and the
// amp shape decides.
double NoteRing(const Layer& layer, const Layer::Note& note) {
  return layer.release > 0.0 ? note.length + layer.release : AmpEnd(layer);
}

}  // namespace

double Layer::EndTime() const {
  if (notes.empty()) return start + AmpEnd(*this);
  double end = 0.0;
  for (const Note& note : notes) end = std::max(end, note.start + NoteRing(*this, note));
  return start + end;
}

void RenderLayer(const Layer& layer, double sampleRate, std::vector<double>& mono) {
  const double soundEnd = static_cast<double>(mono.size()) / sampleRate;
  if (layer.notes.empty()) {
    Voice voice(layer, sampleRate);
    voice.Play(layer.start, std::min(layer.EndTime(), soundEnd), kForever, -1, mono);
    return;
  }
  // Notes may overlap, since each is added to the buffer; each also restarts the noise from the
  // same seed.
  for (const Layer::Note& note : layer.notes) {
    Voice voice(layer, sampleRate);
    const double ring = NoteRing(layer, note);
    const double start = layer.start + note.start;
    voice.Play(start, std::min(start + ring, soundEnd), note.length, note.semitone, mono);
  }
}

// Stereo must already hold two values per mono frame. The factor sqrt2 keeps a centred sound at
// gain 1 on both sides (0.707 * 1.414); hard left gives 1.414 and 0.
void PanInto(const std::vector<double>& mono, double pan, std::vector<double>& stereo) {
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
  const double left = std::cos(angle) * std::numbers::sqrt2;
  const double right = std::sin(angle) * std::numbers::sqrt2;
  for (std::size_t i = 0; i < mono.size(); ++i) {
    stereo[2 * i] += mono[i] * left;
    stereo[2 * i + 1] += mono[i] * right;
  }
}

}  // namespace synth
