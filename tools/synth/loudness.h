// Loudness as listeners hear it rather than as the peak shows it: the sound
// weighted towards the frequencies the ear favours (the K-weighting of
// broadcast loudness meters), its power taken over 400 ms blocks and told in
// LUFS, where -23 is a quiet broadcast and full-scale noise is about 0.
#pragma once

#include <vector>

namespace synth {

struct Loudness {
  double integrated = -70.0;    // over the whole sound, quiet blocks gated out
  double momentaryMax = -70.0;  // the loudest 400 ms
  double range = 0.0;           // LU between the quiet and loud passages (3 s windows)
};

// `samples` are interleaved, -1 to 1. A sound shorter than a block counts as
// if followed by silence, so a short click measures quieter than a held tone.
Loudness MeasureLoudness(const std::vector<double>& samples, int channels, int sampleRate);

// The loudness of a sound as the game plays it: a mono sound comes out of
// both speakers, which makes it 3 LU louder than the mono file measures.
Loudness MeasureAsPlayed(const std::vector<double>& samples, int channels, int sampleRate);

}  // namespace synth
