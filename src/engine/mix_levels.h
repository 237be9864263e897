// The balance of the game's mix: how loud the music sits under the sound
// effects. The effects' files are levelled by loudness when they are made
// (tools/sfx), the songs by their instruments' volumes (tools/xm); these two
// figures set them against each other and leave enough headroom that the
// loudest moments of play stay below full scale.
#pragma once

namespace engine {

// Scales the music the XM player renders.
inline constexpr double kMusicGain = 1.0;
// Every sound effect channel's volume, 0 to 128.
inline constexpr int kEffectVolume = 128;

}  // namespace engine
