/*
 * Gives a fuzz target a temporary folder as its working directory, so that relative paths such as
 * data/boss.dat land there, and an engine that draws without a display. EnterScratchFolder has to
 * run before the first WriteScratchFile, since it makes the folders written into. A failed set-up
 * or write aborts the run.
 */
#include "scratch.h"

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/host.h"
#include "engine/sdl_backend.h"

namespace fuzzing {

namespace {

std::string& ScratchFolder() {
  static std::string folder;
  return folder;
}

void RemoveScratchFolder() {
  std::error_code ignored;
  // The process steps out of the folder first, since some systems refuse to delete a working
  // directory.
  std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
  std::filesystem::remove_all(ScratchFolder(), ignored);
}

}  // namespace

void EnterScratchFolder() {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "tolvenyx-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  // This first call constructs the static string before atexit registers the handler, so at exit
  // the handler runs while the string still exists.
  ScratchFolder() = pattern;
  std::atexit(RemoveScratchFolder);
  fs::current_path(pattern);
  fs::create_directories("data/_font");
  fs::create_directories("sound");
}

void WriteScratchFile(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  if (!out) std::abort();
}

void InstallOffscreenEngine() {
  // SDL's video stays started for the whole run, so that the libraries it
  // loads are not loaded and unloaded again for every input.
  static const bool videoKept = [] {
    // SDL picks its video driver during initialisation, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }();
  if (!videoKept) std::abort();
  engine::SdlOptions options;
  options.video = engine::SdlOptions::Video::kOffscreen;
  options.sound = engine::SdlOptions::Sound::kSilent;
  std::string error;
  auto backend = engine::CreateSdlBackend(options, &error);
  if (!backend) {
    std::fprintf(stderr, "no offscreen engine: %s\n", error.c_str());
    std::abort();
  }
  engine::Install(std::move(backend));
}

}  // namespace fuzzing
