/*
 * Draws a plain and a lit picture for each main menu item from one table of places.
 * MainMenuPictures walks the table and hands each place to BigItem or SmallButton, which turn its
 * mouse rectangle into picture units, clip to it and fit the words inside. The plain and lit
 * versions share the same fitting, so their letters coincide when one is laid over the other.
 */
#include "main_menu_items.h"

#include <algorithm>

#include "art_toolkit/canvas.h"
#include "art_toolkit/paint.h"
#include "art_toolkit/palette.h"
#include "paint_helpers.h"

namespace screens {
namespace {

// The big words share one height; longer words are narrowed to fit.
constexpr double kWordCapHeight = 1.5;
constexpr double kWordOutline = 0.11;
// Room left inside the mouse rectangle on each side of the words, for the glow.
constexpr double kWordSideRoom = 0.5;
constexpr double kLeastCondense = 0.78;
// Measured from the outline outwards. It has to stay below kWordSideRoom, or the clip cuts the
// glow off at the sides.
constexpr double kGlowReach = 0.32;
// The two small buttons in the lower left.
constexpr double kButtonInset = 0.06;

const art::Rgb kWordColour = art::palette::kYellow;
const art::Rgb kLitWordColour{1.0, 0.97, 0.86};
// Also the rim of a lit small button.
const art::Rgb kGlowColour{1.0, 0.45, 0.85};
const art::Rgb kButtonColour = art::palette::kTeal;
const art::Rgb kLitButtonColour = art::palette::kOrange;

// The mouse rectangle in the picture's own units (origin at its centre).
struct Box {
  double left, right, bottom, top;
  double CentreX() const { return (left + right) / 2; }
  double CentreY() const { return (bottom + top) / 2; }
  double Width() const { return right - left; }
  double Height() const { return top - bottom; }
};

// HIGH SCORES is centred at (-0.1, -1.7) with a rectangle from -6 to 6 and -3 to -0.5, which
// becomes -5.9 to 6.1 and -1.3 to 1.2. The rectangle's middle is then (0.1, -0.05), so words are
// placed by the box and not by the origin.
Box LocalBox(const MenuItemPlace& item) {
  return {item.left - item.centreX, item.right - item.centreX, item.bottom - item.centreY,
          item.top - item.centreY};
}

void ClipTo(cairo_t* cr, const Box& box) {
  cairo_rectangle(cr, box.left, box.bottom, box.Width(), box.Height());
  // Never undone: the clip holds for everything drawn on this canvas afterwards.
  cairo_clip(cr);
}

WordStyle BigWords(const Lettering& lettering, const std::string& words, const Box& box) {
  WordStyle style{.capHeight = kWordCapHeight, .fill = kWordColour, .outline = kWordOutline};
  // A rectangle 12 wide leaves 11 for the words, outline included. FitWidth may also lower the
  // capitals if narrowing is not enough.
  lettering.FitWidth(words, box.Width() - 2 * kWordSideRoom, kLeastCondense, &style);
  return style;
}

art::Bytes BigItem(const Lettering& lettering, const MenuItemPlace& item, bool lit) {
  art::Canvas canvas = art::Canvas::ForSprite(item.scaleX, item.scaleY);
  cairo_t* cr = canvas.cr();
  const Box box = LocalBox(item);
  ClipTo(cr, box);
  WordStyle style = BigWords(lettering, item.words, box);
  if (lit) {
    // The glow fills the letters' inside too, so it has to come before Paint.
    lettering.Glow(cr, item.words, box.CentreX(), box.CentreY(), style, kGlowColour, kGlowReach,
                   0.8);
    style.fill = kLitWordColour;
  }
  lettering.Paint(cr, item.words, box.CentreX(), box.CentreY(), style);
  if (lit) {
    // Taken from the fitted style, so the sparkles sit at the word's real ends, one high on the
    // left and one low on the right.
    const double half = lettering.Width(item.words, style.capHeight, style.condense) / 2;
    Sparkle(cr, box.CentreX() - half + 0.1, box.CentreY() + style.capHeight * 0.55, 0.32);
    Sparkle(cr, box.CentreX() + half - 0.05, box.CentreY() - style.capHeight * 0.45, 0.26);
  }
  return canvas.Png();
}

// A small envelope, for the mail link.
void Envelope(cairo_t* cr, double x, double y, double w) {
  const double h = w * 0.68;
  art::RoundedRect(cr, x - w / 2, y - h / 2, w, h, w * 0.08);
  art::PaintShape(cr, art::palette::kWhite, {.outline = 0.05, .highlight = false});
  cairo_move_to(cr, x - w / 2 + 0.05, y + h / 2 - 0.05);
  // The flap's point lies a little below the middle of the envelope.
  cairo_line_to(cr, x, y - h * 0.08);
  cairo_line_to(cr, x + w / 2 - 0.05, y + h / 2 - 0.05);
  art::Line(cr, 0.06);
}

// A small star, for the subscription page.
void StarBadge(cairo_t* cr, double x, double y, double r) {
  StarPath(cr, x, y, r);
  art::PaintShape(cr, art::palette::kYellow, {.outline = 0.05, .highlight = false});
}

art::Bytes SmallButton(const Lettering& lettering, const MenuItemPlace& item, bool lit, bool mail) {
  art::Canvas canvas = art::Canvas::ForSprite(item.scaleX, item.scaleY);
  cairo_t* cr = canvas.cr();
  // The two buttons' pictures overlap: everything stays inside this
  // button's own rectangle, outline included.
  const Box box = LocalBox(item);
  ClipTo(cr, box);
  const double outline = 0.06;
  // Leaves room for the outline and a small gap before the clip. The SUBSCRIBE rectangle is 1.2
  // high, so its pill is 0.96 high with a radius of 0.48.
  const double inset = kButtonInset + outline;
  const Box pill{box.left + inset, box.right - inset, box.bottom + inset, box.top - inset};
  const double radius = pill.Height() / 2;
  if (lit) {
    // Fills the whole rectangle; the pill then covers all but a narrow rim of it.
    art::RoundedRect(cr, box.left, box.bottom, box.Width(), box.Height(), box.Height() / 2);
    Fill(cr, kGlowColour, 0.55);
  }
  art::RoundedRect(cr, pill.left, pill.bottom, pill.Width(), pill.Height(), radius);
  art::PaintShape(cr, lit ? kLitButtonColour : kButtonColour,
                  {.outline = outline, .shadeDepth = 0.12});
  const double iconSize = pill.Height() * 0.62;
  const double iconX = pill.left + radius * 0.55 + iconSize / 2;
  if (mail) {
    Envelope(cr, iconX, pill.CentreY(), iconSize);
  } else {
    StarBadge(cr, iconX, pill.CentreY(), iconSize * 0.55);
  }
  const double textLeft = iconX + iconSize / 2 + 0.15;
  // The words get what is left between the icon and the round right end. For SUBSCRIBE that is
  // from -2.37 to 3.14, about 5.51 units.
  const double textRoom = pill.right - radius * 0.5 - textLeft;
  WordStyle style{.capHeight = pill.Height() * 0.5,
                  .fill = art::palette::kWhite,
                  .outline = 0.06,
                  .shaded = false};
  lettering.FitWidth(item.words, textRoom, 0.8, &style);
  lettering.Paint(cr, item.words, textLeft + textRoom / 2, pill.CentreY(), style);
  return canvas.Png();
}

}  // namespace

const std::vector<MenuItemPlace>& MainMenuPlaces() {
  // Built on the first call and kept, so the returned reference stays valid. The order matters:
  // MainMenuPictures picks the drawing style by position.
  static const std::vector<MenuItemPlace> places = {
      {"NEW GAME", -0.1, 3.5, 10, 2, -6, 6, 2, 5},
      {"OPTIONS", -0.1, 0.9, 10, 2, -4, 4, -0.5, 2},
      {"HIGH SCORES", -0.1, -1.7, 10, 2, -6, 6, -3, -0.5},
      {"HELP", -0.1, -4.4, 10, 2, -3, 3, -5.5, -3},
      {"MORE GAMES", -0.1, -7.0, 10, 2, -6, 6, -8.5, -5.5},
      {"EXIT", -0.1, -9.7, 10, 2, -3, 3, -11, -8.5},
      {"TELL A FRIEND", -12, -8.3, 6.4, 3.2, -15.5, -8.5, -9.4, -7.5},
      {"SUBSCRIBE", -12, -10.5, 6.4, 3.2, -15.5, -8.5, -11, -9.8},
  };
  return places;
}

std::vector<art::Bytes> MainMenuPictures(const Lettering& lettering) {
  std::vector<art::Bytes> pictures;
  const auto& places = MainMenuPlaces();
  for (size_t k = 0; k < places.size(); ++k) {
    // The first six places are big words and the last two small buttons, of which place 6 gets the
    // envelope. A new place put before them has to move these numbers.
    const bool button = k >= 6;
    // Plain before lit puts place k, counted from 0, at 2k and 2k + 1: TELL A FRIEND is at 12 and
    // 13.
    for (const bool lit : {false, true}) {
      pictures.push_back(button ? SmallButton(lettering, places[k], lit, k == 6)
                                : BigItem(lettering, places[k], lit));
    }
  }
  return pictures;
}

}  // namespace screens
