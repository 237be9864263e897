/*
 * Holds what the critters share: placing and tilting a figure, dizzy marks, the sheet and the
 * falling poses. A critter passes its poses and a drawing function to CritterShot, groups the
 * resulting shots in CritterFrames and hands them to CritterSheet. StunPoses supplies the poses
 * for the fall.
 */
#include "critter.h"

#include <cmath>

#include "art_toolkit/palette.h"

namespace characters {

Shot CritterShot(const CritterBody& body, double shownScale, const CritterPose& pose,
                 const CritterDrawing& draw) {
  // body, pose and draw are copied into the shot, so it can be drawn after the caller's own are
  // gone. Matrix steps act on the figure from last to first: squash and lean about the feet, then
  // lift, fall and placement.
  return {shownScale, [body, pose, draw](cairo_t* cr) {
            cairo_translate(cr, 0, -body.feetBelowPlace);
            // Knocked over: turned backward about the middle and lowered so
            // the back lies on the ground.
            const double middle = body.height / 2;
            cairo_translate(cr, 0, -pose.knock * (middle - body.depth / 2));
            TurnAbout(cr, {0, middle}, -90 * pose.knock);
            cairo_translate(cr, 0, pose.lift);
            TurnAbout(cr, {0, 0}, pose.lean);
            // Flattening widens by half as much: a squash of 0.8 gives a width of 1.1.
            cairo_scale(cr, 1 + (1 - pose.squash) * 0.5, pose.squash);
            draw(cr, pose);
          }};
}

void PaintDizzyStars(cairo_t* cr, Point centre, double radius) {
  for (int i = 0; i < 3; ++i) {
    const double a = Radians(100 + 120 * i);
    const double x = centre.x + std::cos(a) * radius, y = centre.y + std::sin(a) * radius * 0.35;
    cairo_new_sub_path(cr);
    for (int k = 0; k < 10; ++k) {
      const double r = (k % 2 == 0) ? 0.16 : 0.07;
      const double t = Radians(90 + 36 * k);
      cairo_line_to(cr, x + std::cos(t) * r, y + std::sin(t) * r);
    }
    cairo_close_path(cr);
  }
  art::PaintShape(cr, art::palette::kYellow,
                  {.outline = 0.035, .shade = false, .highlight = false});
}

void PaintCrossEye(cairo_t* cr, Point c, double size) {
  cairo_move_to(cr, c.x - size, c.y - size);
  cairo_line_to(cr, c.x + size, c.y + size);
  cairo_move_to(cr, c.x - size, c.y + size);
  cairo_line_to(cr, c.x + size, c.y - size);
  art::Line(cr, size * 0.6);
}

FigureSheet CritterSheet(const CritterBody& body, const CritterFrames& frames) {
  // The box's lower edge comes out at -feetBelowPlace, level with the feet.
  FigureSheet sheet(
      {.centreX = 0, .centreY = -(body.feetBelowPlace - 0.6), .halfWidth = 0.8, .halfHeight = 0.6});
  sheet.AddBothDirections("walk", frames.walk);
  sheet.AddBothDirections("jump", frames.jump);
  sheet.AddBothDirections("bite", frames.bite);
  sheet.AddBothDirections("stun", frames.stun);
  return sheet;
}

std::vector<CritterPose> StunPoses(int count) {
  std::vector<CritterPose> poses;
  for (int i = 0; i < count; ++i) {
    // A single pose goes straight to the end state, which avoids 0 divided by 0. With five, knock
    // becomes 0, 0.0625, 0.25, 0.5625 and 1.
    const double t = count > 1 ? static_cast<double>(i) / (count - 1) : 1;
    CritterPose p;
    // A jolt first, then the fall speeds up like a toppling tree.
    p.knock = t * t;
    p.squash = i == 0 ? 0.9 : 1;
    p.jaw = 0.5;
    p.stride = 0;
    p.tuck = t * 0.6;
    p.stars = i == count - 1;
    p.blink = t > 0.5 ? 1 : 0;
    poses.push_back(p);
  }
  return poses;
}

}  // namespace characters
