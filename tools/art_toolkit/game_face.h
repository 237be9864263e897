// The game's lettering face, Comic Neue Bold (Debian's fonts-comic-neue),
// found through fontconfig: the font atlas and every word drawn into a
// picture use it.
#pragma once

#include <cairo.h>

#include <memory>

namespace art {

constexpr const char* kGameFaceFamily = "Comic Neue";

struct FaceFree {
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};
using Face = std::unique_ptr<cairo_font_face_t, FaceFree>;

// Null when the family is not installed (fontconfig would quietly offer
// another font instead).
Face GameFace();

}  // namespace art
