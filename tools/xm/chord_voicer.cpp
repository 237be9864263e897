/*
 * Turns chord symbols into pitch classes and then into notes by trying every candidate voicing.
 * Voice builds the candidates and Cost rates each by its distance from the centre and from
 * previous_. Voice then stores its choice there, so the result depends on the order in which
 * chords are voiced.
 */
#include "chord_voicer.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>

namespace xm {
namespace {

// Intervals above the root; with three voices a seventh chord leaves out
// its fifth.
const std::map<std::string, std::vector<int>, std::less<>> kQualities = {
    {"", {0, 4, 7}},     {"m", {0, 3, 7}},  {"dim", {0, 3, 6}}, {"sus2", {0, 2, 7}},
    {"sus4", {0, 5, 7}}, {"7", {0, 4, 10}}, {"m7", {0, 3, 10}}, {"maj7", {0, 4, 11}},
    {"add9", {0, 4, 2}}, {"6", {0, 4, 9}},  {"m6", {0, 3, 9}},
};

int RootClass(char letter) {
  static const std::map<char, int> kLetters = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                               {'G', 7}, {'A', 9}, {'B', 11}};
  const auto found = kLetters.find(letter);
  return found == kLetters.end() ? -1 : found->second;
}

// Weight of staying near the centre against moving the voices little.
constexpr double kCentrePull = 0.5;
constexpr int kSearchOctaves = 1;

}  // namespace

std::optional<std::vector<int>> ChordVoicer::ChordTones(std::string_view symbol) {
  if (symbol.empty()) return std::nullopt;
  int root = RootClass(symbol[0]);
  if (root < 0) return std::nullopt;
  std::size_t at = 1;
  if (at < symbol.size() && (symbol[at] == '#' || symbol[at] == 'b')) {
    root += symbol[at] == '#' ? 1 : -1;
    ++at;
  }
  const auto quality = kQualities.find(symbol.substr(at));
  if (quality == kQualities.end()) return std::nullopt;
  std::vector<int> tones;
  // Wraps into 0 to 11 even for a root of -1 ("Cb" gives 11); "D7" gives 2, 6, 0.
  for (const int interval : quality->second) tones.push_back(((root + interval) % 12 + 12) % 12);
  return tones;
}

double ChordVoicer::Cost(const std::vector<int>& notes) const {
  double mean = 0.0;
  for (const int note : notes) mean += note;
  mean /= notes.size();
  // A mean 4 semitones off centre costs 2, as much as moving one voice by 2 semitones.
  double cost = kCentrePull * std::abs(mean - centre_);
  // The first chord has no predecessor, so only the centre counts.
  if (previous_.size() == notes.size()) {
    for (std::size_t i = 0; i < notes.size(); ++i) cost += std::abs(notes[i] - previous_[i]);
  }
  return cost;
}

std::vector<int> ChordVoicer::Voice(const std::vector<int>& tones) {
  std::vector<int> best;
  double bestCost = std::numeric_limits<double>::infinity();
  // Every inversion, with its lowest note within an octave of the centre.
  for (std::size_t rotation = 0; rotation < tones.size(); ++rotation) {
    for (int low = centre_ - 12 * kSearchOctaves; low <= centre_ + 12 * kSearchOctaves; ++low) {
      if (((low % 12) + 12) % 12 != tones[rotation]) continue;
      std::vector<int> notes{low};
      for (int v = 1; v < voices_; ++v) {
        const int pitchClass = tones[(rotation + v) % tones.size()];
        // Each voice takes the nearest note above the last with the next pitch class: tones 7, 11,
        // 2 from 43 give 43, 47, 50. With more voices than tones, the tones repeat higher up.
        int note = notes.back() + 1;
        while (((note % 12) + 12) % 12 != pitchClass) ++note;
        notes.push_back(note);
      }
      const double cost = Cost(notes);
      // On a tie the earlier candidate stays, which keeps the choice repeatable.
      if (cost < bestCost) {
        bestCost = cost;
        best = notes;
      }
    }
  }
  previous_ = best;
  return best;
}

}  // namespace xm
