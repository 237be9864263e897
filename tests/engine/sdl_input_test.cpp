// The keyboard table and the pointer inside the letterboxed sprite area.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/keys.h"
#include "engine/screen_view.h"
#include "engine/sdl_keys.h"

namespace {

// SDL scancodes are USB usage numbers; these few are written out here so the
// test does not lean on SDL's own header.
constexpr int kSdlA = 4, kSdlZ = 29, kSdl1 = 30, kSdl0 = 39, kSdlReturn = 40, kSdlEscape = 41,
              kSdlBackspace = 42, kSdlSpace = 44, kSdlF1 = 58, kSdlF12 = 69, kSdlPause = 72,
              kSdlRight = 79, kSdlLeft = 80, kSdlDown = 81, kSdlUp = 82, kSdlKeypadEnter = 88,
              kSdlLCtrl = 224, kSdlLShift = 225, kSdlLAlt = 226, kSdlRCtrl = 228, kSdlRShift = 229,
              kSdlRAlt = 230;

// Several scancodes may share one game code: Return and the keypad's Enter both give kEnter, while
// the left and right Ctrl, Shift and Alt keep a code each.
TEST(SdlKeysTest, TheGamesKeysArriveWithTheirScanCodes) {
  const std::map<int, int> expected = {
      {kSdlEscape, keys::kEscape},
      {kSdlBackspace, keys::kBackspace},
      {kSdlReturn, keys::kEnter},
      {kSdlKeypadEnter, keys::kEnter},
      {kSdlSpace, keys::kSpace},
      {kSdlLCtrl, keys::kLeftCtrl},
      {kSdlRCtrl, keys::kRightCtrl},
      {kSdlLShift, keys::kLeftShift},
      {kSdlRShift, keys::kRightShift},
      {kSdlLAlt, keys::kLeftAlt},
      {kSdlRAlt, keys::kRightAlt},
      {kSdlF1, 59},
      {kSdlF12, keys::kF12},
      {kSdlPause, keys::kPause},
      {kSdlUp, keys::kUp},
      {kSdlDown, keys::kDown},
      {kSdlLeft, keys::kLeft},
      {kSdlRight, keys::kRight},
      {kSdl1, 2},
      {kSdl0, 11},
      {kSdlA + ('P' - 'A'), keys::kP},
  };
  for (const auto& [scancode, code] : expected) {
    EXPECT_EQ(engine::GameKeyFromScancode(scancode), code) << "scancode " << scancode;
  }
}

// The scancodes from kSdlA to kSdlZ are 26 in a row, and the three rows hold 10 + 9 + 7 = 26
// codes. Equal sets therefore mean that no letter is lost, doubled or sent outside the rows.
TEST(SdlKeysTest, TheTwentySixLettersFillTheThreeLetterRowsOfTheTyping) {
  // The typing takes codes 16..25, 30..38 and 44..50 as its letters.
  std::set<int> letterCodes;
  for (int scancode = kSdlA; scancode <= kSdlZ; ++scancode) {
    // A set drops duplicates, so two letters with one code would leave 25 entries and fail the
    // comparison below.
    letterCodes.insert(engine::GameKeyFromScancode(scancode));
  }
  std::set<int> rows;
  for (int code = 16; code <= 25; ++code) rows.insert(code);
  for (int code = 30; code <= 38; ++code) rows.insert(code);
  for (int code = 44; code <= 50; ++code) rows.insert(code);
  EXPECT_EQ(letterCodes, rows);
  // The sets cannot tell swapped letters apart, so two are pinned by hand: Q is scancode 4 + 16 =
  // 20 and gives 16, the first code of its row; M is 4 + 12 = 16 and gives 50, the last of its
  // row.
  EXPECT_EQ(engine::GameKeyFromScancode(kSdlA + ('Q' - 'A')), 16);
  EXPECT_EQ(engine::GameKeyFromScancode(kSdlA + ('M' - 'A')), 50);
}

TEST(SdlKeysTest, EveryCodeIsOneTheGameCanAskForAndUnknownKeysGiveNone) {
  // Starts below zero and runs past SDL's 512 scancodes, so the lookup has to check both ends of
  // its range.
  for (int scancode = -1; scancode < 600; ++scancode) {
    const int code = engine::GameKeyFromScancode(scancode);
    EXPECT_TRUE(code == 0 || (code >= 1 && code < keys::kCount)) << scancode;
  }
  EXPECT_EQ(engine::GameKeyFromScancode(0), 0);
  EXPECT_EQ(engine::GameKeyFromScancode(100000), 0);
}

TEST(ScreenViewTest, TheSpriteAreaIsTheLargestCentredFourByThree) {
  struct Case {
    int width, height, left, top, areaWidth, areaHeight;
  };
  // At 1920x1080 the height limits: 1080 * 4 / 3 = 1440, and the spare 480 pixels split into 240 a
  // side. At 1280x1024 the width limits: 960 high, 32 above and below. At 801 the odd pixel leaves
  // left at 0.
  for (const Case& c : {Case{800, 600, 0, 0, 800, 600}, Case{1920, 1080, 240, 0, 1440, 1080},
                        Case{1280, 1024, 0, 32, 1280, 960}, Case{801, 600, 0, 0, 800, 600}}) {
    const engine::ScreenView view(c.width, c.height);
    EXPECT_EQ(view.left(), c.left) << c.width << "x" << c.height;
    EXPECT_EQ(view.top(), c.top) << c.width << "x" << c.height;
    EXPECT_EQ(view.width(), c.areaWidth) << c.width << "x" << c.height;
    EXPECT_EQ(view.height(), c.areaHeight) << c.width << "x" << c.height;
  }
}

TEST(ScreenViewTest, ThePointerRunsZeroToOneAcrossTheAreaAndStopsAtItsEdges) {
  const engine::ScreenView view(1920, 1080);  // area from x = 240 to 1680
  EXPECT_FLOAT_EQ(view.PointerFromPixel(240, 0).x, 0);
  EXPECT_FLOAT_EQ(view.PointerFromPixel(960, 540).x, 0.5f);
  EXPECT_FLOAT_EQ(view.PointerFromPixel(960, 540).y, 0.5f);
  EXPECT_FLOAT_EQ(view.PointerFromPixel(1680, 1080).y, 1);
  // (100 - 240) / 1440 is negative and (1900 - 240) / 1440 is about 1.15; both are held to the
  // range 0..1.
  EXPECT_FLOAT_EQ(view.PointerFromPixel(100, 540).x, 0);   // over the left bar
  EXPECT_FLOAT_EQ(view.PointerFromPixel(1900, 540).x, 1);  // over the right bar
  float x = 0, y = 0;
  // The way back from pointer to pixel: 240 + 0.25 * 1440 = 600 and 0.75 * 1080 = 810.
  view.PixelFromPointer({0.25f, 0.75f}, &x, &y);
  EXPECT_FLOAT_EQ(x, 240 + 360);
  EXPECT_FLOAT_EQ(y, 810);
  // Screen units: x -16..16 left to right, y 12 at the top.
  EXPECT_FLOAT_EQ(view.PixelX(-16), 240);
  // 32 units over 1440 pixels and 24 over 1080 both make 45 pixels a unit; y is turned over, since
  // pixels count downwards.
  EXPECT_FLOAT_EQ(view.PixelX(16), 1680);
  EXPECT_FLOAT_EQ(view.PixelY(12), 0);
  EXPECT_FLOAT_EQ(view.PixelY(-12), 1080);
}

}  // namespace
