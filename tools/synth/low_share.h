// How much of a sound's energy lies below a frequency: the low end a small
// speaker cannot play and a mix does not want from an effect.
#pragma once

#include <vector>

namespace synth {

// The share (0 to 1) of the energy of `samples` (interleaved, `channels`
// of them) in the frequencies below `hz`, from the spectrum of the whole
// sound (each channel's, summed).
double EnergyShareBelow(const std::vector<double>& samples, int channels, int sampleRate,
                        double hz);

}  // namespace synth
