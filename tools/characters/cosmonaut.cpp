/*
 * Draws the hero from jointed limbs, torso and helmet, and builds the pose lists for walking,
 * jumping, picking up and dying. Each list turns CosmonautPose values into shots through Pose, and
 * CosmonautSheet adds the lists in a fixed order. When a shot is drawn, DrawCosmonaut finds the
 * hip height from the leg angles, then hangs the other parts on the hip. Turning and leaning are
 * done with cairo's matrix, so the part painters work in upright coordinates and rely on the
 * matrix and paint order set there.
 */
#include "cosmonaut.h"

#include <algorithm>
#include <cmath>

#include "art_toolkit/palette.h"
#include "rig.h"

namespace characters {
namespace {

namespace pal = art::palette;

constexpr double kScale = 3.2;
// Feet 1.6 below the sprite's place: the 1.6 by 3.2 box is centred on it.
constexpr double kGroundY = -1.6;
constexpr double kOutline = 0.045;
constexpr double kThigh = 0.40, kShin = 0.40, kLegWidth = 0.36;
constexpr double kUpperArm = 0.32, kForearm = 0.30, kArmWidth = 0.26;
constexpr double kAnkleHeight = 0.2;
constexpr double kHipHeight = kAnkleHeight + kThigh + kShin;
constexpr double kHelmetRadius = 0.74;
constexpr art::Rgb kSuit = pal::kWhite;
constexpr art::Rgb kGlass{0.62, 0.86, 1.0};

// Vertical distance from hip to ankle. The bend counts from the thigh, so the shin's own angle is
// the sum: 34 and -64 give 0.4 cos 34 + 0.4 cos -30, about 0.68.
double LegDrop(double degrees, double bend) {
  return kThigh * std::cos(Radians(degrees)) + kShin * std::cos(Radians(degrees + bend));
}

void PaintBoot(cairo_t* cr, Point ankle) {
  art::Ellipse(cr, ankle.x + 0.08, ankle.y - 0.01, 0.25, 0.15);
  art::PaintShape(cr, pal::kOrange, {.outline = kOutline, .highlight = false});
}

void PaintGlove(cairo_t* cr, Point hand) {
  art::Circle(cr, hand.x, hand.y, 0.14);
  art::PaintShape(cr, pal::kOrange, {.outline = kOutline, .highlight = false});
}

void PaintLeg(cairo_t* cr, Point hip, double degrees, double bend) {
  const Point ankle = PaintLimb(cr, hip, degrees, bend, kThigh, kShin, kLegWidth, kSuit, kOutline);
  PaintBoot(cr, ankle);
}

void PaintArm(cairo_t* cr, Point shoulder, double degrees, double bend, bool diamond) {
  const Point hand =
      PaintLimb(cr, shoulder, degrees, bend, kUpperArm, kForearm, kArmWidth, kSuit, kOutline);
  // The diamond goes on before the glove, which then covers its lower tip and seems to grip it.
  // Its points are offsets from the hand that ignore the arm's angles, so it tilts with the body
  // and not with the arm.
  if (diamond) {
    cairo_move_to(cr, hand.x, hand.y - 0.02);
    cairo_line_to(cr, hand.x - 0.2, hand.y + 0.2);
    cairo_line_to(cr, hand.x - 0.1, hand.y + 0.34);
    cairo_line_to(cr, hand.x + 0.1, hand.y + 0.34);
    cairo_line_to(cr, hand.x + 0.2, hand.y + 0.2);
    cairo_close_path(cr);
    art::PaintShape(cr, pal::kSky, {.outline = kOutline});
  }
  PaintGlove(cr, hand);
}

void PaintJetPack(cairo_t* cr, Point hip) {
  art::RoundedRect(cr, hip.x - 0.72, hip.y + 0.12, 0.42, 0.78, 0.14);
  art::PaintShape(cr, pal::kRed, {.outline = kOutline});
  art::RoundedRect(cr, hip.x - 0.66, hip.y - 0.04, 0.3, 0.2, 0.05);
  art::PaintShape(cr, pal::kGrey, {.outline = kOutline, .highlight = false});
  art::RoundedRect(cr, hip.x - 0.72, hip.y + 0.62, 0.42, 0.1, 0.03);
  art::PaintShape(cr, pal::kYellow, {.outline = 0, .shade = false, .highlight = false});
}

void PaintTorso(cairo_t* cr, Point hip) {
  art::RoundedRect(cr, hip.x - 0.42, hip.y - 0.12, 0.86, 1.0, 0.34);
  art::PaintShape(cr, kSuit, {.outline = kOutline});
  // Belt and the chest panel with its three lights.
  art::RoundedRect(cr, hip.x - 0.42, hip.y + 0.02, 0.86, 0.14, 0.05);
  art::PaintShape(cr, pal::kOrange, {.outline = kOutline * 0.7, .highlight = false});
  art::RoundedRect(cr, hip.x - 0.06, hip.y + 0.32, 0.42, 0.28, 0.07);
  art::PaintShape(cr, pal::kSilver, {.outline = kOutline * 0.7, .highlight = false});
  const art::Rgb lights[] = {pal::kRed, pal::kYellow, pal::kGreen};
  for (int i = 0; i < 3; ++i) {
    art::Circle(cr, hip.x + 0.03 + i * 0.12, hip.y + 0.46, 0.04);
    art::PaintShape(cr, lights[i], {.outline = 0, .shade = false, .highlight = false});
  }
}

void PaintEyes(cairo_t* cr, Point c, const CosmonautPose& pose) {
  const double xs[] = {c.x - 0.02, c.x + 0.27};
  for (const double x : xs) {
    if (pose.face == Face::kDazed) {
      const double r = 0.08;
      cairo_move_to(cr, x - r, c.y + 0.12 - r);
      cairo_line_to(cr, x + r, c.y + 0.12 + r);
      cairo_move_to(cr, x - r, c.y + 0.12 + r);
      cairo_line_to(cr, x + r, c.y + 0.12 - r);
      art::Line(cr, 0.05);
      continue;
    }
    const bool wide = pose.face == Face::kOh;
    const double squint = pose.face == Face::kWince ? 0.55 : pose.blink;
    art::PaintEye(cr,
                  {.x = x,
                   .y = c.y + 0.12,
                   .rx = wide ? 0.12 : 0.105,
                   .ry = wide ? 0.16 : 0.14,
                   .lookX = pose.lookX,
                   .lookY = pose.lookY,
                   .pupil = wide ? 0.45 : 0.62,
                   .lid = squint,
                   .lidColour = pal::kSkin},
                  0.035);
  }
}

void PaintMouth(cairo_t* cr, Point c, Face face) {
  const double mx = c.x + 0.14, my = c.y - 0.17;
  switch (face) {
    case Face::kSmile:
      // With y pointing up, running from -25 down to -155 degrees passes the lowest point of the
      // circle and gives a smile; cairo_arc with the same angles would go over the top.
      cairo_arc_negative(cr, mx, my + 0.08, 0.12, Radians(-25), Radians(-155));
      art::Line(cr, 0.04);
      break;
    case Face::kGrin:
      cairo_move_to(cr, mx - 0.15, my);
      cairo_curve_to(cr, mx - 0.1, my - 0.2, mx + 0.1, my - 0.2, mx + 0.15, my);
      cairo_close_path(cr);
      art::PaintShape(cr, pal::kRed, {.outline = 0.025, .shade = false, .highlight = false});
      break;
    case Face::kOh:
      art::Ellipse(cr, mx, my - 0.03, 0.07, 0.09);
      art::PaintShape(cr, pal::kRed, {.outline = 0.025, .shade = false, .highlight = false});
      break;
    case Face::kWince:
    case Face::kDazed:
      cairo_move_to(cr, mx - 0.13, my - 0.02);
      cairo_curve_to(cr, mx - 0.05, my + 0.05, mx + 0.02, my - 0.08, mx + 0.13, my);
      art::Line(cr, 0.04);
      break;
  }
}

// Layers matter here: collar, glass, face, hair and features first, then a see-through tint over
// them. neck is the collar's centre; the helmet's centre lies 0.74 - 0.06 = 0.68 above it, so the
// glass dips a little into the collar.
void PaintHead(cairo_t* cr, Point neck, const CosmonautPose& pose) {
  const Point c{neck.x + 0.04, neck.y + kHelmetRadius - 0.06};
  // Collar ring, then the glass with the face inside it.
  art::Ellipse(cr, neck.x, neck.y, 0.5, 0.14);
  art::PaintShape(cr, pal::kSilver, {.outline = kOutline, .highlight = false});
  art::Circle(cr, c.x, c.y, kHelmetRadius);
  art::PaintShape(cr, kGlass,
                  {.outline = kOutline, .shade = true, .highlight = false, .shadeDepth = 0.08});
  const Point face{c.x + 0.08, c.y - 0.04};
  art::Circle(cr, face.x, face.y, 0.5);
  art::PaintShape(cr, pal::kSkin, {.outline = 0.035, .highlight = false});
  // A ginger fringe peeking out at the top.
  cairo_move_to(cr, face.x - 0.46, face.y + 0.18);
  cairo_curve_to(cr, face.x - 0.4, face.y + 0.62, face.x + 0.4, face.y + 0.62, face.x + 0.47,
                 face.y + 0.16);
  cairo_curve_to(cr, face.x + 0.3, face.y + 0.3, face.x + 0.15, face.y + 0.24, face.x + 0.05,
                 face.y + 0.34);
  cairo_curve_to(cr, face.x - 0.1, face.y + 0.22, face.x - 0.3, face.y + 0.34, face.x - 0.46,
                 face.y + 0.18);
  cairo_close_path(cr);
  art::PaintShape(cr, pal::kOrange, {.outline = 0.035, .highlight = false});
  art::Ellipse(cr, face.x + 0.34, face.y - 0.1, 0.08, 0.05);
  art::Ellipse(cr, face.x - 0.12, face.y - 0.1, 0.08, 0.05);
  art::PaintShape(cr, pal::kPink, {.outline = 0, .shade = false, .highlight = false});
  PaintEyes(cr, face, pose);
  PaintMouth(cr, face, pose.face);
  // The glass: a tint over the face and one bright reflection.
  art::Circle(cr, c.x, c.y, kHelmetRadius);
  cairo_set_source_rgba(cr, kGlass.r, kGlass.g, kGlass.b, 0.22);
  cairo_fill(cr);
  // cairo_fill has cleared the path, so the arc starts fresh; with a point left over, cairo would
  // join it to the arc by a line. From 110 to 160 degrees it lies on the upper back side of the
  // glass.
  cairo_arc(cr, c.x, c.y, kHelmetRadius * 0.8, Radians(110), Radians(160));
  art::Line(cr, 0.09, pal::kWhite);
  art::Circle(cr, c.x - kHelmetRadius * 0.42, c.y + kHelmetRadius * 0.62, 0.05);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  art::Circle(cr, c.x, c.y, kHelmetRadius);
  art::Line(cr, kOutline * 1.4);
  // The antenna.
  const Point tip{c.x - 0.25, c.y + kHelmetRadius + 0.28};
  cairo_move_to(cr, c.x - 0.18, c.y + kHelmetRadius - 0.02);
  cairo_line_to(cr, tip.x, tip.y);
  art::Line(cr, 0.05);
  art::Circle(cr, tip.x, tip.y, 0.09);
  art::PaintShape(cr, pal::kRed, {.outline = kOutline});
}

void PaintStars(cairo_t* cr, Point centre) {
  for (int i = 0; i < 3; ++i) {
    const double a = Radians(90 + 120 * i);
    const double x = centre.x + std::cos(a) * 0.5, y = centre.y + std::sin(a) * 0.16;
    // Drops the current point, so the first line_to starts a new star instead of drawing a line
    // from the star before.
    cairo_new_sub_path(cr);
    for (int k = 0; k < 10; ++k) {
      const double r = (k % 2 == 0) ? 0.13 : 0.055;
      const double t = Radians(90 + 36 * k);
      cairo_line_to(cr, x + std::cos(t) * r, y + std::sin(t) * r);
    }
    cairo_close_path(cr);
  }
  art::PaintShape(cr, pal::kYellow, {.outline = 0.03, .shade = false, .highlight = false});
}

}  // namespace

// The ground shift on the first line is not undone here, so a caller drawing more on the same
// context needs its own save and restore.
void DrawCosmonaut(cairo_t* cr, const CosmonautPose& pose) {
  cairo_translate(cr, 0, kGroundY);
  // crouch counts for poses off the ground; a grounded pose replaces this height with one worked
  // out from its legs.
  double hipY = kHipHeight - pose.crouch;
  if (pose.grounded) {
    // The leg that reaches lower carries the figure, so its ankle rests at kAnkleHeight and the
    // other hangs above. For the first jump pose the legs reach 0.68 and 0.70, which puts the hips
    // at about 0.90.
    const double drop =
        std::max(LegDrop(pose.legFront, pose.kneeFront), LegDrop(pose.legBack, pose.kneeBack));
    hipY = kAnkleHeight + drop;
  }
  hipY += pose.bob;
  const Point hip{0, hipY};
  cairo_save(cr);
  // Written before the turn, so the drop stays straight down; after it, a figure turned by -84
  // degrees would slide almost sideways instead.
  cairo_translate(cr, 0, -pose.drop);
  TurnAbout(cr, {0, 1.5}, pose.spin);
  cairo_save(cr);
  // The lean applies to the far arm and jet pack, is taken back for the legs so the feet keep
  // their place, and is applied again for torso, head and near arm. Far parts come first so the
  // near ones cover them.
  TurnAbout(cr, hip, pose.lean);
  const Point shoulder{0.0, hip.y + 0.72};
  PaintArm(cr, {shoulder.x - 0.1, shoulder.y}, pose.armBack, pose.elbowBack, false);
  PaintJetPack(cr, hip);
  cairo_restore(cr);
  PaintLeg(cr, {hip.x - 0.1, hip.y}, pose.legBack, pose.kneeBack);
  PaintLeg(cr, {hip.x + 0.1, hip.y}, pose.legFront, pose.kneeFront);
  TurnAbout(cr, hip, pose.lean);
  PaintTorso(cr, hip);
  PaintHead(cr, {hip.x + 0.02, hip.y + 0.9}, pose);
  PaintArm(cr, {shoulder.x + 0.08, shoulder.y}, pose.armFront, pose.elbowFront, pose.holdsDiamond);
  cairo_restore(cr);
  // The stars stay upright because the turn is gone by now, so the place above the fallen head is
  // given directly and the drop subtracted by hand. Of the death poses the last three pass both
  // tests, with spins of -78, -84 and -84.
  if (pose.face == Face::kDazed && pose.spin < -70) PaintStars(cr, {-1.45, 2.35 - pose.drop});
}

namespace {

// The lambda holds its own copy of the pose, because the shot outlives the local variables in the
// functions below.
Shot Pose(const CosmonautPose& pose) {
  return {kScale, [pose](cairo_t* cr) { DrawCosmonaut(cr, pose); }};
}

// Eight steps of a walk; the first, legs passing, is also the standing pose.
std::vector<Shot> Walk() {
  std::vector<Shot> shots;
  for (int k = 0; k < 8; ++k) {
    const double t = 2 * M_PI * k / 8;
    CosmonautPose p;
    // Legs swing against each other, and each arm against the leg on its side: at k = 2 the front
    // leg is at 26 degrees and the front arm at -28, the back pair the other way round.
    p.legFront = 26 * std::sin(t);
    p.legBack = -26 * std::sin(t);
    // The leg swinging forward lifts its foot.
    p.kneeFront = -6 - 34 * std::max(0.0, std::cos(t)) * (k == 0 ? 0.3 : 1);
    p.kneeBack = -6 - 34 * std::max(0.0, -std::cos(t));
    p.armFront = -28 * std::sin(t);
    p.armBack = 28 * std::sin(t);
    p.lean = 4;
    // Highest as the legs pass, zero at full stride. Together with the grounding, the hips go from
    // about 0.94 at k = 2 to 1.04 at k = 0.
    p.bob = 0.04 * std::abs(std::cos(t));
    p.blink = 0;
    shots.push_back(Pose(p));
  }
  return shots;
}

std::vector<Shot> Jump() {
  CosmonautPose crouch1{.legFront = 34,
                        .legBack = 24,
                        .kneeFront = -64,
                        .kneeBack = -56,
                        .armFront = -30,
                        .armBack = -20,
                        .lean = 12,
                        .face = Face::kGrin};
  CosmonautPose crouch2{.legFront = 56,
                        .legBack = 46,
                        .kneeFront = -110,
                        .kneeBack = -104,
                        .armFront = -55,
                        .armBack = -45,
                        .elbowFront = 30,
                        .elbowBack = 30,
                        .lean = 22,
                        .face = Face::kGrin};
  // Off the ground, the hips stay at 1.0 - 0.1 + 0.15 = 1.05 however far the legs are drawn up;
  // grounded, the same angles would give about 0.95.
  CosmonautPose air{.legFront = 50,
                    .legBack = -10,
                    .kneeFront = -80,
                    .kneeBack = -50,
                    .armFront = 100,
                    .armBack = -50,
                    .elbowFront = 20,
                    .elbowBack = 10,
                    .crouch = 0.1,
                    .bob = 0.15,
                    .grounded = false,
                    .face = Face::kGrin,
                    .lookY = 0.3};
  CosmonautPose land1{.legFront = 50,
                      .legBack = 36,
                      .kneeFront = -100,
                      .kneeBack = -86,
                      .armFront = 80,
                      .armBack = -60,
                      .elbowFront = 10,
                      .lean = 16,
                      .face = Face::kOh,
                      .lookY = -0.3};
  CosmonautPose land2{.legFront = 24,
                      .legBack = 14,
                      .kneeFront = -46,
                      .kneeBack = -34,
                      .armFront = 40,
                      .armBack = -20,
                      .lean = 6};
  return {Pose(crouch1), Pose(crouch2), Pose(air), Pose(land1), Pose(land2)};
}

std::vector<Shot> PickUp() {
  CosmonautPose bend1{.legFront = 14,
                      .legBack = 6,
                      .kneeFront = -24,
                      .kneeBack = -16,
                      .armFront = 30,
                      .armBack = -10,
                      .lean = 22,
                      .lookY = -0.6};
  CosmonautPose bend2{.legFront = 30,
                      .legBack = 14,
                      .kneeFront = -56,
                      .kneeBack = -40,
                      .armFront = 10,
                      .armBack = -20,
                      .elbowFront = 0,
                      .lean = 40,
                      .lookY = -0.8};
  // From here on the diamond is in hand. Arm angles count from the leaning body, so 0 with a lean
  // of 48 points along the trunk, not straight down.
  CosmonautPose bend3{.legFront = 44,
                      .legBack = 24,
                      .kneeFront = -90,
                      .kneeBack = -70,
                      .armFront = 0,
                      .armBack = -30,
                      .elbowFront = -10,
                      .lean = 48,
                      .holdsDiamond = true,
                      .lookY = -0.8};
  CosmonautPose rise{.legFront = 20,
                     .legBack = 8,
                     .kneeFront = -36,
                     .kneeBack = -22,
                     .armFront = 110,
                     .armBack = -20,
                     .elbowFront = 10,
                     .lean = 16,
                     .holdsDiamond = true,
                     .face = Face::kGrin,
                     .lookY = 0.5};
  // An arm at 165 degrees on an upright body holds the diamond almost straight overhead;
  // elbowFront has to be set to 0, as its default is 20.
  CosmonautPose cheer{.legFront = 6,
                      .legBack = -4,
                      .kneeFront = -10,
                      .kneeBack = -8,
                      .armFront = 165,
                      .armBack = 20,
                      .elbowFront = 0,
                      .lean = 0,
                      .holdsDiamond = true,
                      .face = Face::kGrin,
                      .lookY = 0.6};
  return {Pose(bend1), Pose(bend2), Pose(bend3), Pose(rise), Pose(cheer)};
}

std::vector<Shot> Death() {
  CosmonautPose startle{.legFront = 12,
                        .legBack = -12,
                        .kneeFront = -10,
                        .kneeBack = -10,
                        .armFront = 95,
                        .armBack = -70,
                        .elbowFront = 40,
                        .elbowBack = -20,
                        .lean = -10,
                        .bob = 0.15,
                        .face = Face::kOh,
                        .lookX = -0.6};
  // Each later pose starts as a copy of the one before, so a value such as armBack or lean set in
  // startle carries through to the last, and a change there shows in all six.
  CosmonautPose tip1 = startle;
  tip1.spin = -24;
  tip1.bob = 0.1;
  tip1.face = Face::kWince;
  tip1.armFront = 70;
  CosmonautPose tip2 = tip1;
  tip2.spin = -52;
  tip2.drop = 0.3;
  tip2.legFront = 40;
  tip2.armFront = 100;
  CosmonautPose tip3 = tip2;
  tip3.spin = -78;
  tip3.drop = 0.7;
  tip3.face = Face::kDazed;
  tip3.legFront = 50;
  tip3.kneeFront = -30;
  CosmonautPose down = tip3;
  down.spin = -84;
  down.drop = 0.82;
  down.legFront = 36;
  down.armFront = 60;
  CosmonautPose out = down;
  out.drop = 0.86;
  out.legFront = 24;
  out.kneeFront = -10;
  return {Pose(startle), Pose(tip1), Pose(tip2), Pose(tip3), Pose(down), Pose(out)};
}

}  // namespace

FigureSheet CosmonautSheet() {
  // The box reaches from -1.6 to 1.6 in height, so its lower edge matches kGroundY. The calls
  // below fix the order of the pictures, so moving one would renumber them.
  FigureSheet sheet({.centreX = 0, .centreY = 0, .halfWidth = 0.8, .halfHeight = 1.6});
  sheet.AddBothDirections("walk", Walk());
  sheet.AddBothDirections("jump", Jump());
  sheet.AddBothDirections("pick up", PickUp());
  sheet.AddBothDirections("death", Death());
  return sheet;
}

}  // namespace characters
