// The top panel of a level: a deep blue bar across the top of the screen
// whose lower part shows below the edge. The game prints the level number
// at x -8 and the score at x 3 (size 0.8, yellow, centred on y 10.9); the
// panel gives each a dark slot with its word on the left, and a tray on the
// right for the three life helmets and the hourglass.
#include <cairo.h>

#include "lettering.h"
#include "level_paint.h"
#include "pictures.h"

namespace level {
namespace {

using art::Mix;
using art::Rgb;
namespace palette = art::palette;

constexpr double kScaleX = 20, kScaleY = 2.5;
constexpr double kPanelY = 11.8;  // where the game places the panel
constexpr double kHalfWidth = 16, kHalfHeight = 2;
// The screen's top edge: above it nothing is seen.
constexpr double kScreenTop = 12 - kPanelY;
constexpr double kBarBottom = 9.85 - kPanelY;
constexpr double kNumbersY = 10.9 - kPanelY;
constexpr double kLevelX = -8, kScoreX = 3;
// Room for three digits of level and six of score at size 0.8.
constexpr double kLevelSlotEnd = -4.6, kScoreSlotEnd = 8.0;
constexpr double kSlotMargin = 0.35;
constexpr double kTrayLeft = 8.15, kTrayRight = 15.25;
constexpr double kWordsCap = 0.95;
constexpr double kOutline = 0.07;

const Rgb kBar = Mix(palette::kNavy, palette::kPurple, 0.3);
const Rgb kTrim = Mix(palette::kSilver, palette::kSky, 0.3);
const Rgb kSlot = Mix(palette::kNavy, palette::kOutline, 0.65);

void Slot(cairo_t* cr, double left, double right) {
  const double bottom = kBarBottom + 0.3, top = kScreenTop - 0.22;
  art::RoundedRect(cr, left, bottom, right - left, top - bottom, 0.35);
  art::PaintShape(cr, kSlot, {.outline = 0.05, .shade = false, .highlight = false});
  // A lit lower lip, as if the slot were pressed into the bar.
  cairo_move_to(cr, left + 0.3, bottom - 0.04);
  cairo_line_to(cr, right - 0.3, bottom - 0.04);
  art::Line(cr, 0.05, art::HighlightOf(kBar));
}

bool Draw(cairo_t* cr) {
  art::RoundedRect(cr, -kHalfWidth - 1, kBarBottom, 2 * kHalfWidth + 2, kHalfHeight * 3, 0.6);
  art::PaintShape(cr, kBar, {.outline = 0, .highlight = false, .shadeDepth = 0.0});
  // The trim along the lower edge that parts the panel from any sky.
  cairo_move_to(cr, -kHalfWidth, kBarBottom + 0.12);
  cairo_line_to(cr, kHalfWidth, kBarBottom + 0.12);
  art::Line(cr, 0.16, kTrim);
  cairo_move_to(cr, -kHalfWidth, kBarBottom);
  cairo_line_to(cr, kHalfWidth, kBarBottom);
  art::Line(cr, 2 * kOutline);
  Slot(cr, kLevelX - kSlotMargin, kLevelSlotEnd);
  Slot(cr, kScoreX - kSlotMargin, kScoreSlotEnd);
  Slot(cr, kTrayLeft, kTrayRight);
  const Lettering words{.capHeight = kWordsCap,
                        .top = palette::kWhite,
                        .bottom = Mix(palette::kSky, palette::kWhite, 0.35),
                        .outline = 0.08,
                        .shadow = 0.07,
                        .anchor = Anchor::kRight};
  const double gap = kSlotMargin + 0.35;
  return DrawWords(cr, "LEVEL", kLevelX - gap, kNumbersY, words) &&
         DrawWords(cr, "SCORE", kScoreX - gap, kNumbersY, words);
}

}  // namespace

Artwork TopPanel() {
  art::Canvas canvas = art::Canvas::ForSprite(kScaleX, kScaleY);
  if (!Draw(canvas.cr())) return {"Panel.png", {}, {}};
  return {"Panel.png", {canvas.Png()}, LargeSheet(1600)};
}

}  // namespace level
