// What the fuzz targets share: a scratch working folder of their own, so that
// the readers that take a file name read the fuzzer's bytes from a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzing {

// Makes a fresh folder under the system's temporary folder the working
// folder, with data/ and sound/ below it. Called once, at start-up.
void EnterScratchFolder();

// Writes `size` bytes to `path` below the working folder, replacing it.
void WriteScratchFile(const std::string& path, const std::uint8_t* bytes, std::size_t size);

// Installs the engine on SDL's offscreen driver (no display, no sound
// device), so that pictures are decoded and frames drawn as in play.
void InstallOffscreenEngine();

// Ends the run as a finding when a property of the game's own code fails.
inline void Require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
  }
}

}  // namespace fuzzing
