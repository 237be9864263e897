// The window's size from the desktop, and the pointer in game units at any
// window size.
#include <gtest/gtest.h>

#include "engine/screen_view.h"

namespace {

TEST(WindowScaleTest, TheLargestWholeMultipleThatFitsWithItsTitleBar) {
  struct Case {
    int usableWidth, usableHeight, scale;
  };
  const Case cases[] = {
      {1024, 740, 1},  {1920, 1050, 1}, {1920, 1200, 1}, {1920, 1248, 2}, {2560, 1400, 2},
      {3840, 2110, 3}, {5120, 2800, 4}, {640, 480, 1},   {0, 0, 1},       {1599, 2000, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::WindowScaleFor(c.usableWidth, c.usableHeight), c.scale)
        << c.usableWidth << "x" << c.usableHeight;
  }
}

// A place the game names in screen units (x -16..16, y 12 at the top), as
// the game turns the pointer into them.
struct Units {
  double x, y;
};
Units GameUnits(const Vector2& pointer) {
  return {32.0 * pointer.x - 16, 12 - 24.0 * pointer.y};
}

TEST(WindowScaleTest, ThePointerLandsOnTheSameGamePlaceAtEverySize) {
  struct Size {
    int width, height;
    double scale;  // pixels per pixel of the 800 x 600 picture
    int left, top;
  };
  const Size sizes[] = {
      {800, 600, 1, 0, 0},       // 1x
      {1600, 1200, 2, 0, 0},     // 2x
      {1000, 750, 1.25, 0, 0},   // a window dragged to an odd size
      {1366, 768, 1.28, 171, 0}  // letterboxed: bars left and right
  };
  // Pixels of the 800 x 600 picture and the game places under them: the
  // corners, the middle and the main menu's "PREVIOUS" at (-5, -7).
  struct Spot {
    double x, y;
    Units units;
  };
  const Spot spots[] = {
      {0, 0, {-16, 12}}, {800, 600, {16, -12}}, {400, 300, {0, 0}}, {275, 475, {-5, -7}}};
  for (const Size& size : sizes) {
    const engine::ScreenView view(size.width, size.height);
    for (const Spot& spot : spots) {
      const float x = static_cast<float>(size.left + spot.x * size.scale);
      const float y = static_cast<float>(size.top + spot.y * size.scale);
      const Units units = GameUnits(view.PointerFromPixel(x, y));
      EXPECT_NEAR(units.x, spot.units.x, 1e-4) << size.width << "x" << size.height;
      EXPECT_NEAR(units.y, spot.units.y, 1e-4) << size.width << "x" << size.height;
      // And back: the game's iMouseReset puts the system pointer there.
      float backX = 0, backY = 0;
      view.PixelFromPointer(view.PointerFromPixel(x, y), &backX, &backY);
      EXPECT_NEAR(backX, x, 1e-3);
      EXPECT_NEAR(backY, y, 1e-3);
    }
  }
}

}  // namespace
