// The signs shown over a level: LEVEL COMPLETE! and PAUSE on full-screen
// pictures that are clear but for a board in the middle, and the GAME OVER
// board. The boards share the top panel's deep blue and light trim.
#include <cairo.h>

#include <cmath>

#include "lettering.h"
#include "level_paint.h"
#include "pictures.h"

namespace level {
namespace {

using art::Mix;
using art::Rgb;
namespace palette = art::palette;

// Full-screen pictures: 32 by 24 units, at 1200 by 900 pixels.
constexpr double kPanelScaleX = 20, kPanelScaleY = 15;
constexpr double kPanelPixelsPerUnit = 1200 / (kPanelScaleX * art::kUnitsPerScale);
// The game-over picture: 24 units square, at 1000 pixels.
constexpr double kGameOverScale = 15;
constexpr double kGameOverPixelsPerUnit = 1000 / (kGameOverScale * art::kUnitsPerScale);

const Rgb kBoard = Mix(palette::kNavy, palette::kPurple, 0.3);
const Rgb kTrim = Mix(palette::kSilver, palette::kSky, 0.3);

// A rounded board centred on (0, 0) with a light trim inside its outline,
// over a soft shadow that lifts it from the busy level behind.
void Board(cairo_t* cr, double halfWidth, double halfHeight) {
  for (int i = 4; i >= 1; --i) {
    const double grow = 0.18 * i;
    art::RoundedRect(cr, -halfWidth - grow + 0.25, -halfHeight - grow - 0.35,
                     2 * (halfWidth + grow), 2 * (halfHeight + grow), 1.0 + grow);
    Fill(cr, palette::kOutline, 0.1);
  }
  art::RoundedRect(cr, -halfWidth, -halfHeight, 2 * halfWidth, 2 * halfHeight, 1.0);
  art::PaintShape(cr, kBoard, {.outline = 0.14, .highlight = false, .shadeDepth = 0.06});
  art::RoundedRect(cr, -halfWidth + 0.35, -halfHeight + 0.35, 2 * halfWidth - 0.7,
                   2 * halfHeight - 0.7, 0.7);
  art::Line(cr, 0.14, kTrim);
}

const Lettering kGold{.capHeight = 2.2,
                      .top = Mix(palette::kYellow, palette::kCream, 0.45),
                      .bottom = palette::kOrange,
                      .outline = 0.18,
                      .shadow = 0.16};

bool LevelComplete(art::Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  Board(cr, 13.0, 2.9);
  for (const auto& [x, y, r] : {std::tuple{-12.8, 2.7, 0.9}, std::tuple{12.6, -2.8, 0.75},
                                std::tuple{11.4, 3.2, 0.5}, std::tuple{-11.6, -3.1, 0.5}}) {
    Sparkle(cr, x, y, r);
  }
  Lettering gold = kGold;
  gold.capHeight = 2.0;
  return DrawWords(cr, "LEVEL COMPLETE!", 0, 0.05, gold);
}

bool Pause(art::Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  Board(cr, 6.4, 2.6);
  Lettering white = kGold;
  white.top = palette::kWhite;
  white.bottom = Mix(palette::kSky, palette::kWhite, 0.3);
  white.capHeight = 2.4;
  return DrawWords(cr, "PAUSE", 0, 0.05, white);
}

bool GameOver(art::Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  Board(cr, 9.0, 5.6);
  Lettering red = kGold;
  red.top = Mix(palette::kOrange, palette::kYellow, 0.35);
  red.bottom = palette::kRed;
  red.capHeight = 3.4;
  red.outline = 0.22;
  red.shadow = 0.2;
  return DrawWords(cr, "GAME", 0, 2.3, red) && DrawWords(cr, "OVER", 0, -2.3, red);
}

Artwork Sign(const char* file, art::Canvas canvas, bool drawn) {
  if (!drawn) return {file, {}, {}};
  return {file, {canvas.Png()}, LargeSheet(1200)};
}

}  // namespace

std::vector<Artwork> Signs() {
  art::Canvas complete = SpriteCanvas(kPanelScaleX, kPanelScaleY, kPanelPixelsPerUnit);
  art::Canvas pause = SpriteCanvas(kPanelScaleX, kPanelScaleY, kPanelPixelsPerUnit);
  art::Canvas over = SpriteCanvas(kGameOverScale, kGameOverScale, kGameOverPixelsPerUnit);
  const bool completeDrawn = LevelComplete(complete);
  const bool pauseDrawn = Pause(pause);
  const bool overDrawn = GameOver(over);
  return {Sign("LevelComplete.png", std::move(complete), completeDrawn),
          Sign("Pause.png", std::move(pause), pauseDrawn),
          Sign("gameover.png", std::move(over), overDrawn)};
}

}  // namespace level
