#include "panels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art_toolkit/canvas.h"
#include "art_toolkit/paint.h"
#include "art_toolkit/palette.h"
#include "paint_helpers.h"

namespace screens {
namespace {

using art::palette::kOutline;
constexpr double kPi = std::numbers::pi;

// Every panel: a blue frame round a calm cream board, so the red and violet
// texts the screens print stand out on it.
const art::Rgb kFrameColour{0.24, 0.46, 0.90};
const art::Rgb kBoardColour{1.0, 0.96, 0.87};
const art::Rgb kPadColour{0.86, 0.92, 1.0};
const art::Rgb kRibbonColour = art::palette::kRed;
constexpr double kFrameWidth = 0.6;
constexpr double kOutlineWidth = 0.1;
// The screens print at size 0.5 and 0.4: capitals 1 and 0.8 tall.
constexpr double kRowTextSize = 0.5;

struct Rect {
  double left, right, bottom, top;
  Rect Grown(double by) const { return {left - by, right + by, bottom - by, top + by}; }
  Rect Joined(const Rect& o) const {
    return {std::min(left, o.left), std::max(right, o.right), std::min(bottom, o.bottom),
            std::max(top, o.top)};
  }
};

Rect FromText(const TextBox& box) {
  return {box.left, box.right, box.bottom, box.top};
}

void RoundedPath(cairo_t* cr, const Rect& r, double radius) {
  art::RoundedRect(cr, r.left, r.bottom, r.right - r.left, r.top - r.bottom, radius);
}

// The frame with bolts in its corners and the calm board inside it.
void Board(cairo_t* cr, const Rect& outer) {
  RoundedPath(cr, outer, 1.0);
  art::PaintShape(cr, kFrameColour, {.outline = kOutlineWidth, .shadeDepth = 0.02});
  const Rect inner = outer.Grown(-kFrameWidth);
  RoundedPath(cr, inner, 0.6);
  PaintFlat(cr, kBoardColour, 0.05);
  const double bolt = kFrameWidth / 2;
  for (const double x : {outer.left + bolt, outer.right - bolt}) {
    for (const double y : {outer.bottom + bolt, outer.top - bolt}) {
      art::Circle(cr, x, y, 0.14);
      art::PaintShape(cr, art::palette::kSilver, {.outline = 0.04, .shade = false});
    }
  }
}

// A banner across the top of a panel carrying its title.
void Ribbon(cairo_t* cr, const Lettering& lettering, const std::string& title, double y,
            double width) {
  const double h = 1.7, tail = 1.3, drop = 0.45;
  const art::Rgb tailColour = art::ShadeOf(kRibbonColour);
  for (const double side : {-1.0, 1.0}) {
    const double inner = side * (width / 2 - 0.3), outer = side * (width / 2 + tail);
    cairo_move_to(cr, inner, y - h / 2 - drop);
    cairo_line_to(cr, outer, y - h / 2 - drop);
    cairo_line_to(cr, outer - side * 0.5, y - drop);
    cairo_line_to(cr, outer, y + h / 2 - drop);
    cairo_line_to(cr, inner, y + h / 2 - drop);
    cairo_close_path(cr);
    PaintFlat(cr, tailColour, 0.08);
  }
  art::RoundedRect(cr, -width / 2, y - h / 2, width, h, 0.2);
  art::PaintShape(cr, kRibbonColour, {.outline = 0.08, .shadeDepth = 0.12});
  WordStyle words{.capHeight = 1.0, .fill = art::palette::kYellow, .outline = 0.08};
  lettering.FitWidth(title, width - 0.8, 0.8, &words);
  lettering.Paint(cr, title, 0, y, words);
}

// A light pad behind buttons' texts and their mouse rectangles.
void Pad(cairo_t* cr, const Rect& area) {
  const Rect pad = area.Grown(0.25);
  RoundedPath(cr, pad, 0.5);
  PaintFlat(cr, kPadColour, 0.04);
}

// Icons for the options' rows, about one unit across round (x, y).
void Monitor(cairo_t* cr, double x, double y) {
  art::RoundedRect(cr, x - 0.2, y - 0.75, 0.4, 0.3, 0.05);
  art::RoundedRect(cr, x - 0.45, y - 0.8, 0.9, 0.15, 0.05);
  PaintFlat(cr, art::palette::kGrey, 0.05);
  art::RoundedRect(cr, x - 0.75, y - 0.5, 1.5, 1.05, 0.15);
  art::PaintShape(cr, art::palette::kCharcoal, {.outline = 0.05, .shade = false});
  art::RoundedRect(cr, x - 0.6, y - 0.37, 1.2, 0.8, 0.08);
  art::PaintShape(cr, art::palette::kSky, {.outline = 0, .shade = false});
}

void Speaker(cairo_t* cr, double x, double y) {
  cairo_move_to(cr, x - 0.7, y - 0.25);
  cairo_line_to(cr, x - 0.4, y - 0.25);
  cairo_line_to(cr, x + 0.05, y - 0.6);
  cairo_line_to(cr, x + 0.05, y + 0.6);
  cairo_line_to(cr, x - 0.4, y + 0.25);
  cairo_line_to(cr, x - 0.7, y + 0.25);
  cairo_close_path(cr);
  art::PaintShape(cr, art::palette::kOrange, {.outline = 0.05});
  for (const double r : {0.35, 0.6}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + 0.05, y, r, -0.8, 0.8);
    art::Line(cr, 0.09);
  }
}

void Notes(cairo_t* cr, double x, double y) {
  art::Ellipse(cr, x - 0.45, y - 0.45, 0.24, 0.18);
  art::Ellipse(cr, x + 0.4, y - 0.3, 0.24, 0.18);
  art::PaintShape(cr, art::palette::kPurple, {.outline = 0.05, .shade = false});
  cairo_move_to(cr, x - 0.23, y - 0.42);
  cairo_line_to(cr, x - 0.23, y + 0.55);
  cairo_line_to(cr, x + 0.62, y + 0.7);
  cairo_line_to(cr, x + 0.62, y - 0.27);
  art::Line(cr, 0.1);
  cairo_move_to(cr, x - 0.23, y + 0.35);
  cairo_line_to(cr, x + 0.62, y + 0.5);
  art::Line(cr, 0.1);
}

void Globe(cairo_t* cr, double x, double y) {
  art::Circle(cr, x, y, 0.62);
  art::PaintShape(cr, art::palette::kSky, {.outline = 0.05});
  // Two green lands and the lines of a map.
  art::SmoothLoop(cr, {x - 0.45, y + 0.2, x - 0.1, y + 0.45, x + 0.05, y + 0.1, x - 0.2, y - 0.2,
                       x - 0.45, y - 0.15});
  art::SmoothLoop(cr, {x + 0.15, y - 0.25, x + 0.5, y - 0.05, x + 0.45, y - 0.4, x + 0.2, y - 0.5});
  Fill(cr, art::palette::kGreen);
  art::Ellipse(cr, x, y, 0.25, 0.62);
  cairo_move_to(cr, x - 0.62, y);
  cairo_line_to(cr, x + 0.62, y);
  art::Line(cr, 0.035);
}

void Key(cairo_t* cr, double x, double y) {
  art::Circle(cr, x - 0.4, y, 0.32);
  art::RoundedRect(cr, x - 0.2, y - 0.08, 0.95, 0.16, 0.05);
  art::RoundedRect(cr, x + 0.45, y - 0.32, 0.12, 0.3, 0.03);
  art::RoundedRect(cr, x + 0.62, y - 0.28, 0.12, 0.26, 0.03);
  art::PaintShape(cr, art::palette::kYellow, {.outline = 0.05});
  art::Circle(cr, x - 0.45, y, 0.11);
  Fill(cr, kOutline);
}

// A little cup for the winners beside the table's title.
void Trophy(cairo_t* cr, double x, double y) {
  for (const double side : {-1.0, 1.0}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + side * 0.5, y + 0.25, 0.25, 0, 2 * kPi);
  }
  cairo_set_line_width(cr, 0.12);
  cairo_set_source_rgb(cr, kOutline.r, kOutline.g, kOutline.b);
  cairo_stroke(cr);
  for (const double side : {-1.0, 1.0}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + side * 0.5, y + 0.25, 0.25, 0, 2 * kPi);
  }
  cairo_set_line_width(cr, 0.05);
  SetColour(cr, art::palette::kYellow);
  cairo_stroke(cr);
  cairo_move_to(cr, x - 0.55, y + 0.65);
  cairo_line_to(cr, x + 0.55, y + 0.65);
  cairo_curve_to(cr, x + 0.55, y - 0.1, x + 0.2, y - 0.3, x + 0.1, y - 0.35);
  cairo_line_to(cr, x + 0.1, y - 0.55);
  cairo_line_to(cr, x + 0.35, y - 0.65);
  cairo_line_to(cr, x - 0.35, y - 0.65);
  cairo_line_to(cr, x - 0.1, y - 0.55);
  cairo_line_to(cr, x - 0.1, y - 0.35);
  cairo_curve_to(cr, x - 0.2, y - 0.3, x - 0.55, y - 0.1, x - 0.55, y + 0.65);
  cairo_close_path(cr);
  art::PaintShape(cr, art::palette::kYellow, {.outline = 0.06});
  StarPath(cr, x, y + 0.2, 0.2);
  Fill(cr, art::palette::kOrange);
}

// The whole picture of a panel shown at scale (16, 12): 25.6 x 19.2 units.
const Rect kWidePanel{-12.5, 12.5, -9.35, 8.2};
constexpr double kTitleY = 8.35;

art::Bytes OptionsPanel(const Lettering& lettering, const PrintedText& printed) {
  art::Canvas canvas = art::Canvas::ForSprite(16, 12);
  cairo_t* cr = canvas.cr();
  Board(cr, kWidePanel);
  Ribbon(cr, lettering, "OPTIONS", kTitleY, 7.5);
  // One icon left of each row's words (which start at x = -5.5).
  constexpr double kIconX = -8.0;
  Monitor(cr, kIconX, 4.5);
  Speaker(cr, kIconX, 2.5);
  Notes(cr, kIconX, 0.5);
  Globe(cr, kIconX, -1.4);
  Key(cr, kIconX, -3.2);
  // APPLY and CANCEL stand close above each other: one tray behind both.
  const Rect apply =
      FromText(printed.Box("APPLY", -4, -5.5, kRowTextSize)).Joined({-4.5, -1.5, -6, -5});
  const Rect cancel =
      FromText(printed.Box("CANCEL", -4, -7, kRowTextSize)).Joined({-4.5, -0.5, -7.5, -6.5});
  Pad(cr, apply.Joined(cancel));
  return canvas.Png();
}

art::Bytes HelpPanel(const Lettering& lettering, const GamePictures& pictures) {
  art::Canvas canvas = art::Canvas::ForSprite(16, 12);
  cairo_t* cr = canvas.cr();
  Board(cr, kWidePanel);
  Ribbon(cr, lettering, "HELP", kTitleY, 5.5);
  // A shadow where the page lies (16 x 11.2 units round (0, -1)).
  art::RoundedRect(cr, -7.8, -6.3, 16, 10.7, 0.3);
  Fill(cr, kOutline, 0.25);
  // In the margins beside the page: the hero, and the raven with a parcel.
  pictures.Draw(cr, "Cosmonaut.dat", 8, -10.1, -7.2, 3.0);
  pictures.Draw(cr, "Raven.dat", 0, 10.2, 4.2, 2.6);
  pictures.Draw(cr, "Banka.dat", 0, 10.3, 2.9, 1.2);
  return canvas.Png();
}

art::Bytes ScoresPanel(const Lettering& lettering) {
  art::Canvas canvas = art::Canvas::ForSprite(16, 12);
  cairo_t* cr = canvas.cr();
  // Shown at (16, 12) for the table and at (12, 12) for the name entry,
  // three quarters as wide: no round detail where the texts go.
  Board(cr, kWidePanel);
  Ribbon(cr, lettering, "HIGH SCORES", kTitleY, 10.0);
  Trophy(cr, -9.6, 6.6);
  Trophy(cr, 9.6, 6.6);
  return canvas.Png();
}

art::Bytes DialogPanel(const Lettering& lettering, const PrintedText& printed) {
  // Shown at scale (10, 8): 16 x 12.8 units.
  art::Canvas canvas = art::Canvas::ForSprite(10, 8);
  cairo_t* cr = canvas.cr();
  Board(cr, {-7.7, 7.7, -6.1, 4.9});
  // The answers' strip: " YES" and " NO" with their mouse rectangles.
  const Rect yes = FromText(printed.Box(" YES", -3, -2.5, kRowTextSize)).Joined({-3, 0, -3, -2});
  const Rect no = FromText(printed.Box(" NO", 1.5, -2.5, kRowTextSize)).Joined({1, 4, -3, -2});
  const Rect strip = yes.Joined(no).Grown(0.45);
  RoundedPath(cr, strip, 0.5);
  PaintFlat(cr, kPadColour, 0.04);
  // A question mark on a badge over the top edge.
  art::Circle(cr, 0, 5.0, 1.2);
  art::PaintShape(cr, art::palette::kOrange, {.outline = kOutlineWidth});
  const WordStyle mark{.capHeight = 1.4, .fill = art::palette::kWhite, .outline = 0.08};
  lettering.Paint(cr, "?", 0, 5.0, mark);
  return canvas.Png();
}

}  // namespace

std::vector<art::Bytes> PanelPictures(const Lettering& lettering, const PrintedText& printed,
                                      const GamePictures& pictures) {
  return {OptionsPanel(lettering, printed), HelpPanel(lettering, pictures), ScoresPanel(lettering),
          DialogPanel(lettering, printed)};
}

}  // namespace screens
