/*
 * Draws the help pages as PNG images, one function to a page, in a fixed order. HelpPages gives
 * each function a fresh canvas wrapped in a Page, which carries the lettering, the pictures and
 * the cairo context. Each function first calls PaperAndTitle, which covers the whole page, and
 * then lays text, keys and pictures over it at hand-set coordinates. The origin is the middle of
 * the page and y grows upward. The rules and scores in the text are plain literals, so a change in
 * the game's rules has to be carried over here by hand.
 */
#include "help_pages.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "art_toolkit/canvas.h"
#include "art_toolkit/paint.h"
#include "art_toolkit/palette.h"
#include "paint_helpers.h"

namespace screens {
namespace {

using art::palette::kOutline;

// Sizes the table of drawings in HelpPages and is printed after the slash in each page number.
constexpr int kPageCount = 7;
// The page is 16 x 11.2 units; the screen shows it half size at 800 x 600,
// so body lines are kept to capitals of half a unit and more.
constexpr double kHalfWidth = 8.0, kHalfHeight = 5.6;
// The header band takes the 1.7 units from here to the page's top edge; body text and pictures
// belong below it.
constexpr double kHeaderBottom = 3.9;
constexpr double kBodyCap = 0.5;
constexpr double kLinePitch = 0.8;
constexpr double kTextRight = 7.5;
constexpr double kLeastCondense = 0.86;

const art::Rgb kPaperColour{0.93, 0.97, 1.0};
const art::Rgb kHeaderColour{0.24, 0.46, 0.90};
const art::Rgb kInkColour{0.14, 0.14, 0.34};
const art::Rgb kStrongColour{0.85, 0.16, 0.22};

// What a page draws with.
struct Page {
  // Borrowed for the length of one page's drawing; a Page owns nothing.
  const Lettering& lettering;
  const GamePictures& pictures;
  cairo_t* cr;

  void Text(const std::string& line, double x, double y, bool strong = false, double cap = kBodyCap,
            Anchor anchor = Anchor::kLeft) const {
    WordStyle style{.capHeight = cap,
                    .fill = strong ? kStrongColour : kInkColour,
                    .outline = 0,
                    .shaded = false,
                    .anchor = anchor};
    // Lines keep inside the paper: narrowed a little where they must be.
    const double room = anchor == Anchor::kLeft ? kTextRight - x : 2 * (kTextRight - std::abs(x));
    lettering.FitWidth(line, room, kLeastCondense, &style);
    // Narrowing alone passes quietly, but a lower capital height is reported, because small
    // letters are hard to read on the half-size screen. The line is painted all the same.
    if (style.capHeight < cap) {
      std::fprintf(stderr, "make_screens: help line \"%s\" shrunk to %.2f\n", line.c_str(),
                   style.capHeight);
    }
    lettering.Paint(cr, line, x, y, style);
  }
  // Lines from (x, y) downward.
  void Lines(const std::vector<std::string>& lines, double x, double y) const {
    // Here y is a copy, so a caller placing something under the block must work out its end: three
    // lines from 3.0 stand at 3.0, 2.2 and 1.4.
    for (const std::string& line : lines) {
      Text(line, x, y);
      y -= kLinePitch;
    }
  }
  // The result of Draw is dropped on purpose of carrying on: a missing picture leaves a gap, and
  // GamePictures remembers it in ok().
  void Picture(const std::string& file, int entry, double x, double y, double scale) const {
    pictures.Draw(cr, file, entry, x, y, scale);
  }
};

// Goes first on a page, since its paper would cover anything drawn earlier. The number is only
// printed, so it has to match the page's place in the HelpPages table.
void PaperAndTitle(const Page& page, int number, const std::string& title) {
  cairo_t* cr = page.cr;
  const double inset = 0.1;
  art::RoundedRect(cr, -kHalfWidth + inset, -kHalfHeight + inset, 2 * (kHalfWidth - inset),
                   2 * (kHalfHeight - inset), 0.5);
  // The outline is kept because it is needed three times, for the paper, the clip and the edge,
  // and cairo drops the current path once it is filled or clipped.
  cairo_path_t* card = cairo_copy_path(cr);
  PaintFlat(cr, kPaperColour, 0.07);
  cairo_save(cr);
  cairo_append_path(cr, card);
  // The clip cuts the header to the card's rounded corners; the band itself is a plain rectangle
  // reaching well above the page.
  cairo_clip(cr);
  cairo_rectangle(cr, -kHalfWidth, kHeaderBottom, 2 * kHalfWidth, kHalfHeight);
  Fill(cr, kHeaderColour);
  cairo_move_to(cr, -kHalfWidth, kHeaderBottom);
  cairo_line_to(cr, kHalfWidth, kHeaderBottom);
  art::Line(cr, 0.07);
  // Lifting the clip before the edge is drawn lets the line show at its full width; inside the
  // clip its outer half would be cut away.
  cairo_restore(cr);
  cairo_append_path(cr, card);
  // Drawn after the header so that the blue band does not cover the card's edge.
  art::Line(cr, 0.1);
  cairo_path_destroy(card);
  const double middle = (kHeaderBottom + kHalfHeight) / 2;
  // The title keeps clear of the page number on the right.
  WordStyle titleStyle{.capHeight = 0.75, .fill = art::palette::kYellow, .outline = 0.08};
  // A centred title of 11.6 units ends at 5.8 on the right, while the page number runs leftward
  // from 7.3.
  page.lettering.FitWidth(title, 11.6, 0.85, &titleStyle);
  page.lettering.Paint(cr, title, 0, middle, titleStyle);
  page.lettering.Paint(cr, std::to_string(number) + "/" + std::to_string(kPageCount), 7.3, middle,
                       {.capHeight = 0.45,
                        .fill = art::palette::kWhite,
                        .outline = 0.05,
                        .shaded = false,
                        .anchor = Anchor::kRight});
}

// A key of the keyboard with its label, `width` units wide round (x, y).
void KeyCap(const Page& page, const std::string& label, double x, double y, double width) {
  cairo_t* cr = page.cr;
  const double h = 0.95;
  // The grey shape sits 0.1 lower and is painted first, so a strip of it shows under the white top
  // as the key's side.
  art::RoundedRect(cr, x - width / 2, y - h / 2 - 0.1, width, h, 0.18);
  Fill(cr, art::palette::kGrey);
  art::RoundedRect(cr, x - width / 2, y - h / 2, width, h, 0.18);
  art::PaintShape(cr, art::palette::kWhite, {.outline = 0.05, .shade = false, .highlight = false});
  // Labels of four letters or more, such as Ctrl and Pause, get smaller capitals to fit their
  // keys.
  const double cap = label.size() > 3 ? 0.36 : 0.42;
  page.lettering.Paint(cr, label, x, y,
                       {.capHeight = cap, .fill = kInkColour, .outline = 0, .shaded = false});
}

// An arrow key: `angle` 0 points right, in quarter turns counterclockwise.
void ArrowKey(const Page& page, int quarterTurns, double x, double y) {
  KeyCap(page, "", x, y, 0.95);
  cairo_t* cr = page.cr;
  cairo_save(cr);
  // Moving the origin to the key's middle first makes the arrow turn in place. With y upward, 1
  // points up, 2 left and 3 down.
  cairo_translate(cr, x, y);
  cairo_rotate(cr, quarterTurns * M_PI / 2);
  cairo_move_to(cr, 0.26, 0);
  cairo_line_to(cr, -0.16, 0.24);
  cairo_line_to(cr, -0.16, -0.24);
  cairo_close_path(cr);
  Fill(cr, kInkColour);
  cairo_restore(cr);
}

// The glowing ball of a missile, drawn as the sparks make it look.
void Missile(cairo_t* cr, double x, double y) {
  art::SetRadialGradient(cr, x, y, 0.45, art::palette::kYellow, 1, art::palette::kOrange, 0);
  cairo_arc(cr, x, y, 0.45, 0, 2 * M_PI);
  cairo_fill(cr);
  const art::Rgb sparks[] = {art::palette::kLime, art::palette::kRed, art::palette::kYellow,
                             art::palette::kBlue};
  for (int k = 0; k < 4; ++k) {
    // Spaces the four sparks a quarter turn apart; the 0.4 tilts them off the axes.
    const double a = 0.4 + k * M_PI / 2;
    art::Circle(cr, x + 0.3 * std::cos(a), y + 0.3 * std::sin(a), 0.09);
    Fill(cr, sparks[k]);
  }
  // The trail's dots lie 0.55, 0.9 and 1.25 behind the middle, shrinking from 0.12 to 0.06 and
  // fading from 0.7 to 0.3.
  for (int k = 0; k < 3; ++k) {
    art::Circle(cr, x - 0.55 - 0.35 * k, y, 0.12 - 0.03 * k);
    Fill(cr, art::palette::kOrange, 0.7 - 0.2 * k);
  }
}

// Pictures of the level drawn smaller than in play: game places times `f`
// round an origin on the page.
struct MiniScene {
  const Page& page;
  double originX, originY, f;
  void Draw(const std::string& file, int entry, double x, double y, double scale) const {
    page.Picture(file, entry, originX + f * x, originY + f * y, f * scale);
  }
  // A platform with its contact box's middle at (x, y).
  void Platform(int kind, double x, double y) const {
    // Calls Draw directly because Page::Picture takes one scale for both directions, and a
    // platform is wider than it is high. At f = 0.78 it measures 1.6 * 4.5 * 0.78 = 5.6 by 3.1
    // units.
    page.pictures.Draw(page.cr, "Blocks.dat", kind, originX + f * x, originY + f * y, f * 4.5,
                       f * 2.5);
  }
};

// Where things stand on a platform whose box middle is at height 0: the
// hero's place 2.15 above it, a resting bonus 0.9 above it.
constexpr double kHeroOnPlatform = 0.5 + 1.6 + 0.05;
constexpr double kBonusOnPlatform = 0.5 + 0.4 + 0.5;

void GoalAndKeys(const Page& page) {
  PaperAndTitle(page, 1, "HOW TO PLAY");
  // With this origin and f, the hero's (-1.2, 2.15) lands at about (-5.94, -1.22) on the page, at
  // scale 2.5.
  const MiniScene scene{page, -5.0, -2.9, 0.78};
  scene.Platform(0, 0, 0);
  scene.Draw("Cosmonaut.dat", 8, -1.2, kHeroOnPlatform, 3.2);
  scene.Draw("Diamond.dat", 0, 1.4, kBonusOnPlatform, 1.6);
  page.Lines({"Collect every", "diamond before", "the time runs out!"}, -7.4, 3.0);
  // The keys, one row each.
  const double keysX = -0.6, textX = 0.9, pitch = 1.15;
  // Six rows, 1.15 apart, run from 2.7 down to -3.05. Each row draws its keys and its words at the
  // same y, so the step down comes after both.
  double y = 2.7;
  // The two arrows stand 1.1 apart and are 0.95 wide, which leaves a gap of 0.15 between them.
  ArrowKey(page, 2, keysX - 0.55, y);
  ArrowKey(page, 0, keysX + 0.55, y);
  page.Text("walk and steer", textX, y);
  y -= pitch;
  ArrowKey(page, 1, keysX, y);
  page.Text("jump", textX, y);
  y -= pitch;
  ArrowKey(page, 3, keysX, y);
  page.Text("drop faster", textX, y);
  y -= pitch;
  KeyCap(page, "Ctrl", keysX, y, 1.5);
  page.Text("fire a missile", textX, y);
  y -= pitch;
  // P ends at -1.15 and Pause starts at about -1.03; Pause in turn ends at 0.33, clear of the
  // words at 0.9.
  KeyCap(page, "P", keysX - 1.0, y, 0.9);
  KeyCap(page, "Pause", keysX + 0.25, y, 1.35);
  page.Text("pause", textX, y);
  y -= pitch;
  KeyCap(page, "Esc", keysX, y, 1.3);
  page.Text("leave the level", textX, y);
}

// Three topics stand one above the other, pictures on the left and words from -4.7. A picture is
// 1.6 times its scale across, so the diamond at -6.3 reaches to -5.1 and leaves the words free.
void DiamondsAndTime(const Page& page) {
  PaperAndTitle(page, 2, "DIAMONDS AND TIME");
  page.Picture("Diamond.dat", 0, -6.3, 2.6, 1.5);
  page.Text("50", -6.3, 0.95, true, 0.6, Anchor::kCentre);
  page.Lines({"Every diamond gives 50 points.", "Take them all to finish the level."}, -4.7, 2.9);
  page.Picture("Sandclock.dat", 6, -6.9, -0.9, 1.05);
  page.Picture("Sandclock.dat", 1, -5.7, -0.9, 1.05);
  page.Lines({"The hourglass shows the time left.", "When it runs out, you lose a life",
              "and play the level again."},
             -4.7, 0.1);
  page.Picture("Cangoroo.dat", 6, -6.3, -4.0, 1.5);
  page.Lines({"Enemies kick diamonds into hiding:", "wait, they come back up."}, -4.7, -3.5);
}

void EnemiesAndMissiles(const Page& page) {
  PaperAndTitle(page, 3, "ENEMIES AND MISSILES");
  // The four walking enemies, walking right.
  page.Picture("Cangoroo.dat", 6, -5.7, 1.9, 2.3);
  page.Picture("Mouse.dat", 4, -2.0, 1.9, 2.3);
  page.Picture("Blue.dat", 5, 1.8, 2.1, 2.3);
  page.Picture("Toothy.dat", 4, 5.5, 2.0, 1.8);
  page.Text("Their bite costs you a life.", 0, -0.35, true, kBodyCap, Anchor::kCentre);
  // The hero fires at a kangaroo, which lies knocked over.
  page.Picture("Cosmonaut.dat", 8, -6.5, -3.3, 2.2);
  // Painted after the hero, so the trail, which reaches back to -5.85, lies over the hero's
  // picture box.
  Missile(page.cr, -4.6, -3.2);
  page.Picture("Cangoroo.dat", 43, -2.9, -3.6, 2.2);
  page.Lines(
      {"Ctrl fires a missile:", "it knocks an enemy", "over for a while.", "Platforms stop it."},
      -0.9, -1.6);
}

void RavenAndBonuses(const Page& page) {
  PaperAndTitle(page, 4, "THE RAVEN'S PRESENTS");
  page.Picture("Raven.dat", 6, -6.0, 2.6, 2.0);
  // Painted after the raven, so the parcel lies on top where the two pictures meet.
  page.Picture("Banka.dat", 0, -5.6, 1.4, 1.2);
  page.Lines({"The raven drops a parcel. Where it", "lands, a bonus waits for you:"}, -3.8, 3.0);
  struct Bonus {
    const char* file;
    const char* words;
  };
  // Packs and single PNG files share one table because entry 0 finds the first picture in either
  // kind.
  const Bonus bonuses[] = {{"Banana.png", "20 points"},
                           {"Pear.png", "20 points"},
                           {"clock.png", "the time stands still a while"},
                           {"LifePlus.dat", "one more life (3 at most)"},
                           {"Snow.dat", "the enemies freeze a while"}};
  // Five rows, 1.22 apart, end at -4.13. A sixth would fall at -5.35, almost on the paper's lower
  // edge at -5.5, so one more bonus needs a smaller step.
  double y = 0.75;
  for (const Bonus& bonus : bonuses) {
    page.Picture(bonus.file, 0, -5.0, y, 1.05);
    page.Text(bonus.words, -3.8, y);
    y -= 1.22;
  }
}

void BalloonLevels(const Page& page) {
  PaperAndTitle(page, 5, "BALLOON LEVELS");
  page.Picture("Baloon.dat", 0, -6.3, 0.9, 2.3);
  page.Picture("Baloon.dat", 1, -4.6, 2.0, 1.9);
  page.Picture("Baloon.dat", 2, -5.3, -2.9, 2.1);
  // The two blocks of text start at 2.9 and -0.7. The first ends at 1.3, which leaves a clear gap
  // between catching balloons and how the level ends.
  page.Lines({"On every fifth level (5, 10, 15...)", "balloons rise from below.",
              "Catch them: 10 points each."},
             -3.4, 2.9);
  page.Lines({"The level ends when every balloon", "is caught or has floated away.",
              "There is no time limit here."},
             -3.4, -0.7);
}

void LivesAndPoints(const Page& page) {
  PaperAndTitle(page, 6, "LIVES AND POINTS");
  // The icons stand at -6.7, -5.45 and -4.2, and the last one ends at -3.44, short of the words at
  // -2.6. Their number repeats the 3 lives named in the text, so the two change together.
  for (int i = 0; i < 3; ++i) page.Picture("Interface.dat", 1, -6.7 + 1.25 * i, 2.85, 0.95);
  page.Lines({"You start with 3 lives,", "and never have more than 3."}, -2.6, 3.2);
  page.Lines({"A bite, a fall off the screen, or the time", "running out costs you a life."}, -7.4,
             1.2);
  struct Points {
    const char* file;
    const char* words;
    double scale;
  };
  // Each entry has its own scale, as the balloon is drawn larger than the others.
  const Points points[] = {{"Diamond.dat", "50", 1.1},
                           {"Banana.png", "20", 1.1},
                           {"Pear.png", "20", 1.1},
                           {"Baloon.dat", "10", 1.4}};
  // Columns start at -6.5, -2.9, 0.7 and 4.3. The last number begins at 5.25 and has 2.25 units
  // left before the right limit, so a fifth column would not fit.
  double x = -6.5;
  for (const Points& p : points) {
    page.Picture(p.file, 0, x, -1.1, p.scale);
    page.Text(p.words, x + 0.95, -1.1, true, 0.6);
    x += 3.6;
  }
  page.Lines({"A score in the top ten puts your name in", "HIGH SCORES; you can send it to the",
              "world's table too."},
             -7.4, -2.9);
}

void BossKeyAndDisplay(const Page& page) {
  PaperAndTitle(page, 7, "BOSS KEY AND DISPLAY");
  KeyCap(page, "F12", -5.6, 2.4, 1.6);
  page.Lines({"The boss key hides the game at", "once and keeps it quiet. Choose",
              "another key in OPTIONS."},
             -3.8, 2.9);
  // Alt ends at -5.9 and Enter begins at -5.25, and the plus sign stands in the gap between them.
  KeyCap(page, "Alt", -6.6, -1.6, 1.4);
  page.Text("+", -5.5, -1.6, true, 0.6, Anchor::kCentre);
  KeyCap(page, "Enter", -4.3, -1.6, 1.9);
  page.Lines(
      {"In the menus: switch between", "a window and full screen", "(or in OPTIONS: Display)."},
      -2.6, -0.8);
}

using PageDrawing = void (*)(const Page&);

}  // namespace

// Returns the PNG bytes in page order, so index 0 is page 1. A missing picture does not stop the
// work; the caller learns of it from pictures.ok().
std::vector<art::Bytes> HelpPages(const Lettering& lettering, const GamePictures& pictures) {
  // A new page needs kPageCount raised, an entry here and its own number in PaperAndTitle. Too
  // many entries will not compile, but too few leave a null pointer that the loop would call.
  const PageDrawing drawings[kPageCount] = {GoalAndKeys,      DiamondsAndTime, EnemiesAndMissiles,
                                            RavenAndBonuses,  BalloonLevels,   LivesAndPoints,
                                            BossKeyAndDisplay};
  std::vector<art::Bytes> pages;
  for (const PageDrawing& draw : drawings) {
    // A fresh canvas for each page keeps any drawing state from passing to the next. The size is
    // in sprite scale, 1.6 units to one: 10 by 7 gives the 16 by 11.2 units of the page.
    art::Canvas canvas = art::Canvas::ForSprite(10, 7);
    // The Page is a temporary that borrows the canvas's context, so a drawing must not keep it
    // after returning.
    draw(Page{lettering, pictures, canvas.cr()});
    pages.push_back(canvas.Png());
  }
  return pages;
}

}  // namespace screens
