// Cartoon painting on a cairo context: flat colour, one soft shade away
// from the light, one highlight toward it, a clean dark outline. The light
// always comes from the upper left of the picture, whatever the drawing
// units, so every figure and every platform is lit alike.
#pragma once

#include <cairo.h>

#include <vector>

#include "art_toolkit/palette.h"

namespace art {

struct Look {
  double outline = 0.05;     // outline width outside the shape, drawing units; 0 for none
  bool shade = true;         // the darker crescent on the lower right
  bool highlight = true;     // the light spot on the upper left
  double shadeDepth = 0.16;  // how far the shade reaches, share of the size
};

// A flat colour as the source, and a flat fill of the current path (which
// it clears).
void SetColour(cairo_t* cr, const Rgb& colour, double alpha = 1);
void Fill(cairo_t* cr, const Rgb& colour, double alpha = 1);

// Paints the current path as a cartoon shape and clears the path. Overlapping
// sub-paths (a limb made of two capsules) paint as one shape with one outline.
void PaintShape(cairo_t* cr, const Rgb& fill, const Look& look = {});
// Strokes the current path as a dark line (mouths, brows, seams) and clears it.
void Line(cairo_t* cr, double width, const Rgb& colour = palette::kOutline);

// Path helpers: each adds a closed sub-path to the current path.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Circle(cairo_t* cr, double cx, double cy, double r);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A limb: a capsule from (x0, y0) to (x1, y1) of width `thickness`.
void Capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double thickness);
// A closed smooth shape through the points (a Catmull-Rom loop).
void SmoothLoop(cairo_t* cr, const std::vector<double>& xy);

// A cartoon eye: white ball, pupil moved by `look` (-1..1 of the free
// room in each direction), a glint; `lid` 0 open .. 1 shut.
struct Eye {
  double x = 0, y = 0;  // centre
  double rx = 0.2, ry = 0.25;
  double lookX = 0, lookY = 0;
  double pupil = 0.55;  // pupil size as a share of the ball
  double lid = 0;
  Rgb lidColour = palette::kSkin;
};
void PaintEye(cairo_t* cr, const Eye& eye, double outline);

// Gradient sources (set on the context; fill or paint afterwards).
void SetLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& from,
                       const Rgb& to);
void SetRadialGradient(cairo_t* cr, double cx, double cy, double radius, const Rgb& inner,
                       double innerAlpha, const Rgb& outer, double outerAlpha);

// Mirrors the drawing units left to right about x = `axis`, so the same
// code draws the other side of a symmetric figure. Use within save/restore.
void MirrorX(cairo_t* cr, double axis = 0);

}  // namespace art
