// The menus' and screens' pictures: every file with its entries at the size
// the game shows them, the main menu's words inside their mouse rectangles,
// the pointer's tip on its picture's centre, and calm board under every text
// the screens print.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "art_toolkit/pack_file.h"
#include "art_toolkit/png_bytes.h"
#include "engine/headless_backend.h"
#include "engine/world.h"

namespace {

// Follows from the 80 pixels per unit of sprite scale used in the size table, with 1.6 screen
// units to a unit of scale: 80 / 1.6 = 50. The panel test works out its own density, because one
// panel is also shown narrower than it was drawn.
constexpr double kPixelsPerUnit = 50;

// A file that can't be opened gives empty bytes and no error; callers notice it through the
// picture count.
art::Bytes ReadData(const std::string& name) {
  std::ifstream in(std::string(TOLVENYX_GAME_DIR) + "/data/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsPack(const std::string& name) {
  // The length test comes first because size() - 4 would wrap round on a shorter name and make
  // substr throw.
  return name.size() > 4 && name.substr(name.size() - 4) == ".dat";
}

// Gives an empty vector both for a missing file and for a pack that doesn't split, so tests assert
// the count before they index into the result.
std::vector<art::Bytes> Pictures(const std::string& name) {
  const art::Bytes bytes = ReadData(name);
  if (!IsPack(name)) {
    // Without this a missing PNG would count as one picture with no bytes and pass the count
    // checks.
    if (bytes.empty()) return {};
    return {bytes};
  }
  auto split = art::SplitPack(bytes);
  return split ? *split : std::vector<art::Bytes>{};
}

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

Surface Decode(const art::Bytes& png) {
  Surface s(art::DecodePng(png));
  // EXPECT rather than ASSERT, since gtest's fatal assertions need a function returning void. A
  // failed decode is recorded and the surface is still returned to the caller.
  EXPECT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS);
  return s;
}

// Straight colour and alpha of a pixel (cairo keeps premultiplied ARGB).
struct Pixel {
  // Each 0 to 255, with the colour no longer scaled by alpha.
  int r, g, b, a;
};
Pixel At(cairo_surface_t* s, int x, int y) {
  // Four bytes a pixel, read as blue, green, red, alpha, which is how cairo's native-endian ARGB
  // lies in memory on a little-endian machine. Nothing here checks the bounds, so x and y must lie
  // inside the picture.
  const unsigned char* p =
      cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + 4 * x;
  const int a = p[3];
  // A fully transparent pixel has no colour to recover, and the division below would be by zero.
  if (a == 0) return {0, 0, 0, 0};
  // Undoes the premultiplying, rounding down: a stored 64 at alpha 128 becomes 64 * 255 / 128 =
  // 127.
  return {p[2] * 255 / a, p[1] * 255 / a, p[0] * 255 / a, a};
}

struct InkBox {
  int left, right, top, bottom;  // pixel rows and columns, y down
};
// The box round every pixel more than faintly drawn.
InkBox Ink(cairo_surface_t* s) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // Starts inside out, so the first inked pixel sets all four sides. A picture without ink keeps
  // right = -1, less than left, which is how a caller can tell it is empty.
  InkBox box{w, -1, h, -1};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (At(s, x, y).a <= 16) continue;
      box = {std::min(box.left, x), std::max(box.right, x), std::min(box.top, y),
             std::max(box.bottom, y)};
    }
  }
  return box;
}

// ---- every file, every entry, at its shown size ----

struct Size {
  int w, h;
};
struct FileCase {
  const char* name;
  // In the order of the file's pictures, because sizes are compared by index.
  std::vector<Size> entries;
};

// Pictures are 80 pixels per unit of sprite scale: the full screen (20, 15),
// the corner (7.5, 3.75), the sun 6.4, the cloud (12.8, 6.4), the pointer 1,
// the menu's words (10, 2) and buttons (6.4, 3.2), the panels (16, 12), the
// dialog (10, 8) and the help pages (10, 7).
const FileCase kFiles[] = {
    {"Background.dat", {{600, 300}, {1600, 1200}}},
    {"Sun.png", {{512, 512}}},
    {"Menu_Cloud.png", {{1024, 512}}},
    {"loading.png", {{1600, 1200}}},
    {"cursor.png", {{80, 80}}},
    {"MainMenu.dat",
     {{800, 160},
      {800, 160},
      {800, 160},
      {800, 160},
      {800, 160},
      {800, 160},
      {800, 160},
      {800, 160},
      {800, 160},
      {800, 160},
      {800, 160},
      {800, 160},
      {512, 256},
      {512, 256},
      {512, 256},
      {512, 256}}},
    {"Forms.dat", {{1280, 960}, {1280, 960}, {1280, 960}, {800, 640}}},
    {"over1.png", {{800, 560}}},
    {"over2.png", {{800, 560}}},
    {"over3.png", {{800, 560}}},
    {"over4.png", {{800, 560}}},
    {"over5.png", {{800, 560}}},
    {"over6.png", {{800, 560}}},
    {"over7.png", {{800, 560}}},
};

class ScreenFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(ScreenFile, HoldsEveryPictureAtItsShownSize) {
  const FileCase& file = GetParam();
  const auto pictures = Pictures(file.name);
  // Must stop the test on a mismatch, as the loop uses the picture index on the expected sizes
  // too.
  ASSERT_EQ(pictures.size(), file.entries.size()) << file.name;
  for (size_t e = 0; e < pictures.size(); ++e) {
    const Surface s = Decode(pictures[e]);
    EXPECT_EQ(cairo_image_surface_get_width(s.get()), file.entries[e].w)
        << file.name << " entry " << e;
    EXPECT_EQ(cairo_image_surface_get_height(s.get()), file.entries[e].h)
        << file.name << " entry " << e;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ScreenFile, ::testing::ValuesIn(kFiles), [](const auto& info) {
  // Test names may hold only letters, digits and underscores, so the extension is cut off:
  // "Menu_Cloud.png" gives "Menu_Cloud".
  std::string name = info.param.name;
  return name.substr(0, name.find('.'));
});

// ---- the main menu ----

struct MenuItem {
  double centreX, centreY, scaleX, scaleY;
  // Y grows upwards here, so top is the larger number. The rectangle need not be centred on the
  // sprite: the first one runs from -6 to 6 while its sprite sits at -0.1.
  double left, right, bottom, top;  // mouse rectangle, screen units
  double leastFill;                 // share of the rectangle's width the words take
};

// The order matters: row k describes entries 2k (the item) and 2k + 1 (its highlight) of
// MainMenu.dat, so eight rows cover the sixteen pictures.
const MenuItem kMenuItems[] = {
    {-0.1, 3.5, 10, 2, -6, 6, 2, 5, 0.75},
    {-0.1, 0.9, 10, 2, -4, 4, -0.5, 2, 0.75},
    {-0.1, -1.7, 10, 2, -6, 6, -3, -0.5, 0.75},
    {-0.1, -4.4, 10, 2, -3, 3, -5.5, -3, 0.75},
    {-0.1, -7.0, 10, 2, -6, 6, -8.5, -5.5, 0.75},
    {-0.1, -9.7, 10, 2, -3, 3, -11, -8.5, 0.75},
    {-12, -8.3, 6.4, 3.2, -15.5, -8.5, -9.4, -7.5, 0.9},
    {-12, -10.5, 6.4, 3.2, -15.5, -8.5, -11, -9.8, 0.9},
};

TEST(MainMenu, ItemAndHighlightStayInsideTheMouseRectangleAndFillIt) {
  const auto pictures = Pictures("MainMenu.dat");
  ASSERT_EQ(pictures.size(), 16u);
  for (int k = 0; k < 8; ++k) {
    const MenuItem& item = kMenuItems[k];
    for (const int entry : {2 * k, 2 * k + 1}) {
      const Surface s = Decode(pictures[entry]);
      const int w = cairo_image_surface_get_width(s.get());
      const int h = cairo_image_surface_get_height(s.get());
      // 50 pixels per screen unit round the item's centre.
      const auto toX = [&](double x) { return w / 2.0 + (x - item.centreX) * kPixelsPerUnit; };
      // Flips the axis, since rows grow downwards. For the first item, 160 pixels high round 3.5,
      // the top at 5 falls on row 80 - 75 = 5 and the bottom at 2 on row 80 + 75 = 155.
      const auto toY = [&](double y) { return h / 2.0 - (y - item.centreY) * kPixelsPerUnit; };
      const InkBox ink = Ink(s.get());
      // The four bounds below would all hold for an inside-out box, so an empty picture has to be
      // caught here.
      ASSERT_GE(ink.right, ink.left) << "entry " << entry << " is empty";
      // One pixel of slack on each side allows for rounding and soft edges.
      EXPECT_GE(ink.left, toX(item.left) - 1) << "entry " << entry;
      EXPECT_LE(ink.right, toX(item.right) + 1) << "entry " << entry;
      EXPECT_GE(ink.top, toY(item.top) - 1) << "entry " << entry;
      EXPECT_LE(ink.bottom, toY(item.bottom) + 1) << "entry " << entry;
      // For the first item the rectangle is 12 units or 600 pixels wide, so the ink must span at
      // least 0.75 * 600 = 450.
      EXPECT_GE(ink.right - ink.left, item.leastFill * (toX(item.right) - toX(item.left)))
          << "entry " << entry;
    }
  }
}

TEST(MainMenu, HighlightLooksDifferentFromItsItem) {
  const auto pictures = Pictures("MainMenu.dat");
  ASSERT_EQ(pictures.size(), 16u);
  for (int k = 0; k < 8; ++k) {
    const Surface item = Decode(pictures[2 * k]);
    const Surface lit = Decode(pictures[2 * k + 1]);
    const int w = cairo_image_surface_get_width(item.get());
    const int h = cairo_image_surface_get_height(item.get());
    // Both counts use the same grid of every second row and column, so their ratio stands for the
    // whole picture. Only the plain item's solid pixels count as inked, while differences count
    // anywhere, including a glow outside the letters.
    int differing = 0, inked = 0;
    for (int y = 0; y < h; y += 2) {
      for (int x = 0; x < w; x += 2) {
        const Pixel a = At(item.get(), x, y), b = At(lit.get(), x, y);
        if (a.a > 128) ++inked;
        // Adds the three channel differences: (200, 120, 40) against (230, 160, 70) gives 30 + 40
        // + 30 = 100 and counts. Alpha isn't compared, but a clear pixel reads as black and so
        // differs from a bright one.
        differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90;
      }
    }
    EXPECT_GT(differing, inked / 4) << "item " << k + 1;
  }
}

// ---- the scenery ----

TEST(MenuScenery, PointerTipIsThePictureCentre) {
  const auto pictures = Pictures("cursor.png");
  ASSERT_EQ(pictures.size(), 1u);
  const Surface s = Decode(pictures[0]);
  const InkBox ink = Ink(s.get());
  // The sprite is centred on the pointer: the arrow starts at the centre and
  // points up and left, so nothing lies above or left of the tip.
  const int centre = cairo_image_surface_get_width(s.get()) / 2;
  // For the 80 pixel pointer the centre is 40, so the first inked column and row may lie from 36
  // to 44, and the ink must reach past 55 to the right and below.
  EXPECT_NEAR(ink.left, centre, 4);
  EXPECT_NEAR(ink.top, centre, 4);
  EXPECT_GT(ink.right, centre + 15);
  EXPECT_GT(ink.bottom, centre + 15);
}

TEST(MenuScenery, CloudStaysAboveTheFirstItemsWords) {
  const auto pictures = Pictures("Menu_Cloud.png");
  ASSERT_EQ(pictures.size(), 1u);
  const Surface s = Decode(pictures[0]);
  const int h = cairo_image_surface_get_height(s.get());
  // Shown 6.4 x 1.6 units tall round y = 9; "NEW GAME"'s rectangle ends at 5.
  const double lowestY = 9 + (h / 2.0 - Ink(s.get()).bottom) / kPixelsPerUnit;
  // The 512 pixel picture itself reaches down to 9 - 256 / 50 = 3.88, below the rectangle's top,
  // so its lower rows must stay clear. Ink ending at row 440 gives 9 - 184 / 50 = 5.32 and passes.
  EXPECT_GT(lowestY, 5.2);
}

TEST(MenuScenery, BackgroundCoversTheWholeScreen) {
  const auto pictures = Pictures("Background.dat");
  ASSERT_EQ(pictures.size(), 2u);
  const Surface s = Decode(pictures[1]);
  const int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
  for (int y = 0; y < h; y += 7) {
    // Samples every seventh pixel each way, and ASSERT ends the test at the first hole instead of
    // reporting thousands.
    for (int x = 0; x < w; x += 7) ASSERT_EQ(At(s.get(), x, y).a, 255) << x << "," << y;
  }
}

// ---- calm board under the screens' texts ----

struct PanelText {
  int entry;
  // The scale the panel is shown at, which is not fixed by the entry: entry 2 appears at both 16
  // by 12 and 12 by 12, and the same text then covers different pixels.
  float scaleX, scaleY;
  const char* text;
  float x, y, size;
};

// The screens' texts at their places (the longest values for the fields).
const PanelText kPanelTexts[] = {
    {0, 16, 12, "____________________", -5.5f, 4.5f, 0.5f},
    {0, 16, 12, "Display: ", -5.5f, 4.5f, 0.5f},
    {0, 16, 12, "Full", 4.5f, 4.5f, 0.5f},
    {0, 16, 12, "Sound: ", -5.5f, 2.5f, 0.5f},
    {0, 16, 12, "Music: ", -5.4f, 0.5f, 0.5f},
    {0, 16, 12, "Off", 4.5f, 0.5f, 0.5f},
    {0, 16, 12, "Country: WWWWWWWWWWI", -5.5f, -1.4f, 0.5f},
    {0, 16, 12, "Bosskey: ", -5.5f, -3.2f, 0.5f},
    {0, 16, 12, "F10+SHIFT+ALT+CTRL", -0.2f, -3.2f, 0.5f},
    {0, 16, 12, "APPLY", -4, -5.5f, 0.5f},
    {0, 16, 12, "CANCEL", -4, -7, 0.5f},
    {1, 16, 12, "PREVIOUS", -5, -7, 0.5f},
    {1, 16, 12, "NEXT", 0.7f, -7, 0.5f},
    {1, 16, 12, "BACK", 3.7f, -7, 0.5f},
    {2, 16, 12, "WWWWWWWWWW   999999", -5.5f, 5.38f, 0.5f},
    {2, 16, 12, "WWWWWWWWWW   999999", -5.5f, -4.7f, 0.5f},
    {2, 16, 12, "BACK", -7, -6, 0.4f},
    {2, 16, 12, "Clear High Score", -3.5f, -7, 0.4f},
    {2, 16, 12, "View World's High Score", -2.5f, -6, 0.4f},
    {2, 12, 12, "Your score is 9999999", -4, 4, 0.4f},
    {2, 12, 12, "Please enter your name:", -5.5f, 1.5f, 0.4f},
    {2, 12, 12, "_________________", -5.7f, 0.5f, 0.6f},
    {2, 12, 12, "Your country:", -3, -1.5f, 0.4f},
    {2, 12, 12, "_________________", -5.7f, -2.5f, 0.6f},
    {2, 12, 12, "OK", -3.5f, -5.5f, 0.4f},
    {2, 12, 12, "CANCEL", 1, -5.5f, 0.4f},
    {3, 10, 8, "Exit The Game?", -3.5f, 1, 0.5f},
    {3, 10, 8, "Send The Result", -3.5f, 2, 0.4f},
    {3, 10, 8, "Highscores page?", -3.5f, 0, 0.4f},
    {3, 10, 8, "Scores Table?", -3.5f, 0, 0.5f},
    {3, 10, 8, "Can't connect", -2.9f, 1, 0.4f},
    {3, 10, 8, "to server! Repeat?", -4.2f, 0, 0.4f},
    {3, 10, 8, " YES", -3, -2.5f, 0.5f},
    {3, 10, 8, " NO", 1.5f, -2.5f, 0.5f},
};

class PanelUnderText : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the body can use the font and index
  // the four panels without checking again.
  void SetUp() override {
    font_ = world_.FontCreate(std::string(TOLVENYX_GAME_DIR) + "/data/_font/BubbleGum.wid");
    ASSERT_NE(font_, 0);
    pictures_ = Pictures("Forms.dat");
    ASSERT_EQ(pictures_.size(), 4u);
  }

  engine::HeadlessBackend backend_;
  // Declared after backend_ because it is built from it; members are built in this order and
  // destroyed in reverse.
  engine::World world_{backend_};
  iHandle font_ = 0;
  std::vector<art::Bytes> pictures_;
};

TEST_F(PanelUnderText, EveryPrintedTextLiesOnOpaqueEvenBoard) {
  for (const PanelText& t : kPanelTexts) {
    engine::PrintState print;
    print.text = t.text;
    print.place = {t.x, t.y};
    print.size = {t.size, t.size};
    print.spacing = 0.1f;
    print.font = font_;
    const Surface s = Decode(pictures_[t.entry]);
    const int w = cairo_image_surface_get_width(s.get());
    const int h = cairo_image_surface_get_height(s.get());
    // Separate densities for the two axes, as a panel can be squeezed. Entry 2 is 1280 by 960: at
    // scale 16 by 12 both are 50, but at 12 by 12 a unit is 1280 / 19.2 = 66.7 pixels across and
    // still 50 down.
    const double pxPerX = w / (1.6 * t.scaleX), pxPerY = h / (1.6 * t.scaleY);
    // Seeded the wrong way round so the first pixel replaces both. The range gathers over the
    // whole text, so a slow shade from the first glyph to the last counts as unevenness too.
    Pixel lowest{255, 255, 255, 255}, highest{0, 0, 0, 0};
    int transparent = 0;
    for (const engine::GlyphQuad& q : world_.LayoutPrint(print)) {
      // Walks the glyph's full rectangle, both edges included, not just its strokes. Quads are
      // measured from the panel's centre with y up, so the top edge gives the smaller row.
      for (int y = static_cast<int>(h / 2.0 - q.top * pxPerY);
           y <= static_cast<int>(h / 2.0 - q.bottom * pxPerY); ++y) {
        for (int x = static_cast<int>(w / 2.0 + q.left * pxPerX);
             x <= static_cast<int>(w / 2.0 + q.right * pxPerX); ++x) {
          // Must come before the pixel is read, since At would otherwise reach outside the image
          // data.
          ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << t.text << " leaves the picture";
          const Pixel p = At(s.get(), x, y);
          transparent += p.a < 255;
          lowest = {std::min(lowest.r, p.r), std::min(lowest.g, p.g), std::min(lowest.b, p.b), 255};
          highest = {std::max(highest.r, p.r), std::max(highest.g, p.g), std::max(highest.b, p.b),
                     0};
        }
      }
    }
    EXPECT_EQ(transparent, 0) << "\"" << t.text << "\" on entry " << t.entry;
    // The spreads of red, green and blue are added: 10 + 8 + 12 = 30 just passes.
    EXPECT_LE(highest.r - lowest.r + highest.g - lowest.g + highest.b - lowest.b, 30)
        << "\"" << t.text << "\" on entry " << t.entry << " at scale " << t.scaleX;
  }
}

}  // namespace
