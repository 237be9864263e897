// Reads a song score and builds the module. A score reads like this:
//
//   title Meadow Morning      speed 6   bpm 104   rows 64   bar 16
//   key G major               every pitched note must belong to the key
//
//   instrument lead           a synthesised instrument
//     base C5  length 0.4  loop 8  volume 40  fadeout 800  vibrato 4 10
//     envelope 0:0 2:64 20:48 sustain 2      volume points, tick:value
//     layer square            layers as in the sound-effect recipes
//       ...
//
//   lane lead channel 1 instrument lead                 a melody
//   lane chords channels 3 4 5 instrument pad around E4  chord symbols
//   lane drums channel 6 kit k=kick s=snare             letters for drums
//
//   pattern verse
//     lead 2 | D5 . B4 . G4 . B4 D5 | E5/v48 . = . ...
//     chords 2 | G . . ^ . . ^ . | C ...
//
//   order intro verse verse chorus
//
// In a pattern line the number after the lane is how many rows each token
// lasts. Tokens: a note or chord, "." nothing new, "=" release, "^" strike
// the last again; "/v40" sets the volume (0 to 64), "/x4A3" adds an effect
// (type digit and two hex digits). "|" must fall on a bar line, and every
// lane must fill its pattern exactly.
#pragma once

#include "recipe_text.h"
#include "xm_module.h"

namespace xm {

// Throws synth::RecipeError naming the line of any mistake.
Module ReadScore(const synth::RecipeText& score);

}  // namespace xm
