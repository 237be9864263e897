// Listening aids for the game's sounds and songs:
//   tolvenyx_listen song <song.xm> <out.wav> [<out.png>]   render once through
//   tolvenyx_listen picture <sound.wav> <out.png>           waveform and spectrogram
//   tolvenyx_listen notes <song.xm>                         order list and notes
//   tolvenyx_listen loudness <sound.wav|song.xm>...         loudness and peak of each
//   tolvenyx_listen loop <song.xm> <out.wav> [<out.png>]   the seconds around the loop point
//   tolvenyx_listen lows <hz> <sound.wav>...                energy below hz of each
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "loudness.h"
#include "low_share.h"
#include "note_name.h"
#include "song_player.h"
#include "sound_picture.h"

namespace {

// Scans every channel together and gives the largest magnitude, from 0 for no samples up to 32768.
// Each value is widened to int first because -32768 has no positive counterpart in 16 bits.
int Peak(const synth::WavSound& sound) {
  int peak = 0;
  for (const std::int16_t value : sound.samples) peak = std::max(peak, std::abs(int{value}));
  return peak;
}

// Builds the one-line summary that is printed and also handed to the picture as its caption. The
// length is in frames over the sample rate, so it doesn't depend on the number of channels.
std::string Describe(const synth::WavSound& sound, const std::string& name) {
  char text[256];
  // A name too long for the buffer is cut short, never written past its end. The peak is measured
  // against 32768: 16384 gives -6.0 dBFS and 32768 gives 0.0. Raising it to at least 1 keeps the
  // logarithm finite, so silence reads -90.3.
  std::snprintf(text, sizeof text, "%s   %.2f s   %d ch   peak %.1f dBFS", name.c_str(),
                static_cast<double>(sound.Frames()) / sound.sampleRate, sound.channels,
                20.0 * std::log10(std::max(1, Peak(sound)) / 32768.0));
  return text;
}

// The WAV is written before the picture is tried, so a failed picture still leaves the sound on
// disk but turns the exit status into failure.
int RenderSong(const std::string& songPath, const std::string& wavPath, const char* pngPath) {
  std::string problem;
  const auto song = listen::SongPlayer::Load(songPath, problem);
  if (!song) {
    std::fprintf(stderr, "%s: %s\n", songPath.c_str(), problem.c_str());
    return EXIT_FAILURE;
  }
  const synth::WavSound sound = song->RenderOnce();
  if (!synth::WriteWav(wavPath, sound)) return EXIT_FAILURE;
  const std::string description = Describe(sound, song->Name());
  std::printf("%s\n", description.c_str());
  // A null path means no picture was asked for, which counts as success.
  if (pngPath && !listen::DrawSoundPicture(sound, description, pngPath)) return EXIT_FAILURE;
  return EXIT_SUCCESS;
}

// The game plays a song to its last frame and then from its first again
// (the engine's tests hold it to that sample for sample): the last and first
// three seconds back to back are what is heard across the loop point.
int RenderLoopPoint(const std::string& songPath, const std::string& wavPath, const char* pngPath) {
  std::string problem;
  const auto song = listen::SongPlayer::Load(songPath, problem);
  if (!song) {
    std::fprintf(stderr, "%s: %s\n", songPath.c_str(), problem.c_str());
    return EXIT_FAILURE;
  }
  const synth::WavSound once = song->RenderOnce();
  // The span counts single sample values, not frames: three seconds of two interleaved channels,
  // so 264600 values at 44100 Hz. A song shorter than that is taken whole, and the result is then
  // the song played twice.
  const std::size_t span =
      std::min<std::size_t>(once.samples.size(), 3 * 2 * static_cast<std::size_t>(once.sampleRate));
  // The copy carries over the sample rate and channel count. Its samples are then replaced from
  // `once`, which must stay a separate object: assigning a vector from a range of itself is not
  // allowed.
  synth::WavSound loop = once;
  loop.samples.assign(once.samples.end() - static_cast<std::ptrdiff_t>(span), once.samples.end());
  // The opening goes after the ending, which puts the loop point exactly halfway through the
  // output.
  loop.samples.insert(loop.samples.end(), once.samples.begin(),
                      once.samples.begin() + static_cast<std::ptrdiff_t>(span));
  if (!synth::WriteWav(wavPath, loop)) return EXIT_FAILURE;
  const std::string description = Describe(loop, song->Name() + " across the loop point");
  std::printf("%s\n", description.c_str());
  if (pngPath && !listen::DrawSoundPicture(loop, description, pngPath)) return EXIT_FAILURE;
  return EXIT_SUCCESS;
}

int DrawPicture(const std::string& wavPath, const std::string& pngPath) {
  const auto sound = synth::ReadWav(wavPath);
  if (!sound) {
    std::fprintf(stderr, "%s: not a 16-bit PCM WAV file\n", wavPath.c_str());
    return EXIT_FAILURE;
  }
  // Keeps the part after the last slash. With no slash the search gives npos, and adding 1 wraps
  // to 0, so the whole path is kept.
  const std::string name = wavPath.substr(wavPath.find_last_of('/') + 1);
  const std::string description = Describe(*sound, name);
  std::printf("%s\n", description.c_str());
  return listen::DrawSoundPicture(*sound, description, pngPath) ? EXIT_SUCCESS : EXIT_FAILURE;
}

int PrintNotes(const std::string& songPath) {
  std::string problem;
  const auto song = listen::SongPlayer::Load(songPath, problem);
  if (!song) {
    std::fprintf(stderr, "%s: %s\n", songPath.c_str(), problem.c_str());
    return EXIT_FAILURE;
  }
  // Entry i is the pattern played at position i. A pattern may come up several times, which the
  // set below folds together: orders 0 1 1 2 count as four orders but three patterns.
  const std::vector<int> orders = song->Orders();
  // libxmp adds a blank pattern of its own to every XM module; count the ones played.
  const std::set<int> played(orders.begin(), orders.end());
  std::printf("%s: %.1f s, %zu orders, %zu patterns, %d instruments\norders:", song->Name().c_str(),
              song->DurationMs() / 1000.0, orders.size(), played.size(), song->InstrumentCount());
  for (const int pattern : orders) std::printf(" %d", pattern);
  std::printf("\n");
  // No event has position -1, so the first one always prints its headings.
  int order = -1;
  int row = -1;
  for (const listen::NoteEvent& event : song->Notes()) {
    // Headings are printed on change only, so the listing relies on events arriving in playing
    // order. Each event's order must also be a valid index into `orders`.
    if (event.order != order) {
      order = event.order;
      std::printf("\n== order %d: pattern %d\n", order, orders[order]);
      // Forgetting the row makes the new order start a fresh line even if its first note falls on
      // the row number just printed.
      row = -1;
    }
    if (event.row != row) {
      row = event.row;
      std::printf("\n%3d:", row);
    }
    // Channels are shown counting from 1. The octave is the note number divided by 12 and rounded
    // down, so note 60 shows octave 5. The temporary strings live until the printf call ends,
    // which keeps their c_str() pointers valid.
    std::printf("  %d:%s%d %s", event.channel + 1,
                std::string(synth::PitchClassName(event.note)).c_str(), event.note / 12,
                song->InstrumentName(event.instrument).c_str());
  }
  std::printf("\n");
  return EXIT_SUCCESS;
}

// A song is measured once through, as the game first hears it; a mono sound
// as the game plays it, on both sides.
int PrintLoudness(int count, char** paths) {
  std::printf("%-28s %8s %11s %11s %9s %10s\n", "", "seconds", "integrated", "loudest 0.4s",
              "range", "peak");
  for (int i = 0; i < count; ++i) {
    const std::string path = paths[i];
    std::optional<synth::WavSound> sound;
    // The ending is matched exactly, including case; every other name is read as a WAV. The first
    // file that can't be loaded ends the run, with the rows before it already printed.
    if (path.ends_with(".xm")) {
      std::string problem;
      const auto song = listen::SongPlayer::Load(path, problem);
      if (!song) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), problem.c_str());
        return EXIT_FAILURE;
      }
      sound = song->RenderOnce();
    } else {
      sound = synth::ReadWav(path);
      if (!sound) {
        std::fprintf(stderr, "%s: not a 16-bit PCM WAV file\n", path.c_str());
        return EXIT_FAILURE;
      }
    }
    // Scales 16-bit values to the range -1 up to just under 1. The sound itself is left unscaled,
    // as the peak below is taken from its integers.
    std::vector<double> samples(sound->samples.begin(), sound->samples.end());
    for (double& sample : samples) sample /= 32768.0;
    const synth::Loudness loudness =
        synth::MeasureAsPlayed(samples, sound->channels, sound->sampleRate);
    std::printf("%-28s %8.2f %6.1f LUFS %6.1f LUFS %6.1f LU %6.1f dBFS\n",
                path.substr(path.find_last_of('/') + 1).c_str(),
                static_cast<double>(sound->Frames()) / sound->sampleRate, loudness.integrated,
                loudness.momentaryMax, loudness.range,
                20.0 * std::log10(std::max(1, Peak(*sound)) / 32768.0));
  }
  return EXIT_SUCCESS;
}

// Prints for each sound the share of its energy below `hz`, both as a percentage and in decibels.
int PrintLows(double hz, int count, char** paths) {
  for (int i = 0; i < count; ++i) {
    const std::string path = paths[i];
    const auto sound = synth::ReadWav(path);
    if (!sound) {
      std::fprintf(stderr, "%s: not a 16-bit PCM WAV file\n", path.c_str());
      return EXIT_FAILURE;
    }
    std::vector<double> samples(sound->samples.begin(), sound->samples.end());
    for (double& sample : samples) sample /= 32768.0;
    const double share = synth::EnergyShareBelow(samples, sound->channels, sound->sampleRate, hz);
    // A share of 0.25 prints as 25.0000 % and -6.0 dB. The floor of 1e-12 keeps the logarithm
    // finite, so a share of zero reads -120.0 dB.
    std::printf("%-28s below %.0f Hz: %8.4f %% of the energy, %6.1f dB\n",
                path.substr(path.find_last_of('/') + 1).c_str(), hz, 100.0 * share,
                10.0 * std::log10(std::max(share, 1e-12)));
  }
  return EXIT_SUCCESS;
}

}  // namespace

// argc includes the program name and the command, so a command with two arguments needs argc 4. An
// unknown command or a wrong count falls through to the usage text and a failure status.
int main(int argc, char** argv) {
  // With no arguments the command is empty and matches nothing below.
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "song" && (argc == 4 || argc == 5)) {
    return RenderSong(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
  }
  if (command == "loop" && (argc == 4 || argc == 5)) {
    return RenderLoopPoint(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
  }
  if (command == "picture" && argc == 4) return DrawPicture(argv[2], argv[3]);
  if (command == "notes" && argc == 3) return PrintNotes(argv[2]);
  if (command == "loudness" && argc >= 3) return PrintLoudness(argc - 2, argv + 2);
  // The frequency takes argv[2], so the sounds start one place later than for loudness: argc 5
  // means two of them.
  if (command == "lows" && argc >= 4) return PrintLows(std::atof(argv[2]), argc - 3, argv + 3);
  std::fprintf(stderr,
               "usage: %s song <song.xm> <out.wav> [<out.png>]\n"
               "       %s picture <sound.wav> <out.png>\n"
               "       %s notes <song.xm>\n"
               "       %s loudness <sound.wav|song.xm>...\n"
               "       %s loop <song.xm> <out.wav> [<out.png>]\n"
               "       %s lows <hz> <sound.wav>...\n",
               argv[0], argv[0], argv[0], argv[0], argv[0], argv[0]);
  return EXIT_FAILURE;
}
