// make_basics <game folder> <sheet folder>: writes the sprite model, the
// particle glow and the font into the game folder, and previews of the font
// into the sheet folder.
#include <cstdio>
#include <string>

#include "art_toolkit/pack_file.h"
#include "engine/font_file.h"
#include "font_maker.h"
#include "glow_blob.h"
#include "sprite_model.h"

namespace {

// Reports a failure on stderr and returns false instead of stopping, so main can go on to the
// remaining files.
bool Write(const std::string& path, const art::Bytes& bytes) {
  if (art::WriteBytes(path, bytes)) return true;
  std::fprintf(stderr, "make_basics: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_basics <game folder> <sheet folder>\n");
    return 2;
  }
  const std::string game = argv[1];
  const std::string sheets = argv[2];
  const std::string model = basics::SpriteModelText();
  bool ok = Write(game + "/data/sprite.x", art::Bytes(model.begin(), model.end()));
  const art::Bytes glow = basics::MakeGlowBlob();
  // Write stands to the left of && so that it runs even after an earlier failure; with ok first,
  // one failed file would skip the rest.
  ok = Write(game + "/data/particle_clot.dds", glow) && ok;
  ok = Write(sheets + "/particle_clot.png", glow) && ok;
  const auto font = basics::MakeFont();
  // Without a font the run ends here with 1; the sprite model and glow files written before this
  // point stay on disk.
  if (!font) return 1;
  ok = Write(game + "/data/_font/BubbleGum.wid", engine::WriteFontFile(*font)) && ok;
  ok = Write(sheets + "/font_atlas.png", basics::AtlasPreview(*font)) && ok;
  ok = Write(sheets + "/font_sample.png", basics::FontPreview(*font)) && ok;
  const auto tableFont = basics::MakeTableFont();
  if (!tableFont) return 1;
  ok = Write(game + "/data/_font/BubbleGumTable.wid", engine::WriteFontFile(*tableFont)) && ok;
  ok = Write(sheets + "/font_table_sample.png", basics::FontPreview(*tableFont)) && ok;
  // One failed write anywhere above is enough to turn the exit code to 1.
  return ok ? 0 : 1;
}
