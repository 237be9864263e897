// One voice of a sound: an oscillator or noise with its pitch, volume and
// filter shapes. Effects and song instruments are sums of layers.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "envelope.h"
#include "sv_filter.h"

namespace synth {

struct Layer {
  enum class Wave { kSine, kTriangle, kSquare, kSaw, kNoise, kCrunch };
  struct Note {
    double start;   // seconds after the layer starts
    double length;  // seconds until the next note
    int semitone;   // above C0
  };

  Wave wave = Wave::kSine;
  double duty = 0.5;        // high part of a square wave's cycle
  double start = 0.0;       // seconds into the sound
  Envelope pitch;           // Hz over the layer's time
  Envelope amp;             // 0 to 1 over the layer's time, or each note's time
  std::vector<Note> notes;  // when given, the layer plays these one after another
  Envelope bend;            // semitones over each note's time
  double release = 0.0;     // notes fade over this after their length; 0: the amp shape rules
  SvFilter::Mode filter = SvFilter::Mode::kNone;
  Envelope cutoff;  // Hz
  double resonance = 0.707;
  double gain = 1.0;
  double pan = 0.0;  // -1 left to 1 right
  double vibratoHz = 0.0;
  double vibratoSemitones = 0.0;
  double fmRatio = 0.0;  // modulator frequency over the carrier's; 0: no modulation
  Envelope fmIndex;
  std::uint32_t seed = 1;

  // Seconds after the sound starts when the layer falls silent; infinity
  // for a layer whose amp shape does not end at zero, which sounds to the end.
  double EndTime() const;
};

inline constexpr double kForever = std::numeric_limits<double>::infinity();

}  // namespace synth
