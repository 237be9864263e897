// Writes a song module from its score:
//   tolvenyx_xm <score.song> <output.xm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "score_reader.h"
#include "xm_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <score.song> <output.xm>\n", argv[0]);
    return EXIT_FAILURE;
  }
  try {
    // The temporary RecipeText lives until the end of this statement, which is long enough because
    // ReadScore builds the whole module before it returns.
    const xm::Module module = xm::ReadScore(synth::RecipeText::Load(argv[1]));
    const std::vector<std::uint8_t> bytes = xm::WriteXm(module);
    // The output is opened only after reading and packing have succeeded, so a mistake in the
    // score leaves an existing file as it was. From here on its old contents are gone.
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
      return EXIT_FAILURE;
    }
    std::printf("%s: %zu orders, %zu patterns, %zu instruments, %d channels\n", argv[2],
                module.orders.size(), module.patterns.size(), module.instruments.size(),
                module.channels);
  } catch (const synth::RecipeError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
