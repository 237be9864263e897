/*
 * Measures words and paints them as cairo paths. Lettering::Find has to come first: it takes the
 * face and learns how tall its capitals are, and the other methods size their letters by that. To
 * place a word, LeftEnd finds where it starts, SetFace sizes the letters and WalkLetters lays
 * their paths. Width and WalkLetters step through the text by the same advances, one char at a
 * time, so measured and painted words agree and each letter has to be a single byte.
 */
#include "lettering.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "art_toolkit/game_face.h"
#include "art_toolkit/paint.h"

namespace screens {
namespace {

constexpr const char* kFamily = art::kGameFaceFamily;
constexpr int kGlowRings = 10;

// A one-pixel surface for measuring.
struct Scratch {
  Scratch()
      : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), cr(cairo_create(surface)) {}
  ~Scratch() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  cairo_surface_t* surface;
  cairo_t* cr;
};

}  // namespace

std::unique_ptr<Lettering> Lettering::Find() {
  cairo_font_face_t* face = art::GameFace().release();
  if (face == nullptr) {
    std::fprintf(stderr, "make_screens: font %s not found (install fonts-comic-neue)\n", kFamily);
    return nullptr;
  }
  // From here the Lettering owns the face and frees it. The constructor is private, so
  // std::make_unique could not call it.
  std::unique_ptr<Lettering> lettering(new Lettering(face));
  const Scratch scratch;
  cairo_set_font_face(scratch.cr, face);
  cairo_set_font_size(scratch.cr, 100);
  cairo_text_extents_t h;
  cairo_text_extents(scratch.cr, "H", &h);
  // If H is 70 high at size 100 this gives 1.43, so capitals 2 units high need font size 2.86.
  lettering->emPerCap_ = 100 / h.height;
  return lettering;
}

void Lettering::SetFace(cairo_t* cr, double capHeight, double condense) const {
  cairo_set_font_face(cr, face_.get());
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, emPerCap_ * capHeight * condense, emPerCap_ * capHeight);
  cairo_set_font_matrix(cr, &m);
  cairo_font_options_t* options = cairo_font_options_create();
  // Words are only a few units high, and hinted metrics would round their advances to whole pixels
  // and spoil the widths.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

double Lettering::Width(const std::string& text, double capHeight, double condense) const {
  const Scratch scratch;
  SetFace(scratch.cr, capHeight, condense);
  double pen = 0, right = 0;
  for (const char ch : text) {
    const char letter[2] = {ch, 0};
    cairo_text_extents_t e;
    cairo_text_extents(scratch.cr, letter, &e);
    // Blanks move the pen but have no ink, so a blank at the end adds nothing to the width.
    if (e.width > 0) right = pen + e.x_bearing + e.width;
    pen += e.x_advance;
  }
  return right;
}

double Lettering::LeftEnd(const std::string& text, double x, const WordStyle& style) const {
  const double width = Width(text, style.capHeight, style.condense);
  switch (style.anchor) {
    case Anchor::kLeft:
      return x;
    case Anchor::kCentre:
      return x - width / 2;
    case Anchor::kRight:
      return x - width;
  }
  return x;
}

namespace {

// Runs `each` with the path of one letter at a time (or of the whole word
// when `oneByOne` is false), in the y-down text space turned over round y.
void WalkLetters(cairo_t* cr, const std::string& text, double left, double y, double capHeight,
                 bool oneByOne, const std::function<void()>& each) {
  double pen = left;
  cairo_new_path(cr);
  for (const char ch : text) {
    const char letter[2] = {ch, 0};
    cairo_save(cr);
    cairo_translate(cr, pen, y);
    cairo_scale(cr, 1, -1);
    cairo_text_extents_t e;
    cairo_text_extents(cr, letter, &e);
    // In the turned space y grows downwards, so the baseline lies half a capital below y and the
    // capitals' middle on y.
    cairo_move_to(cr, 0, capHeight / 2);
    cairo_text_path(cr, letter);
    cairo_restore(cr);
    pen += e.x_advance;
    // The path outlives cairo_restore, so the callback works in the caller's units. It must use up
    // the path, or the next letter is added to this one.
    if (oneByOne) each();
  }
  if (!oneByOne) each();
}

}  // namespace

double Lettering::AddPath(cairo_t* cr, const std::string& text, double x, double y,
                          const WordStyle& style) const {
  const double left = LeftEnd(text, x, style);
  cairo_save(cr);
  SetFace(cr, style.capHeight, style.condense);
  // The path left in cr is the result, so the callback is empty. WalkLetters begins a new path,
  // and one already in cr is lost.
  WalkLetters(cr, text, left, y, style.capHeight, false, [] {});
  cairo_restore(cr);
  return left;
}

void Lettering::Paint(cairo_t* cr, const std::string& text, double x, double y,
                      const WordStyle& style) const {
  const double left = LeftEnd(text, x, style);
  cairo_save(cr);
  SetFace(cr, style.capHeight, style.condense);
  if (style.outline > 0) {
    WalkLetters(cr, text, left, y, style.capHeight, false, [&] {
      cairo_set_line_width(cr, 2 * style.outline);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      const art::Rgb& ink = art::palette::kOutline;
      cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
      cairo_stroke_preserve(cr);
      cairo_fill(cr);
    });
  }
  const art::Look look{
      .outline = 0, .shade = style.shaded, .highlight = style.shaded, .shadeDepth = 0.1};
  WalkLetters(cr, text, left, y, style.capHeight, true, [&] {
    // Letters without ink (the blank) leave an empty path.
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    if (x1 > x0) {
      art::PaintShape(cr, style.fill, look);
    } else {
      cairo_new_path(cr);
    }
  });
  cairo_restore(cr);
}

void Lettering::Glow(cairo_t* cr, const std::string& text, double x, double y,
                     const WordStyle& style, const art::Rgb& colour, double reach,
                     double alpha) const {
  cairo_save(cr);
  AddPath(cr, text, x, y, style);
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_new_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Rings from wide to narrow, each faint: together a soft halo.
  for (int ring = kGlowRings; ring >= 1; --ring) {
    cairo_append_path(cr, path);
    cairo_set_line_width(cr, 2 * (style.outline + reach * ring / kGlowRings));
    // For alpha 0.8 each ring gets 0.176, and ten of them laid over each other come to about 0.86
    // close to the letters.
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha / kGlowRings * 2.2);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }
  cairo_path_destroy(path);
  cairo_restore(cr);
}

void Lettering::FitWidth(const std::string& text, double width, double leastCondense,
                         WordStyle* style) const {
  const double natural = Width(text, style->capHeight, 1);
  // The outline sticks out on both sides of the ink, so the width has to be more than twice the
  // outline.
  const double inkWidth = width - 2 * style->outline;
  if (natural <= inkWidth) {
    style->condense = 1;
    return;
  }
  style->condense = std::max(leastCondense, inkWidth / natural);
  const double narrowed = Width(text, style->capHeight, style->condense);
  // Width grows in step with capHeight, so one scaling is enough. With room for 10.78, a word 14
  // wide wants 0.77; held at 0.78 it is 10.92 wide, and a height of 1.5 drops to 1.48.
  if (narrowed > inkWidth) style->capHeight *= inkWidth / narrowed;
}

}  // namespace screens
