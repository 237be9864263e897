// Words in the game's own face (Comic Neue Bold) painted as cartoon shapes:
// a dark outline round the whole word, then every letter filled with its one
// shade and one highlight, like the figures.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "art_toolkit/palette.h"

namespace screens {

enum class Anchor { kLeft, kCentre, kRight };

struct WordStyle {
  double capHeight = 1;  // height of a capital, drawing units
  double condense = 1;   // letters narrowed to this share of their width
  art::Rgb fill = art::palette::kYellow;
  double outline = 0.1;  // dark edge outside the letters; 0 for none
  bool shaded = true;    // shade and highlight on every letter
  Anchor anchor = Anchor::kCentre;
};

class Lettering {
 public:
  // The face, or nullptr (with a message) when fontconfig cannot find it.
  static std::unique_ptr<Lettering> Find();

  // Width of the letters' ink from the pen to the last letter's right edge.
  double Width(const std::string& text, double capHeight, double condense = 1) const;
  // Adds the letters as paths, anchored at x with the middle of the capitals
  // at y (y-up drawing units); returns the left end of the word.
  double AddPath(cairo_t* cr, const std::string& text, double x, double y,
                 const WordStyle& style) const;
  // Paints the word: outline, fill, shade and highlight.
  void Paint(cairo_t* cr, const std::string& text, double x, double y,
             const WordStyle& style) const;
  // A soft glow round the word's letters, `reach` units wide.
  void Glow(cairo_t* cr, const std::string& text, double x, double y, const WordStyle& style,
            const art::Rgb& colour, double reach, double alpha) const;

  // The largest capital height, at most `capHeight`, whose word fits `width`
  // once narrowed to no less than `leastCondense`; sets `style->condense`.
  void FitWidth(const std::string& text, double width, double leastCondense,
                WordStyle* style) const;

 private:
  struct FaceFree {
    void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
  };
  explicit Lettering(cairo_font_face_t* face) : face_(face) {}
  void SetFace(cairo_t* cr, double capHeight, double condense) const;
  double LeftEnd(const std::string& text, double x, const WordStyle& style) const;

  std::unique_ptr<cairo_font_face_t, FaceFree> face_;
  double emPerCap_ = 1;  // font size whose capitals are one unit tall
};

}  // namespace screens
