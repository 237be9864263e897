// The balance of the game's mix and its headroom. The effects' files are
// levelled by loudness when they are made (tools/sfx), the songs by their
// instruments' volumes (tools/xm); the figures here set them against each
// other: the effects sit about 4 LU above the music, clear over it but not
// shouting.
//
// Music and effects are mixed at half their level, so that even a pile of
// sounds does not saturate the mixer's 16 bits, and the sum is brought back up
// through a soft limiter: below its knee the sound passes unchanged, above it
// the peaks are bent smoothly towards full scale and never reach it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// What the mixer's sum is multiplied by on the way out.
inline constexpr double kMakeUpGain = 2.0;
// Scales the music the XM player renders (before the make-up gain).
inline constexpr double kMusicGain = 0.208;
// Every sound effect channel's volume, 0 to 128 (before the make-up gain).
inline constexpr int kEffectVolume = 45;
// The limiter leaves samples below this part of full scale alone.
inline constexpr double kLimiterKnee = 0.8;

// Applies the make-up gain and the soft limiter to interleaved samples, in
// place.
void LimitMix(std::int16_t* samples, std::size_t count);

}  // namespace engine
