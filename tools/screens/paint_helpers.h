// Small painting steps the screens' pictures share, on top of the toolkit.
#pragma once

#include <cairo.h>

#include "art_toolkit/paint.h"
#include "art_toolkit/palette.h"

namespace screens {

using art::Fill;
using art::SetColour;
// A flat shape with a dark outline and neither shade nor highlight.
void PaintFlat(cairo_t* cr, const art::Rgb& colour, double outline);
// A four-pointed twinkle of `radius` round (x, y), white with a dark edge.
void Sparkle(cairo_t* cr, double x, double y, double radius);
// A five-pointed star.
void StarPath(cairo_t* cr, double x, double y, double radius);

}  // namespace screens
