// Makes the game's sound effects from their recipes:
//   tolvenyx_sfx <output folder> <recipe.sfx>...
// Each recipe names its own file; a short line per effect tells its length,
// peak and loudness, and whether the peak ceiling kept it below its level.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "effect.h"

namespace {

int PeakOf(const synth::WavSound& sound) {
  int peak = 0;
  for (const std::int16_t sample : sound.samples) peak = std::max(peak, std::abs(int{sample}));
  return peak;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <output folder> <recipe.sfx>...\n", argv[0]);
    return EXIT_FAILURE;
  }
  const std::string folder = argv[1];
  for (int i = 2; i < argc; ++i) {
    try {
      const sfx::Effect effect = sfx::ReadEffect(synth::RecipeText::Load(argv[i]));
      const sfx::RenderedEffect rendered = sfx::RenderEffect(effect);
      const synth::WavSound& sound = rendered.sound;
      const std::string path = folder + "/" + effect.file;
      if (!synth::WriteWav(path, sound)) {
        std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
        return EXIT_FAILURE;
      }
      const double seconds = static_cast<double>(sound.Frames()) / sound.sampleRate;
      std::printf("%-20s %.3f s  %d ch  peak %6.2f dBFS  loudness %6.2f LUFS", effect.file.c_str(),
                  seconds, sound.channels, 20.0 * std::log10(PeakOf(sound) / 32768.0),
                  rendered.loudness);
      if (rendered.shortfall > 0.05) {
        std::printf("  (%.1f LU short: held at the peak ceiling)", rendered.shortfall);
      }
      std::printf("\n");
    } catch (const synth::RecipeError& error) {
      std::fprintf(stderr, "%s\n", error.what());
      return EXIT_FAILURE;
    }
  }
  return EXIT_SUCCESS;
}
