/*
 * Draws one line of cartoon text as layers on a cairo context, each covering part of the one
 * before. The face is looked up and sized so its capitals match the requested height, then the
 * text is measured to place it around the anchor. An optional faded shadow goes down first, then
 * the dark outline, the gradient fill and a gloss clipped to the letters. Context changes sit
 * between a save and a restore, so the caller's state comes back.
 */
#include "lettering.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "level_paint.h"
#include "art_toolkit/game_face.h"

namespace level {
namespace {

constexpr const char* kFamily = art::kGameFaceFamily;
constexpr double kGlossShare = 0.38;
constexpr double kShadowAlpha = 0.45;

// Sets the face at the size whose capitals are `capHeight` tall.
void SetCapHeight(cairo_t* cr, cairo_font_face_t* face, double capHeight) {
  // Measures an H at size 1 and scales by the ratio: if it is 0.7 tall, a capHeight of 1.4 gives
  // size 2.
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, 1);
  cairo_text_extents_t h;
  cairo_text_extents(cr, "H", &h);
  cairo_set_font_size(cr, capHeight / h.height);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

}  // namespace

bool DrawWords(cairo_t* cr, const std::string& text, double x, double y, const Lettering& style) {
  const art::Face face = art::GameFace();
  if (!face) {
    std::fprintf(stderr, "make_level: the font %s is not installed\n", kFamily);
    return false;
  }
  cairo_save(cr);
  // Text runs with y down: turn the y-up drawing units over around the line.
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1, -1);
  SetCapHeight(cr, face.get(), style.capHeight);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // Runs from the pen origin to the right edge of the ink; a width of 4 puts left at -2 when
  // centred.
  const double width = extents.x_bearing + extents.width;
  const double left = style.anchor == Anchor::kLeft     ? 0
                      : style.anchor == Anchor::kCentre ? -width / 2
                                                        : -width;
  const double half = style.capHeight / 2;
  const auto textPath = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, left, half);
    cairo_text_path(cr, text.c_str());
  };
  if (style.shadow > 0) {
    // Grouping lets stroke and fill overlap at full strength and fade once, so no darker band
    // shows.
    cairo_push_group(cr);
    cairo_save(cr);
    cairo_translate(cr, style.shadow, style.shadow);
    textPath();
    cairo_set_line_width(cr, 2 * style.outline);
    SetColour(cr, art::palette::kOutline);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, kShadowAlpha);
  }
  textPath();
  // The fill hides the inner half of the stroke, leaving style.outline visible outside.
  cairo_set_line_width(cr, 2 * style.outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, art::palette::kOutline);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, -half, 0, half);
  cairo_pattern_add_color_stop_rgb(fill, 0, style.top.r, style.top.g, style.top.b);
  cairo_pattern_add_color_stop_rgb(fill, 1, style.bottom.r, style.bottom.g, style.bottom.b);
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  cairo_clip(cr);
  // The gloss ends at -half + 0.38 * capHeight, which is -0.12 for a capHeight of 1.
  cairo_rectangle(cr, left - 1, -half - 1, width + 2, 1 + style.capHeight * kGlossShare);
  SetColour(cr, art::HighlightOf(style.top), 0.45);
  cairo_fill(cr);
  cairo_restore(cr);
  return true;
}

}  // namespace level
