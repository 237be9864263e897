/*
 * Converts note names to semitone numbers counted from C0, and those numbers to equal-tempered
 * frequencies or octave-free names.
 */
#include "note_name.h"

#include <array>
#include <cctype>
#include <cmath>

namespace synth {
namespace {

// A4 is semitone 57, so 69 gives 880 Hz.
constexpr int kA4 = 4 * 12 + 9;
constexpr double kA4Hz = 440.0;
constexpr int kHighestOctave = 9;

int LetterSemitone(char letter) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
    default:
      return -1;
  }
}

}  // namespace

std::optional<int> ParseNoteName(std::string_view text) {
  if (text.size() < 2 || text.size() > 3) return std::nullopt;
  const int letter = LetterSemitone(text[0]);
  // LetterSemitone accepts either case, so lower-case names are turned away here.
  if (letter < 0 || !std::isupper(static_cast<unsigned char>(text[0]))) return std::nullopt;
  int semitone = letter;
  std::size_t at = 1;
  if (text[at] == '#') {
    ++semitone;
    ++at;
  } else if (text[at] == 'b') {
    --semitone;
    ++at;
  }
  if (at + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) {
    return std::nullopt;
  }
  const int octave = text[at] - '0';
  if (octave > kHighestOctave) return std::nullopt;
  // An accidental may cross the octave: "Cb4" is 48 - 1 = 47, the same as B3, while "Cb0" would be
  // -1 and is refused.
  const int note = octave * 12 + semitone;
  if (note < 0) return std::nullopt;
  return note;
}

double NoteFrequency(int semitonesAboveC0) {
  return kA4Hz * std::pow(2.0, (semitonesAboveC0 - kA4) / 12.0);
}

std::string_view PitchClassName(int semitonesAboveC0) {
  static constexpr std::array<std::string_view, 12> kNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                              "F#", "G",  "G#", "A",  "A#", "B"};
  // The second modulo lifts negative remainders: -1 becomes 11, "B".
  return kNames[((semitonesAboveC0 % 12) + 12) % 12];
}

}  // namespace synth
