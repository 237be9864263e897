// Spreads chord symbols ("G", "Em", "D7", "Csus4") over the chord channels,
// each chord voiced close to the one before so the harmony moves smoothly
// and stays around the lane's centre note.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace xm {

class ChordVoicer {
 public:
  ChordVoicer(int voices, int centreNote) : voices_(voices), centre_(centreNote) {}

  // Pitch classes (0 = C) of a chord symbol, root first; nullopt when the
  // text is no chord this writer knows.
  static std::optional<std::vector<int>> ChordTones(std::string_view symbol);

  // The notes (semitones above C0, low to high) for the next chord.
  std::vector<int> Voice(const std::vector<int>& tones);

 private:
  double Cost(const std::vector<int>& notes) const;

  int voices_;
  int centre_;
  std::vector<int> previous_;
};

}  // namespace xm
