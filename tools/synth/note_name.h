// Note names as the scores and recipes write them: a letter, an optional
// sharp (#) or flat (b) and an octave, "C4" being middle C and "A4" 440 Hz.
#pragma once

#include <optional>
#include <string_view>

namespace synth {

// Semitones above C0, or nullopt when `text` is not a note name.
std::optional<int> ParseNoteName(std::string_view text);
double NoteFrequency(int semitonesAboveC0);
// "C#4" style name of a semitone number, for listings.
std::string_view PitchClassName(int semitonesAboveC0);

}  // namespace synth
