#include "font_maker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "art_toolkit/canvas.h"
#include "art_toolkit/game_face.h"
#include "art_toolkit/paint.h"
#include "art_toolkit/palette.h"
#include "art_toolkit/png_bytes.h"

namespace basics {
namespace {

constexpr const char* kFamily = art::kGameFaceFamily;
// The dark outline around every letter, as a share of the cap height.
constexpr double kOutlineShare = 0.14;
// Letters sit this close: their outlines touch but their white never does.
constexpr double kAdvanceOutlineShare = -0.5;
constexpr int kAtlasWidth = 1024;
constexpr int kGap = 2;
constexpr int kPlaceholderCode = 0;
constexpr double kSampleSize = 0.5;
constexpr double kSampleSpacing = 0.1;

std::string Utf8(int code) {
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
}

std::vector<int> FontCodes() {
  std::vector<int> codes{kPlaceholderCode};
  for (int c = 32; c <= 126; ++c) codes.push_back(c);
  for (int c = 192; c <= 255; ++c) codes.push_back(c);
  return codes;
}

// Sets the face on `cr` at the pixel size that gives the wanted cap height,
// narrowed to `condense` of its natural width.
void SetFace(cairo_t* cr, cairo_font_face_t* face, double pixelSize, double condense) {
  cairo_set_font_face(cr, face);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, pixelSize * condense, pixelSize);
  cairo_set_font_matrix(cr, &m);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

double PixelSizeForCapHeight(cairo_t* cr, cairo_font_face_t* face) {
  constexpr double kProbe = 100;
  SetFace(cr, face, kProbe, 1);
  cairo_text_extents_t e;
  cairo_text_extents(cr, "H", &e);
  return kProbe * kCapHeightPixels / e.height;
}

// Where a glyph's ink and outline fall around the pen, before packing.
struct GlyphShape {
  int code = 0;
  cairo_text_extents_t extents{};
  int left = 0, top = 0, w = 0, h = 0;
  float advance = 0;
  double squeeze = 1;  // how much narrower than the font's other letters it is drawn
};

GlyphShape Measure(cairo_t* cr, int code, double outline, double squeeze = 1) {
  GlyphShape g;
  g.code = code;
  g.squeeze = squeeze;
  const double pad = outline / 2 + 2;
  if (code == kPlaceholderCode) {
    g.left = 0;
    g.top = static_cast<int>(std::ceil(kCapHeightPixels * 0.8 + pad));
    g.w = static_cast<int>(std::ceil(kCapHeightPixels * 0.55 + 2 * pad));
    g.h = static_cast<int>(std::ceil(kCapHeightPixels * 0.8 + 2 * pad));
    g.advance = static_cast<float>(g.w);
    return g;
  }
  cairo_text_extents(cr, Utf8(code).c_str(), &g.extents);
  g.advance = static_cast<float>(g.extents.x_advance + outline * kAdvanceOutlineShare);
  if (g.extents.width <= 0) return g;  // the space: an advance and no picture
  g.left = static_cast<int>(std::floor(g.extents.x_bearing - pad));
  g.top = static_cast<int>(std::ceil(-g.extents.y_bearing + pad));
  g.w = static_cast<int>(std::ceil(g.extents.x_bearing + g.extents.width + pad)) - g.left;
  g.h = g.top + static_cast<int>(std::ceil(g.extents.y_bearing + g.extents.height + pad));
  return g;
}

// The width the engine gives `text` at `size` and `spacing`: pen advances of
// every letter but the last, then the last letter's right edge.
double PrintWidth(const std::vector<GlyphShape>& shapes, const std::string& text, double size,
                  double spacing) {
  const double unitsPerPixel = 2 * size / kLayoutPixels;
  double pen = 0, right = 0;
  for (const char ch : text) {
    const auto it = std::find_if(shapes.begin(), shapes.end(), [&](const GlyphShape& g) {
      return g.code == static_cast<unsigned char>(ch);
    });
    right = pen + (it->left + it->w) * unitsPerPixel;
    pen += it->advance * unitsPerPixel + spacing * size;
  }
  return right;
}

std::vector<GlyphShape> MeasureAll(cairo_t* cr, cairo_font_face_t* face, double pixelSize,
                                   double condense, double outline) {
  SetFace(cr, face, pixelSize, condense);
  std::vector<GlyphShape> shapes;
  for (const int code : FontCodes()) shapes.push_back(Measure(cr, code, outline));
  return shapes;
}

// Places the glyph boxes in rows across the atlas; returns the atlas height.
int PackRows(const std::vector<GlyphShape>& shapes, std::array<engine::Glyph, 256>& glyphs) {
  int x = kGap, y = kGap, rowHeight = 0;
  for (const GlyphShape& g : shapes) {
    if (x + g.w + kGap > kAtlasWidth) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    engine::Glyph& out = glyphs[g.code];
    out.present = true;
    out.x = x;
    out.y = y;
    out.w = g.w;
    out.h = g.h;
    out.left = g.left;
    out.top = g.top;
    out.advance = g.advance;
    x += g.w + kGap;
    rowHeight = std::max(rowHeight, g.h);
  }
  return y + rowHeight + kGap;
}

void DrawPlaceholder(cairo_t* cr, const engine::Glyph& g, double outline) {
  const double inset = outline / 2 + 2;
  cairo_rectangle(cr, g.x + inset, g.y + inset, g.w - 2 * inset, g.h - 2 * inset);
  cairo_set_line_width(cr, outline + kCapHeightPixels * 0.08);
  cairo_set_source_rgb(cr, art::palette::kOutline.r, art::palette::kOutline.g,
                       art::palette::kOutline.b);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, kCapHeightPixels * 0.08);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_stroke(cr);
}

// Every letter: first its path stroked wide in the outline colour, then
// filled white on top.
void DrawGlyphs(cairo_t* cr, const std::vector<GlyphShape>& shapes,
                const std::array<engine::Glyph, 256>& glyphs, double outline,
                cairo_font_face_t* face, double pixelSize, double condense) {
  for (const GlyphShape& shape : shapes) {
    const engine::Glyph& g = glyphs[shape.code];
    if (shape.code == kPlaceholderCode) {
      DrawPlaceholder(cr, g, outline);
      continue;
    }
    if (g.w == 0) continue;
    SetFace(cr, face, pixelSize, condense * shape.squeeze);
    cairo_new_path(cr);
    cairo_move_to(cr, g.x - g.left, g.y + g.top);
    cairo_text_path(cr, Utf8(shape.code).c_str());
    const art::Rgb& ink = art::palette::kOutline;
    cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  }
}

}  // namespace

namespace {

// The face at the size and narrowing that give the game's letters their
// widths, with every glyph measured.
struct Lettering {
  art::Face face;
  double pixelSize = 0;
  double condense = 1;
  double outline = 0;
  std::vector<GlyphShape> shapes;
};

std::optional<Lettering> MeasureLettering() {
  Lettering l;
  l.face = art::GameFace();
  if (!l.face) {
    std::fprintf(stderr, "make_basics: font %s not found (install fonts-comic-neue)\n", kFamily);
    return std::nullopt;
  }
  art::Canvas scratch(8, 8);
  l.pixelSize = PixelSizeForCapHeight(scratch.cr(), l.face.get());
  l.outline = kCapHeightPixels * kOutlineShare;
  // Narrow the letters until the reference word has its width; a few rounds
  // settle it because the outline's share does not shrink with the letters.
  for (int round = 0; round < 8; ++round) {
    l.shapes = MeasureAll(scratch.cr(), l.face.get(), l.pixelSize, l.condense, l.outline);
    l.condense *=
        kPreviousWidthGoal / PrintWidth(l.shapes, "PREVIOUS", kSampleSize, kSampleSpacing);
  }
  l.shapes = MeasureAll(scratch.cr(), l.face.get(), l.pixelSize, l.condense, l.outline);
  return l;
}

engine::FontFile Pack(const Lettering& l) {
  engine::FontFile font;
  font.capHeight = static_cast<float>(kLayoutPixels);
  const int height = PackRows(l.shapes, font.glyphs);
  art::Canvas atlas(kAtlasWidth, height);
  DrawGlyphs(atlas.cr(), l.shapes, font.glyphs, l.outline, l.face.get(), l.pixelSize, l.condense);
  font.atlasPng = atlas.Png();
  // The engine puts the baseline 2 s below the top of the layout height;
  // raising every letter by half the room above a capital centres capitals
  // on the print's place again (the atlas is drawn: only where the engine
  // puts each picture changes).
  const int raise = static_cast<int>(std::lround((kLayoutPixels - kCapHeightPixels) / 2));
  for (engine::Glyph& g : font.glyphs) {
    if (g.present) g.top += raise;
  }
  std::printf("font: pixel size %.1f, condensed to %.3f, atlas %dx%d\n", l.pixelSize, l.condense,
              kAtlasWidth, height);
  return font;
}

}  // namespace

std::optional<engine::FontFile> MakeFont() {
  const auto lettering = MeasureLettering();
  if (!lettering) return std::nullopt;
  return Pack(*lettering);
}

std::optional<engine::FontFile> MakeTableFont() {
  auto lettering = MeasureLettering();
  if (!lettering) return std::nullopt;
  Lettering& l = *lettering;
  art::Canvas scratch(8, 8);
  SetFace(scratch.cr(), l.face.get(), l.pixelSize, l.condense);
  for (GlyphShape& shape : l.shapes) {
    if (shape.code == kPlaceholderCode || shape.advance <= kTableCellPixels) continue;
    const double squeeze = kTableCellPixels / shape.advance;
    SetFace(scratch.cr(), l.face.get(), l.pixelSize, l.condense * squeeze);
    shape = Measure(scratch.cr(), shape.code, l.outline, squeeze);
  }
  engine::FontFile font = Pack(l);
  // Every letter in the middle of its cell (the atlas is drawn already: only
  // where the engine puts each picture changes).
  for (engine::Glyph& g : font.glyphs) {
    if (!g.present) continue;
    if (g.w > 0) g.left = static_cast<int>(std::lround((kTableCellPixels - g.w) / 2));
    g.advance = static_cast<float>(kTableCellPixels);
  }
  return font;
}

namespace {

constexpr double kPreviewPixelsPerUnit = 50;

// Draws `text` the way the engine lays it out, pen at (x, y) in preview
// pixels with y the vertical middle of a capital.
void PreviewLine(cairo_t* cr, cairo_surface_t* atlas, const engine::FontFile& font, double x,
                 double y, const std::string& text, double size, double spacing) {
  const double scale = 2 * size / font.capHeight * kPreviewPixelsPerUnit;
  const double baseline = y + size * kPreviewPixelsPerUnit;
  double pen = x;
  for (const char ch : text) {
    const engine::Glyph* g = &font.glyphs[static_cast<unsigned char>(ch)];
    if (!g->present) g = &font.glyphs[kPlaceholderCode];
    cairo_save(cr);
    cairo_translate(cr, pen + g->left * scale, baseline - g->top * scale);
    cairo_scale(cr, scale, scale);
    cairo_rectangle(cr, 0, 0, g->w, g->h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, atlas, -g->x, -g->y);
    cairo_paint(cr);
    cairo_restore(cr);
    pen += g->advance * scale + spacing * size * kPreviewPixelsPerUnit;
  }
}

}  // namespace

art::Bytes FontPreview(const engine::FontFile& font) {
  cairo_surface_t* atlas = art::DecodePng(font.atlasPng);
  // 32 x 12 screen units at 50 pixels per unit.
  art::Canvas canvas(1600, 600);
  cairo_t* cr = canvas.cr();
  art::SetLinearGradient(cr, 0, 0, 0, 600, art::palette::kSky, art::palette::kBlue);
  cairo_paint(cr);
  // The main menu's "PREVIOUS" place: -5 < x < -0.5, -8 < y < -6, drawn at
  // x = 50 px for -5.
  const double unit = kPreviewPixelsPerUnit;
  cairo_rectangle(cr, 50, 40, 4.5 * unit, 2 * unit);
  cairo_set_source_rgba(cr, 1, 1, 0, 0.35);
  cairo_fill(cr);
  PreviewLine(cr, atlas, font, 50, 40 + unit, "PREVIOUS", 0.5, 0.1);
  PreviewLine(cr, atlas, font, 400, 40 + unit, "Start new game  Options  High scores", 0.5, 0.1);
  PreviewLine(cr, atlas, font, 50, 190, "LEVEL 12   SCORE 004560", 0.8, 0.1);
  PreviewLine(cr, atlas, font, 50, 290, "The quick brown fox jumps over the lazy dog 0123456789",
              0.4, 0.1);
  PreviewLine(cr, atlas, font, 50, 360, "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", 0.4, 0.1);
  PreviewLine(cr, atlas, font, 50, 430,
              "\xC0\xC1\xC4\xC5\xC6\xC7\xC9\xD1\xD6\xD8\xDC\xDF \xE0\xE4\xE5\xE6\xE7\xE9\xF1"
              "\xF6\xF8\xFC\xFF \x01\x7F",
              0.4, 0.1);
  PreviewLine(cr, atlas, font, 50, 520, "ANNA  size 0.4 name entry", 0.4, 0.1);
  cairo_surface_destroy(atlas);
  return canvas.Png();
}

art::Bytes AtlasPreview(const engine::FontFile& font) {
  cairo_surface_t* atlas = art::DecodePng(font.atlasPng);
  const int w = cairo_image_surface_get_width(atlas);
  const int h = cairo_image_surface_get_height(atlas);
  art::Canvas canvas(w, h);
  cairo_set_source_rgb(canvas.cr(), 0.35, 0.55, 0.85);
  cairo_paint(canvas.cr());
  cairo_set_source_surface(canvas.cr(), atlas, 0, 0);
  cairo_paint(canvas.cr());
  cairo_surface_destroy(atlas);
  return canvas.Png();
}

}  // namespace basics
