/*
 * Reads the game's font file and walks a text glyph by glyph to find the box of its ink. Load
 * hands out a PrintedText once the font has parsed, and Box then works from that font without
 * changing it.
 */
#include "printed_text.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace screens {
namespace {

constexpr double kSpacing = 0.1;

}  // namespace

std::optional<PrintedText> PrintedText::Load(const std::string& gameDir) {
  const std::string path = gameDir + "/data/_font/BubbleGum.wid";
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  auto font = engine::ParseFontFile(bytes);
  if (!font) {
    std::fprintf(stderr, "make_screens: cannot read the font %s\n", path.c_str());
    return std::nullopt;
  }
  return PrintedText(std::move(*font));
}

TextBox PrintedText::Box(const std::string& text, double x, double y, double size) const {
  // Capitals are 2 * size tall: size 0.5 with a capHeight of 50 pixels gives 0.02 units per pixel.
  const double unitsPerPixel = 2 * size / font_.capHeight;
  const double baseline = y - size;
  TextBox box{x, x, y, y};
  bool first = true;
  double pen = x;
  for (const char c : text) {
    const engine::Glyph* glyph = &font_.glyphs[static_cast<unsigned char>(c)];
    // A character the font lacks takes glyph 0's ink and advance.
    if (!glyph->present) glyph = &font_.glyphs[0];
    if (glyph->w > 0 && glyph->h > 0) {
      const double left = pen + glyph->left * unitsPerPixel;
      const double top = baseline + glyph->top * unitsPerPixel;
      const double right = left + glyph->w * unitsPerPixel;
      const double bottom = top - glyph->h * unitsPerPixel;
      // The first ink replaces the starting point, so a leading space shifts the box without
      // widening it.
      if (first) box = {left, right, bottom, top};
      box = {std::min(box.left, left), std::max(box.right, right), std::min(box.bottom, bottom),
             std::max(box.top, top)};
      first = false;
    }
    pen += glyph->advance * unitsPerPixel + kSpacing * size;
  }
  return box;
}

}  // namespace screens
