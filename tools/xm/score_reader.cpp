/*
 * Turns the lines of a song score into a module in one pass, with a builder that keeps the
 * section, settings, instruments and lanes between lines. Lane lines become notes, written at the
 * lane's cursor into a grid 32 channels wide. After the last line the order names become pattern
 * numbers, the grids are narrowed to the module's channels and the instruments are rendered. Names
 * are looked up while reading, so instruments must come before the lanes that use them, and lanes
 * before their pattern lines.
 */
#include "score_reader.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>

#include "chord_voicer.h"
#include "instrument_recipe.h"
#include "layer_parser.h"
#include "note_name.h"

namespace xm {
namespace {

using synth::ParseInteger;
using synth::ParseNumber;
using synth::RecipeError;
using Words = std::vector<std::string>;

constexpr int kVolumeColumn = 0x10;
constexpr int kMaxVolume = 64;

// The lane line sets the upper fields once for the song. The lower ones follow the pattern being
// read and are reset by StartPattern, except the voicer, which only chord lanes have and which
// stays.
struct Lane {
  enum class Kind { kNotes, kChords, kKit };
  std::string name;
  Kind kind = Kind::kNotes;
  std::vector<int> channels;       // 0-based
  int instrument = 0;              // 1-based
  int centre = 52;                 // E4
  std::map<std::string, int> kit;  // letter to 1-based instrument
  // Per pattern: rows filled so far, last notes struck.
  int cursor = 0;
  // Kept as XM notes so that "^" can strike them again. A release does not change them, so "^"
  // also works after "=".
  std::vector<int> lastNotes;
  int lastInstrument = 0;
  std::unique_ptr<ChordVoicer> voicer;
};

// Returns the pitch classes of a key, 0 to 11. For G major the tonic G4 is 55, and adding the
// steps modulo 12 gives 7, 9, 11, 0, 2, 4 and 6.
std::set<int> ScaleOf(const Words& words) {
  static const std::map<std::string, std::array<int, 7>> kModes = {
      {"major", {0, 2, 4, 5, 7, 9, 11}}, {"minor", {0, 2, 3, 5, 7, 8, 10}}};
  if (words.size() != 3) throw RecipeError("write \"key <tonic> major|minor\"");
  // ParseNoteName wants an octave, so one is added. Which one does not matter, as the modulo below
  // removes it.
  const auto tonic = synth::ParseNoteName(words[1] + "4");
  const auto mode = kModes.find(words[2]);
  if (!tonic || mode == kModes.end()) throw RecipeError("unknown key");
  std::set<int> classes;
  for (const int step : mode->second) classes.insert((*tonic + step) % 12);
  return classes;
}

// Serves for one Build, because Finish moves the module out. It holds the score by reference, so
// the score must outlive it.
class ScoreBuilder {
 public:
  explicit ScoreBuilder(const synth::RecipeText& score) : score_(score) {
    module_.channels = 0;  // as many as the lanes use, unless the score says
  }

  Module Build() {
    for (const synth::RecipeLine& line : score_.Lines()) {
      try {
        ReadLine(line.words);
      } catch (const RecipeError& error) {
        throw score_.ErrorAt(line, error.what());
      }
    }
    // The last pattern has no following line to close it, so it is closed here. Mistakes found at
    // this stage are reported at the last line, or without a line when the score is empty.
    try {
      FinishPattern();
      return Finish();
    } catch (const RecipeError& error) {
      if (score_.Lines().empty()) throw;
      throw score_.ErrorAt(score_.Lines().back(), error.what());
    }
  }

 private:
  enum class Section { kTop, kInstrument, kPattern };

  // Block openers and top-level keys are tested before the section, so they end an instrument or
  // pattern wherever they appear. A lane named like a top-level key, such as "bar", could
  // therefore not be addressed inside a pattern.
  void ReadLine(const Words& words) {
    const std::string& key = words[0];
    if (key == "instrument") {
      FinishPattern();
      if (words.size() != 2) throw RecipeError("write \"instrument <name>\"");
      if (FindInstrument(words[1])) throw RecipeError("instrument " + words[1] + " twice");
      instruments_.push_back({});
      instruments_.back().id = words[1];
      section_ = Section::kInstrument;
    } else if (key == "pattern") {
      FinishPattern();
      StartPattern(words);
    } else if (IsTopLevel(key)) {
      FinishPattern();
      section_ = Section::kTop;
      ReadTopLevel(words);
    } else if (section_ == Section::kInstrument) {
      ReadInstrumentLine(instruments_.back(), words);
    } else if (section_ == Section::kPattern) {
      ReadLaneLine(words);
    } else {
      throw RecipeError("\"" + key + "\" is not part of a score");
    }
  }

  static bool IsTopLevel(const std::string& key) {
    static const std::set<std::string> kKeys = {"title", "speed", "bpm",   "rows",    "bar",
                                                "key",   "lane",  "order", "channels"};
    return kKeys.count(key) > 0;
  }

  void ReadTopLevel(const Words& words) {
    const std::string& key = words[0];
    const auto integer = [&] {
      if (words.size() != 2) throw RecipeError("write \"" + key + " <number>\"");
      return ParseInteger(words[1], key);
    };
    if (key == "title") {
      module_.name.clear();
      for (std::size_t i = 1; i < words.size(); ++i) module_.name += (i > 1 ? " " : "") + words[i];
    } else if (key == "speed") {
      module_.speed = integer();
    } else if (key == "bpm") {
      module_.bpm = integer();
    } else if (key == "rows") {
      // Applies to patterns started after this line; those already begun keep their own row count.
      rows_ = integer();
    } else if (key == "bar") {
      bar_ = integer();
    } else if (key == "channels") {
      // Replaces the count so far. A lane read later still raises it when it uses a higher
      // channel.
      module_.channels = integer();
    } else if (key == "key") {
      // Notes are checked as they are read, so the key governs only the pattern lines after it.
      scale_ = ScaleOf(words);
      keyName_ = words[1] + " " + words[2];
    } else if (key == "lane") {
      ReadLane(words);
    } else if (key == "order") {
      // Several order lines add up. The names are resolved in Finish, so an order may stand before
      // the patterns it plays.
      for (std::size_t i = 1; i < words.size(); ++i) orderNames_.push_back(words[i]);
    }
  }

  void ReadInstrumentLine(InstrumentRecipe& recipe, const Words& words) {
    const std::string& key = words[0];
    const auto value = [&](std::size_t at) {
      if (words.size() <= at) throw RecipeError("\"" + key + "\" needs a value");
      return ParseNumber(words[at], key);
    };
    // Once there is a layer, a line is offered to the newest layer first, and only what that does
    // not take is read as an instrument setting. A setting whose key a layer also knows must
    // therefore stand above the layers.
    if (key == "layer") {
      recipe.layers.push_back(synth::BeginLayer(words));
    } else if (!recipe.layers.empty() && synth::ApplyLayerAttribute(recipe.layers.back(), words)) {
      return;
    } else if (key == "name") {
      recipe.name.clear();
      for (std::size_t i = 1; i < words.size(); ++i) recipe.name += (i > 1 ? " " : "") + words[i];
    } else if (key == "base") {
      const auto note = synth::ParseNoteName(words.at(1));
      if (!note) throw RecipeError("the base is a note name");
      recipe.baseNote = *note;
    } else if (key == "length") {
      recipe.length = value(1);
    } else if (key == "loop") {
      recipe.loopCycles = static_cast<int>(value(1));
    } else if (key == "volume") {
      // Clamped before the cast, since a double outside the range of the byte has no defined
      // conversion. A volume of 80 becomes 64.
      recipe.volume = static_cast<std::uint8_t>(std::clamp(value(1), 0.0, 64.0));
    } else if (key == "panning") {
      recipe.panning = static_cast<std::uint8_t>(std::clamp(value(1), 0.0, 255.0));
    } else if (key == "fadeout") {
      recipe.fadeout = static_cast<std::uint16_t>(value(1));
    } else if (key == "vibrato") {
      recipe.vibratoDepth = static_cast<std::uint8_t>(value(1));
      recipe.vibratoRate = static_cast<std::uint8_t>(value(2));
    } else if (key == "envelope") {
      ReadEnvelope(recipe, words);
    } else {
      throw RecipeError("\"" + key + "\" is not part of an instrument");
    }
  }

  // A new envelope line replaces the points of an earlier one. The word "sustain" and its number
  // end the list, and anything after them is ignored.
  static void ReadEnvelope(InstrumentRecipe& recipe, const Words& words) {
    recipe.envelope.clear();
    for (std::size_t i = 1; i < words.size(); ++i) {
      if (words[i] == "sustain") {
        recipe.sustainPoint = ParseInteger(words.at(i + 1), "the sustain point");
        break;
      }
      const std::size_t colon = words[i].find(':');
      if (colon == std::string::npos) throw RecipeError("envelope points are tick:volume");
      const int tick = ParseInteger(words[i].substr(0, colon), "a tick");
      const int volume = ParseInteger(words[i].substr(colon + 1), "a volume");
      // Ticks must rise strictly, so two points on the same tick are refused as well.
      if (!recipe.envelope.empty() && tick <= recipe.envelope.back().tick) {
        throw RecipeError("envelope ticks must rise");
      }
      recipe.envelope.push_back({static_cast<std::uint16_t>(tick),
                                 static_cast<std::uint8_t>(std::clamp(volume, 0, kMaxVolume))});
    }
    if (recipe.envelope.size() > kMaxEnvelopePoints) throw RecipeError("at most 12 points");
    // The sustain point counts from 0: with the points 0:0 2:64 20:48, "sustain 2" holds at 20:48
    // and "sustain 3" is refused. The check waits until all points are read.
    if (recipe.sustainPoint >= static_cast<int>(recipe.envelope.size())) {
      throw RecipeError("the sustain point is past the last point");
    }
  }

  // The lane is built aside and joins the list only after every check, so a faulty line adds
  // nothing.
  void ReadLane(const Words& words) {
    if (words.size() < 2) throw RecipeError("a lane needs a name");
    auto lane = std::make_unique<Lane>();
    lane->name = words[1];
    for (std::size_t i = 2; i < words.size(); ++i) {
      const std::string& key = words[i];
      if (key == "channel" || key == "channels") {
        // Takes every following word that starts with a digit, so "channels 3 4 5" stores 2, 3 and
        // 4. The cast to unsigned char is needed because isdigit is undefined for negative values.
        while (i + 1 < words.size() && std::isdigit(static_cast<unsigned char>(words[i + 1][0]))) {
          const int channel = ParseInteger(words[++i], "a channel");
          if (channel < 1 || channel > kMaxChannels) throw RecipeError("channels are 1 to 32");
          lane->channels.push_back(channel - 1);
        }
      } else if (key == "instrument") {
        lane->instrument = InstrumentNumber(words.at(++i));
      } else if (key == "around") {
        lane->kind = Lane::Kind::kChords;
        const auto note = synth::ParseNoteName(words.at(++i));
        if (!note) throw RecipeError("\"around\" takes a note name");
        lane->centre = *note;
      } else if (key == "kit") {
        lane->kind = Lane::Kind::kKit;
        // The pieces run to the end of the line, so "kit" must be the last setting of a lane. A
        // letter given twice keeps its last instrument.
        for (++i; i < words.size(); ++i) {
          const std::size_t equals = words[i].find('=');
          if (equals == std::string::npos) throw RecipeError("kit pieces are letter=instrument");
          lane->kit[words[i].substr(0, equals)] = InstrumentNumber(words[i].substr(equals + 1));
        }
      } else {
        throw RecipeError("\"" + key + "\" is not part of a lane");
      }
    }
    if (lane->channels.empty()) throw RecipeError("lane " + lane->name + " needs a channel");
    // A kit lane needs no instrument of its own, as each piece brings one.
    if (lane->kind != Lane::Kind::kKit && !lane->instrument) {
      throw RecipeError("lane " + lane->name + " needs an instrument");
    }
    // Made after the whole line is read, because the channels may follow "around" and their number
    // sets the number of voices.
    if (lane->kind == Lane::Kind::kChords) {
      lane->voicer =
          std::make_unique<ChordVoicer>(static_cast<int>(lane->channels.size()), lane->centre);
    }
    // The stored channels are 0-based, so a lane whose highest channel is 4 needs a count of 5.
    for (const int channel : lane->channels) {
      module_.channels = std::max(module_.channels, channel + 1);
    }
    lanes_.push_back(std::move(lane));
  }

  // The number is the position in the list plus one. Instruments are only ever appended and Finish
  // renders them in the same order, so a number given out here stays right.
  int InstrumentNumber(const std::string& id) const {
    for (std::size_t i = 0; i < instruments_.size(); ++i) {
      if (instruments_[i].id == id) return static_cast<int>(i) + 1;
    }
    throw RecipeError("no instrument " + id);
  }

  // The pointer is into the vector and is invalid after the next instrument is added, so it must
  // not be kept.
  const InstrumentRecipe* FindInstrument(const std::string& id) const {
    for (const auto& recipe : instruments_) {
      if (recipe.id == id) return &recipe;
    }
    return nullptr;
  }

  void StartPattern(const Words& words) {
    if (words.size() != 2) throw RecipeError("write \"pattern <name>\"");
    for (const Pattern& pattern : module_.patterns) {
      if (pattern.name == words[1]) throw RecipeError("pattern " + words[1] + " twice");
    }
    Pattern pattern;
    pattern.name = words[1];
    pattern.rows = rows_;
    // The grid has the full 32 channels, because a lane line further down can still raise the
    // module's count. Finish narrows it once the count is final.
    pattern.cells.assign(static_cast<std::size_t>(rows_) * kMaxChannels, Cell{});
    module_.patterns.push_back(std::move(pattern));
    // Every lane starts again at row 0, and with its last notes cleared "^" cannot reach back into
    // the previous pattern.
    for (auto& lane : lanes_) {
      lane->cursor = 0;
      lane->lastNotes.clear();
      lane->lastInstrument = 0;
    }
    section_ = Section::kPattern;
  }

  // Does nothing outside a pattern, so ReadLine can call it before any new block. The error
  // carries the pattern's name because the line reported is the one that closed it.
  void FinishPattern() {
    if (section_ != Section::kPattern) return;
    const Pattern& pattern = module_.patterns.back();
    for (const auto& lane : lanes_) {
      // A cursor of 0 means the lane is silent in this pattern, which is allowed; a lane that has
      // started must fill it.
      if (lane->cursor != 0 && lane->cursor != pattern.rows) {
        throw RecipeError("pattern " + pattern.name + ": lane " + lane->name + " fills " +
                          std::to_string(lane->cursor) + " of " + std::to_string(pattern.rows) +
                          " rows");
      }
    }
    section_ = Section::kTop;
  }

  Lane& FindLane(const std::string& name) {
    for (auto& lane : lanes_) {
      if (lane->name == name) return *lane;
    }
    throw RecipeError("no lane " + name);
  }

  // The cursor carries on from the lane's previous line, so a lane may be spread over several
  // lines, each with its own step.
  void ReadLaneLine(const Words& words) {
    Lane& lane = FindLane(words[0]);
    if (words.size() < 3) throw RecipeError("write \"<lane> <rows per token> <tokens>\"");
    const int step = ParseInteger(words[1], "the rows per token");
    if (step < 1) throw RecipeError("a token lasts at least one row");
    Pattern& pattern = module_.patterns.back();
    for (std::size_t i = 2; i < words.size(); ++i) {
      if (words[i] == "|") {
        // The bar line takes no rows, it only checks the count. With a bar of 16 it may stand at
        // rows 0, 16, 32 and so on, the pattern's end included when that falls on a bar.
        if (lane.cursor % bar_ != 0) {
          throw RecipeError("bar line at row " + std::to_string(lane.cursor) + " of lane " +
                            lane.name + " is not on a bar");
        }
        continue;
      }
      // The whole length of the token must fit: at row 62 of 64 a step of 4 is refused. This also
      // keeps the row given to PlaceToken inside the grid.
      if (lane.cursor + step > pattern.rows) {
        throw RecipeError("lane " + lane.name + " runs past the pattern's end");
      }
      PlaceToken(lane, words[i], pattern, lane.cursor);
      lane.cursor += step;
    }
  }

  void PlaceToken(Lane& lane, const std::string& token, Pattern& pattern, int row) {
    const std::size_t slash = token.find('/');
    const std::string head = token.substr(0, slash);
    std::vector<int> notes;  // one per channel of the lane, 0 for none
    int instrument = lane.lastInstrument;
    // Leaves the notes empty, so only suffixes have an effect: "./v20" changes the volume without
    // striking again.
    if (head == ".") {
    } else if (head == "=") {
      notes.assign(lane.channels.size(), kKeyOff);
    } else if (head == "^") {
      if (lane.lastNotes.empty()) throw RecipeError("\"^\" with nothing struck before");
      notes = lane.lastNotes;
    } else {
      notes = NotesOf(lane, head);
      lane.lastNotes = notes;
      // The lookup cannot fail, as NotesOf has already refused letters missing from the kit.
      instrument = lane.kind == Lane::Kind::kKit ? lane.kit.at(head) : lane.instrument;
      lane.lastInstrument = instrument;
    }
    for (std::size_t c = 0; c < lane.channels.size(); ++c) {
      // Rows lie one after another at full width: row 3 on stored channel 2 is cell 3 * 32 + 2 =
      // 98.
      Cell& cell = pattern.cells[static_cast<std::size_t>(row) * kMaxChannels + lane.channels[c]];
      // There may be fewer notes than channels, as a kit piece gives just one. The other channels
      // get no note, but suffixes still apply to them.
      if (c < notes.size() && notes[c]) {
        cell.note = static_cast<std::uint8_t>(notes[c]);
        if (notes[c] != kKeyOff) cell.instrument = static_cast<std::uint8_t>(instrument);
      }
      if (slash != std::string::npos) ApplySuffixes(token.substr(slash + 1), cell);
    }
  }

  // XM notes (1 is C-0) for a token's head on each of the lane's channels.
  std::vector<int> NotesOf(Lane& lane, const std::string& head) {
    switch (lane.kind) {
      case Lane::Kind::kKit: {
        const auto piece = lane.kit.find(head);
        if (piece == lane.kit.end()) throw RecipeError("no kit piece \"" + head + "\"");
        // A drum is struck at its instrument's base note, so it sounds at the pitch its layers
        // were written at. It has no key to keep to and skips that check.
        return {instruments_[piece->second - 1].baseNote + 1};
      }
      case Lane::Kind::kChords: {
        const auto tones = ChordVoicer::ChordTones(head);
        if (!tones) throw RecipeError("\"" + head + "\" is not a chord");
        for (const int tone : *tones) CheckInKey(tone, head);
        std::vector<int> notes;
        for (const int note : lane.voicer->Voice(*tones)) notes.push_back(CheckedNote(note + 1));
        return notes;
      }
      case Lane::Kind::kNotes: {
        const auto note = synth::ParseNoteName(head);
        if (!note) throw RecipeError("\"" + head + "\" is not a note");
        CheckInKey(*note % 12, head);
        // All channels of the lane play the same note. D5 is 62 semitones above C0 and becomes XM
        // note 63.
        return std::vector<int>(lane.channels.size(), CheckedNote(*note + 1));
      }
    }
    return {};
  }

  // The upper limit matters because 97, the next value, would be read as a key release.
  static int CheckedNote(int note) {
    if (note < 1 || note > kMaxNote) throw RecipeError("note out of the tracker's range");
    return note;
  }

  // An empty scale means no key was given, and every note passes. In G major F4 is 53, class 5,
  // which is not in the set and is refused.
  void CheckInKey(int pitchClass, const std::string& what) const {
    if (!scale_.empty() && !scale_.count(pitchClass)) {
      throw RecipeError("\"" + what + "\" is not in " + keyName_);
    }
  }

  static void ApplySuffixes(const std::string& suffixes, Cell& cell) {
    std::size_t start = 0;
    // With <= a trailing slash, as in "C4/", yields one empty suffix and ends in the error below.
    // After the last suffix, start is past the end and the loop stops.
    while (start <= suffixes.size()) {
      const std::size_t end = std::min(suffixes.find('/', start), suffixes.size());
      const std::string suffix = suffixes.substr(start, end - start);
      if (suffix.size() >= 2 && suffix[0] == 'v') {
        const int volume = ParseInteger(suffix.substr(1), "a volume");
        if (volume < 0 || volume > kMaxVolume) throw RecipeError("volumes are 0 to 64");
        // The offset keeps volume 0 apart from an empty column: "v0" is stored as 0x10 and "v48"
        // as 0x40.
        cell.volume = static_cast<std::uint8_t>(kVolumeColumn + volume);
      } else if (suffix.size() == 4 && suffix[0] == 'x') {
        // The three hex digits are read as one number and then split: "x4A3" is 0x4A3, giving
        // effect 4 and parameter 0xA3.
        const int value = std::stoi(suffix.substr(1), nullptr, 16);
        cell.effect = static_cast<std::uint8_t>(value >> 8);
        cell.param = static_cast<std::uint8_t>(value & 0xff);
      } else {
        throw RecipeError("\"/" + suffix + "\" is neither /vNN nor /xTPP");
      }
      start = end + 1;
    }
  }

  Module Finish() {
    if (module_.patterns.empty() || orderNames_.empty()) {
      throw RecipeError("a score needs patterns and an order");
    }
    std::set<std::string> used;
    for (const std::string& name : orderNames_) {
      const auto found = std::find_if(module_.patterns.begin(), module_.patterns.end(),
                                      [&](const Pattern& p) { return p.name == name; });
      if (found == module_.patterns.end()) throw RecipeError("order names no pattern " + name);
      module_.orders.push_back(static_cast<std::uint8_t>(found - module_.patterns.begin()));
      used.insert(name);
    }
    for (const Pattern& pattern : module_.patterns) {
      if (!used.count(pattern.name))
        throw RecipeError("pattern " + pattern.name + " is never played");
    }
    // Keep only the channels the song uses, row after row.
    for (Pattern& pattern : module_.patterns) {
      // WriteXm packs the cells in sequence without their positions, so each row must be exactly
      // as wide as the module's channel count. With 6 channels, cell 65 (row 2, channel 1) moves
      // to 13.
      std::vector<Cell> cells;
      for (int row = 0; row < pattern.rows; ++row) {
        for (int channel = 0; channel < module_.channels; ++channel) {
          cells.push_back(pattern.cells[static_cast<std::size_t>(row) * kMaxChannels + channel]);
        }
      }
      pattern.cells = std::move(cells);
    }
    for (const InstrumentRecipe& recipe : instruments_) {
      module_.instruments.push_back(SampleInstrument(recipe));
    }
    // A member is not moved on return by itself; without the explicit move the whole module would
    // be copied.
    return std::move(module_);
  }

  const synth::RecipeText& score_;
  Module module_;
  Section section_ = Section::kTop;
  int rows_ = 64;
  int bar_ = 16;
  std::set<int> scale_;
  std::string keyName_;
  std::vector<InstrumentRecipe> instruments_;
  std::vector<std::unique_ptr<Lane>> lanes_;
  std::vector<std::string> orderNames_;
};

}  // namespace

Module ReadScore(const synth::RecipeText& score) {
  return ScoreBuilder(score).Build();
}

}  // namespace xm
