/*
 * Turns the bytes of a font file into a FontFile and back. Both directions go through the fields
 * in the same order and widths, so a change to one needs the same change in the other. Parsing
 * checks that a block is long enough before reading it, and gives nullopt instead of a partly
 * filled font.
 */
#include "engine/font_file.h"

#include <cstring>

namespace engine {

namespace {

// Magic, height and glyph count, 14 bytes: the part read before the first call to Has.
constexpr std::size_t kHeaderSize = 8 + 4 + 2;
constexpr std::size_t kGlyphRecordSize = 20;

// Walks forward through the bytes without checking bounds, so ask Has first. It keeps a reference,
// so the vector must outlive it.
class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool Has(std::size_t n) const { return at_ + n <= bytes_.size(); }
  // Lowest byte first on any machine: 0x34 0x12 gives 0x1234.
  std::uint32_t U(int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) value |= std::uint32_t{bytes_[at_ + i]} << (8 * i);
    at_ += width;
    return value;
  }
  // Restores the sign: 65534 becomes -2.
  std::int16_t I16() { return static_cast<std::int16_t>(U(2)); }
  float F32() {
    const std::uint32_t raw = U(4);
    float value;
    std::memcpy(&value, &raw, 4);
    return value;
  }
  std::size_t at() const { return at_; }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_ = 0;
};

// Keeps only the low `width` bytes of the value.
void PutU(std::vector<std::uint8_t>& out, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutF32(std::vector<std::uint8_t>& out, float value) {
  std::uint32_t raw;
  std::memcpy(&raw, &value, 4);
  PutU(out, raw, 4);
}

}  // namespace

std::optional<FontFile> ParseFontFile(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kFontMagic, 8) != 0) {
    return std::nullopt;
  }
  Reader in(bytes);
  // Steps over the eight magic bytes compared above.
  in.U(4);
  in.U(4);
  FontFile font;
  font.capHeight = in.F32();
  // Written as a negation so that NaN is refused too.
  if (!(font.capHeight > 0)) return std::nullopt;
  const std::uint32_t count = in.U(2);
  // One test covers all records and the PNG size after them, so the loop needs none: two glyphs
  // need 44 bytes.
  if (!in.Has(std::size_t{count} * kGlyphRecordSize + 4)) return std::nullopt;
  for (std::uint32_t i = 0; i < count; ++i) {
    // A byte cannot index past the 256 entries. A repeated code overwrites the earlier glyph.
    Glyph& glyph = font.glyphs[in.U(1)];
    in.U(1);
    glyph.present = true;
    glyph.x = static_cast<int>(in.U(2));
    glyph.y = static_cast<int>(in.U(2));
    glyph.w = static_cast<int>(in.U(2));
    glyph.h = static_cast<int>(in.U(2));
    glyph.left = in.I16();
    glyph.top = in.I16();
    glyph.advance = in.F32();
    in.U(2);
  }
  const std::uint32_t pngSize = in.U(4);
  // Bytes after the PNG are ignored.
  if (!in.Has(pngSize)) return std::nullopt;
  font.atlasPng.assign(bytes.begin() + static_cast<std::ptrdiff_t>(in.at()),
                       bytes.begin() + static_cast<std::ptrdiff_t>(in.at() + pngSize));
  return font;
}

std::vector<std::uint8_t> WriteFontFile(const FontFile& font) {
  std::vector<std::uint8_t> out(kFontMagic, kFontMagic + 8);
  PutF32(out, font.capHeight);
  int count = 0;
  for (const Glyph& glyph : font.glyphs) count += glyph.present ? 1 : 0;
  PutU(out, static_cast<std::uint32_t>(count), 2);
  for (int code = 0; code < 256; ++code) {
    const Glyph& glyph = font.glyphs[code];
    if (!glyph.present) continue;
    PutU(out, static_cast<std::uint32_t>(code), 1);
    PutU(out, 0, 1);
    for (const int v : {glyph.x, glyph.y, glyph.w, glyph.h}) {
      PutU(out, static_cast<std::uint32_t>(v), 2);
    }
    // Negative offsets go out as two's complement, which I16 turns back.
    PutU(out, static_cast<std::uint16_t>(glyph.left), 2);
    PutU(out, static_cast<std::uint16_t>(glyph.top), 2);
    PutF32(out, glyph.advance);
    PutU(out, 0, 2);
  }
  PutU(out, static_cast<std::uint32_t>(font.atlasPng.size()), 4);
  out.insert(out.end(), font.atlasPng.begin(), font.atlasPng.end());
  return out;
}

}  // namespace engine
