// The game's font file: glyph metrics and a PNG atlas in one file.
//
// Layout (little-endian):
//   8 bytes   "TVXFONT1"
//   f32       layout height in atlas pixels: what a print of size s lays
//             out 2 s tall (the font's capitals may take less of it)
//   u16       glyph count N
//   N x 20 bytes: u8 code, u8 reserved, u16 x, u16 y, u16 w, u16 h
//                 (the glyph's box in the atlas), i16 left, i16 top
//                 (the box's offset from the pen on the baseline, y up),
//                 f32 advance (pixels), u16 reserved
//   u32       PNG size, then the PNG bytes of the atlas (white glyphs with
//             their dark outline, on transparency)
// Code 0, when present, is the placeholder drawn for bytes the font lacks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Glyph {
  bool present = false;
  int x = 0, y = 0, w = 0, h = 0;
  int left = 0, top = 0;
  float advance = 0;
};

struct FontFile {
  float capHeight = 1;
  std::array<Glyph, 256> glyphs{};
  std::vector<std::uint8_t> atlasPng;
};

constexpr char kFontMagic[8] = {'T', 'V', 'X', 'F', 'O', 'N', 'T', '1'};

std::optional<FontFile> ParseFontFile(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> WriteFontFile(const FontFile& font);

}  // namespace engine
