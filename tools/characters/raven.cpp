/*
 * Draws a raven in flight from three pose values and builds the sheet of its wing beat for both
 * directions. RavenSheet fixes the six poses and stores each in a drawing that runs when the sheet
 * renders it. DrawRaven shifts the whole bird by the bob first, then paints from the far wing
 * through tail, feet, body and head to the near wing.
 */
#include "raven.h"

#include <cmath>

#include "art_toolkit/palette.h"
#include "rig.h"

namespace characters {
namespace {

namespace pal = art::palette;

constexpr double kOutline = 0.05;
constexpr double kScale = 3.2;
constexpr art::Rgb kFeather{0.22, 0.22, 0.34};
constexpr art::Rgb kBeak{1.0, 0.66, 0.12};

// A wing from the shoulder, fanned into three feather tips.
void PaintWing(cairo_t* cr, Point shoulder, double degrees, const art::Rgb& colour) {
  // The feather shape is drawn around the origin, so moving the origin to the shoulder makes the
  // wing turn about its root.
  cairo_save(cr);
  cairo_translate(cr, shoulder.x, shoulder.y);
  cairo_rotate(cr, Radians(degrees));
  art::SmoothLoop(cr, {0.25, 0.12, -0.05, 0.6, -0.3, 1.3, -0.1, 1.2, -0.02, 1.45, 0.15, 1.25, 0.25,
                       1.4, 0.35, 1.1, 0.45, 0.12});
  art::PaintShape(cr, colour, {.outline = kOutline});
  cairo_restore(cr);
}

}  // namespace

void DrawRaven(cairo_t* cr, const RavenPose& pose) {
  // This shift is not undone here; the caller restores the context.
  cairo_translate(cr, 0, pose.bob);
  const Point shoulder{-0.05, 0.2};
  // The wing angle measures from flat (0) toward up; the wing shape points up.
  const double tilt = 90 - pose.wing;
  // A wing angle of 70 gives a tilt of 20, a turn of 20 degrees clockwise from upright. The far
  // wing turns 12 degrees less and is darker, so it shows beside the near one.
  PaintWing(cr, {shoulder.x + 0.15, shoulder.y + 0.05}, -tilt + 12, art::ShadeOf(kFeather));
  // Tail feathers.
  cairo_save(cr);
  // A positive tail angle lowers the feather tips, since they lie behind the pivot.
  TurnAbout(cr, {-0.6, 0}, -pose.tail);
  art::SmoothLoop(cr,
                  {-0.5, 0.15, -1.35, 0.25, -1.5, 0.05, -1.35, -0.15, -1.45, -0.32, -0.5, -0.15});
  art::PaintShape(cr, kFeather, {.outline = kOutline, .highlight = false});
  cairo_restore(cr);
  // Dangling feet that hold the parcel's string.
  for (const double x : {-0.25, -0.05}) {
    cairo_move_to(cr, x, -0.3);
    cairo_line_to(cr, x - 0.08, -0.62);
    art::Line(cr, 0.12);
    cairo_move_to(cr, x, -0.3);
    cairo_line_to(cr, x - 0.08, -0.62);
    art::Line(cr, 0.05, kBeak);
  }
  // The body covers the roots of the tail and the tops of the feet, so it must follow them.
  art::Ellipse(cr, -0.05, 0, 0.72, 0.42);
  art::PaintShape(cr, kFeather, {.outline = kOutline});
  // Head and beak.
  cairo_move_to(cr, 0.8, 0.45);
  cairo_line_to(cr, 1.45, 0.22);
  cairo_line_to(cr, 0.82, 0.12);
  cairo_close_path(cr);
  art::PaintShape(cr, kBeak, {.outline = kOutline, .highlight = false});
  cairo_move_to(cr, 0.85, 0.28);
  cairo_line_to(cr, 1.25, 0.24);
  art::Line(cr, 0.03);
  // Painted over the base of the beak, which starts inside this circle.
  art::Circle(cr, 0.6, 0.35, 0.36);
  art::PaintShape(cr, kFeather, {.outline = kOutline});
  art::PaintEye(cr,
                {.x = 0.72,
                 .y = 0.42,
                 .rx = 0.12,
                 .ry = 0.14,
                 .lookX = 0.7,
                 .lookY = -0.2,
                 .pupil = 0.6,
                 .lid = 0.3,
                 .lidColour = kFeather},
                0.035);
  cairo_move_to(cr, 0.58, 0.6);
  cairo_line_to(cr, 0.84, 0.55);
  art::Line(cr, 0.05);
  PaintWing(cr, shoulder, -tilt, kFeather);
}

FigureSheet RavenSheet() {
  // One beat: up, sweeping down, down, and back up.
  const double wings[] = {70, 35, -5, -40, -15, 35};
  std::vector<Shot> shots;
  for (int k = 0; k < 6; ++k) {
    // Tail and bob move in opposite senses: at k = 1 the tail is at about 5.2 degrees and the body
    // 0.05 lower.
    const RavenPose pose{.wing = wings[k],
                         .tail = 6 * std::sin(2 * M_PI * k / 6),
                         .bob = -0.06 * std::sin(2 * M_PI * k / 6)};
    shots.push_back({kScale, [pose](cairo_t* cr) { DrawRaven(cr, pose); }});
  }
  FigureSheet sheet({});
  sheet.AddBothDirections("fly", shots);
  return sheet;
}

}  // namespace characters
