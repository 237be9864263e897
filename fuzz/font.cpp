// The game's font file: parsed, written back, and printed with every byte
// value through the engine as in play, its atlas decoded and a frame drawn.
#include "engine/engine.h"
#include "engine/font_file.h"
#include "engine/host.h"
#include "scratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  const auto font = engine::ParseFontFile(bytes);
  if (font) {
    // A font that reads reads the same once written by the game's writer.
    const auto again = engine::ParseFontFile(engine::WriteFontFile(*font));
    fuzzing::Require(again.has_value(), "written font reads");
    fuzzing::Require(again->atlasPng == font->atlasPng, "atlas round trip");
    for (int code = 0; code < 256; ++code) {
      fuzzing::Require(again->glyphs[code].present == font->glyphs[code].present, "glyph set");
    }
  }

  // Fonts are never destroyed in play: a fresh engine for each input keeps
  // the run's memory flat.
  fuzzing::InstallOffscreenEngine();
  fuzzing::WriteScratchFile("data/_font/Font.wid", data, size);
  const iHandle camera = iCameraCreate(0, 0, 1, 1);
  const iHandle handle = iFontCreate("data\\_font\\Font.wid", camera);
  if (handle != 0) {
    std::string every(255, ' ');
    for (int i = 0; i < 255; ++i) every[i] = static_cast<char>(i + 1);
    const Vector2 place{-15, 0}, size2{0.5f, 0.5f};
    iPrint(every.c_str(), &place, &size2, 0.1f, handle);
    engine::CurrentBackend().Present(engine::CurrentWorld());
  }
  engine::Uninstall();
  return 0;
}
