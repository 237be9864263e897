// The song writer: a score becomes a module that libxmp plays with the notes,
// chords, releases and effects written, at the written pitch; loops repeat
// without a seam; and a score with a mistake is refused with its line.
#include "score_reader.h"

#include <gtest/gtest.h>
#include <xmp.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "instrument_recipe.h"
#include "recipe_text.h"
#include "xm_writer.h"

namespace {

const std::string kHeader = R"(
title Test
speed 6
bpm 125
rows 16
bar 4
key C major

instrument tone
  base A4
  length 0.1
  loop 16
  layer sine
    pitch A4
    amp 1

instrument buzz
  base C4
  length 0.3
  loop 64
  layer saw
    pitch C4
    amp 1
  layer saw
    pitch 265.72
    amp 1

instrument tick
  base C4
  length 0.05
  layer noise
    amp 0:1 0.05:0

lane melody channel 1 instrument tone
lane chords channels 2 3 4 instrument buzz around E4
lane kit channel 5 kit t=tick
)";

// The name given here is the one error messages carry in front of the line number. A RecipeError
// passes through to the caller, which the mistake tests rely on.
xm::Module Read(const std::string& body) {
  return xm::ReadScore(synth::RecipeText::FromString("test.song", kHeader + body));
}

// Loads the written bytes into libxmp, as the game does with a song file.
class LoadedModule {
 public:
  explicit LoadedModule(const xm::Module& module) : bytes_(xm::WriteXm(module)) {
    context_ = xmp_create_context();
    loaded_ =
        xmp_load_module_from_memory(context_, bytes_.data(), static_cast<long>(bytes_.size())) == 0;
    // Without a loaded module info_.mod stays null, and Event and Mod follow it unchecked, so a
    // test has to assert Loaded() before it calls either.
    if (loaded_) xmp_get_module_info(context_, &info_);
  }
  ~LoadedModule() {
    // A module is released only if one was loaded, and before its context goes; the context itself
    // exists either way.
    if (loaded_) xmp_release_module(context_);
    xmp_free_context(context_);
  }
  bool Loaded() const { return loaded_; }
  // Pattern, channel and row count from 0. A pattern holds only track numbers, one per channel,
  // and the events sit in the track.
  const xmp_event& Event(int pattern, int channel, int row) const {
    return info_.mod->xxt[info_.mod->xxp[pattern]->index[channel]]->event[row];
  }
  // Mono samples of the first `seconds` of the song.
  std::vector<double> Render(double seconds) {
    std::vector<double> mono;
    xmp_start_player(context_, 44100, XMP_FORMAT_MONO);
    std::vector<std::int16_t> buffer(4410);
    while (mono.size() < seconds * 44100) {
      // The size is in bytes, two per mono sample. The final 0 turns off libxmp's loop check, so a
      // song shorter than `seconds` plays on from its wrap. Whole buffers of 0.1 s are added, so
      // the result can run slightly over.
      xmp_play_buffer(context_, buffer.data(), static_cast<int>(buffer.size() * 2), 0);
      mono.insert(mono.end(), buffer.begin(), buffer.end());
    }
    xmp_end_player(context_);
    return mono;
  }
  const xmp_module& Mod() const { return *info_.mod; }

 private:
  std::vector<std::uint8_t> bytes_;
  xmp_context context_;
  bool loaded_ = false;
  xmp_module_info info_{};
};

// libxmp numbers notes from a C one octave below the tracker's C-0.
int LibxmpNote(const char* name) {
  // A letter's position is its semitone above C, the spaces holding the places of the sharps: A4
  // gives 9 + 48 + 13 = 70. Only natural notes work, as the second character is read as the
  // octave.
  static const std::string kLetters = "C D EF G A B";
  return static_cast<int>(kLetters.find(name[0])) + 12 * (name[1] - '0') + 13;
}

// The number after a lane's name is the rows each cell takes: melody 4 puts its cells on rows 0,
// 4, 8 and 12, chords 8 on rows 0 and 8. Instruments count from 1 in the header's order: tone,
// buzz, tick.
TEST(SongWriter, WritesNotesChordsReleasesAndEffectsThatLibxmpReadsBack) {
  const xm::Module module = Read(R"(
pattern one
  melody 4 | A4/v32 | . | = | A5/x4A3
  chords 8 | C | Am
  kit 4 | t | . | t | ^
order one one
)");
  LoadedModule loaded(module);
  ASSERT_TRUE(loaded.Loaded());
  EXPECT_EQ(loaded.Mod().len, 2);
  EXPECT_EQ(loaded.Mod().chn, 5);
  EXPECT_EQ(loaded.Mod().ins, 3);

  EXPECT_EQ(loaded.Event(0, 0, 0).note, LibxmpNote("A4"));
  EXPECT_EQ(loaded.Event(0, 0, 0).ins, 1);
  // libxmp stores a volume one higher than written, leaving 0 for an event without one.
  EXPECT_EQ(loaded.Event(0, 0, 0).vol, 32 + 1);
  EXPECT_EQ(loaded.Event(0, 0, 4).note, 0);
  EXPECT_EQ(loaded.Event(0, 0, 8).note, XMP_KEY_OFF);
  EXPECT_EQ(loaded.Event(0, 0, 12).note, LibxmpNote("A5"));
  EXPECT_EQ(loaded.Event(0, 0, 12).fxt, 4);
  EXPECT_EQ(loaded.Event(0, 0, 12).fxp, 0xA3);

  // C major close around E4, then A minor keeping C and E where they are.
  const int firstChord[] = {LibxmpNote("C4"), LibxmpNote("E4"), LibxmpNote("G4")};
  const int secondChord[] = {LibxmpNote("C4"), LibxmpNote("E4"), LibxmpNote("A4")};
  for (int voice = 0; voice < 3; ++voice) {
    EXPECT_EQ(loaded.Event(0, 1 + voice, 0).note, firstChord[voice]) << "voice " << voice;
    EXPECT_EQ(loaded.Event(0, 1 + voice, 8).note, secondChord[voice]) << "voice " << voice;
    EXPECT_EQ(loaded.Event(0, 1 + voice, 8).ins, 2);
  }
  EXPECT_EQ(loaded.Event(0, 4, 0).ins, 3);
  EXPECT_EQ(loaded.Event(0, 4, 12).ins, 3) << "a repeated drum keeps its instrument";
}

struct PitchCase {
  const char* note;
  double hz;
};

class SongWriterPitch : public ::testing::TestWithParam<PitchCase> {};

// The cell spans all 16 rows, 1.92 s, so the 1.2 s rendered ends before the pattern does. A sine
// rises through zero once a cycle, so the count over one second is the frequency. The 0.4 percent
// allowed is about 7 cents: for A3 only a count of 220 passes.
TEST_P(SongWriterPitch, PlaysANoteAtItsFrequency) {
  const std::string note = GetParam().note;
  LoadedModule loaded(Read("pattern held\n  melody 16 " + note + "\norder held\n"));
  ASSERT_TRUE(loaded.Loaded());
  const std::vector<double> mono = loaded.Render(1.2);
  // Rising zero crossings over one second, after the note has settled.
  int crossings = 0;
  for (std::size_t i = 4410 + 1; i < 4410 + 44100; ++i)
    crossings += mono[i - 1] < 0 && mono[i] >= 0;
  EXPECT_NEAR(crossings, GetParam().hz, GetParam().hz * 0.004);
}

// The note doubles as the test's name, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Notes, SongWriterPitch,
                         ::testing::Values(PitchCase{"A4", 440.0}, PitchCase{"A3", 220.0},
                                           PitchCase{"E5", 659.26}, PitchCase{"C4", 261.63}),
                         [](const auto& info) { return std::string(info.param.note); });

// In buzz, 64 cycles of C4 last as long as 65 at 265.72 Hz, about 0.245 s, so both saws come round
// together.
TEST(SongWriter, LoopsDetunedLayersWithoutASeam) {
  const xm::Module module = Read("pattern one\n  melody 16 A4\norder one\n");
  for (const xm::Instrument& instrument : module.instruments) {
    const xm::Sample& sample = instrument.sample;
    if (!sample.loopLength) continue;
    const std::size_t end = sample.data.size();
    ASSERT_EQ(sample.loopStart + sample.loopLength, end);
    // One loop before its end, the wave stands where the loop's end hands over.
    const int before = sample.data[sample.loopStart - 1];
    const int last = sample.data[end - 1];
    // Playback jumps from the last sample to loopStart, which in the data follows `before`; if the
    // two are close, the jump is as smooth as the wave itself. 327 is about one percent of 16-bit
    // full scale.
    EXPECT_NEAR(last, before, 327) << instrument.name;
  }
}

struct MistakeCase {
  const char* name;
  const char* body;
  const char* message;
};

// Each body holds one mistake. In the first, a two-row cell puts the bar line at row 2, though
// bars are 4 rows; in the second, three cells of 4 rows fill 12 of 16.
const MistakeCase kMistakes[] = {
    {"BarLineOffTheBar", "pattern p\n  melody 2 | A4 | A4 . . . . . . . . . . . . . .\norder p\n",
     "test.song:38: bar line at row 2"},
    {"LaneShortOfThePattern", "pattern p\n  melody 4 | A4 | B4 | C5\norder p\n",
     "lane melody fills 12 of 16 rows"},
    {"NoteOutOfKey", "pattern p\n  melody 4 | A4 | F#4 | C5 | D5\norder p\n",
     "test.song:38: \"F#4\" is not in C major"},
    {"ChordOutOfKey", "pattern p\n  chords 16 | D\norder p\n", "\"D\" is not in C major"},
    {"UnknownChord", "pattern p\n  chords 16 | Cblue\norder p\n", "\"Cblue\" is not a chord"},
    {"RepeatWithNothingBefore", "pattern p\n  melody 16 | ^\norder p\n", "\"^\" with nothing"},
    {"PatternNeverPlayed", "pattern p\n  melody 16 | A4\npattern q\n  melody 16 | A4\norder p\n",
     "pattern q is never played"},
    {"NoiseInsideALoop",
     "instrument hiss\n  base C4\n  length 0.1\n  loop 8\n  layer noise\n    amp 1\n"
     "pattern p\n  melody 16 | A4\norder p\n",
     "noise still changes inside the loop"},
};

class SongWriterMistake : public ::testing::TestWithParam<MistakeCase> {};

TEST_P(SongWriterMistake, IsRefusedWithItsLine) {
  try {
    Read(GetParam().body);
    FAIL() << "the score was accepted";
  } catch (const synth::RecipeError& error) {
    // The message need only be part of the error's text, so a case can leave out the file and
    // line.
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
        << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Scores, SongWriterMistake, ::testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
