/*
 * Checks two rectangle helpers on plain numbers, with no engine or fixture: a table drives the
 * touch test in both argument orders, and one worked call pins down how a box is built from a
 * centre, half sizes and a shift.
 */
#include "level/rects.h"

#include <gtest/gtest.h>

namespace {

struct TouchCase {
  const char* what;
  Rect a;
  Rect b;
  // True even when only an edge or corner is shared, but false for boxes that cross without either
  // having a corner inside the other.
  bool touch;
};

// Rects are written top, left, bottom, right.
const TouchCase kCases[] = {
    {"a box with itself", {1, -1, -1, 1}, {1, -1, -1, 1}, true},
    {"boxes sharing only the edge x = 1", {1, -1, -1, 1}, {1, 1, -1, 3}, true},
    {"boxes sharing only the edge y = 1", {1, -1, -1, 1}, {3, -1, 1, 1}, true},
    {"boxes meeting at one corner", {1, -1, -1, 1}, {3, 1, 1, 3}, true},
    {"one inside the other", {5, -5, -5, 5}, {1, -1, -1, 1}, true},
    {"the other inside the one", {1, -1, -1, 1}, {5, -5, -5, 5}, true},
    {"overlapping at a corner", {2, 0, 0, 2}, {1, -1, -1, 1}, true},
    {"a wide flat box crossing a narrow tall one", {1, -5, -1, 5}, {5, -1, -5, 1}, false},
    {"apart across", {1, -1, -1, 1}, {1, 1.001, -1, 3}, false},
    {"apart up", {1, -1, -1, 1}, {3, -1, 1.001, 1}, false},
    {"in line across but apart up", {10, -1, 8, 1}, {1, -1, -1, 1}, false},
};

TEST(RectsTouchTest, FollowsTheTableOfCases) {
  for (const TouchCase& c : kCases) {
    EXPECT_EQ(RectsTouch(c.a, c.b), c.touch) << c.what;
    EXPECT_EQ(RectsTouch(c.b, c.a), c.touch) << c.what << " (exchanged)";
  }
}

TEST(RectsTouchTest, BoxAroundShiftsAfterAddingTheHalfSizes) {
  // Top is 3 + 1.5 + 0.25 = 4.75 and left is 2 - 0.5 - 1 = 0.5, so y grows upward.
  const Rect box = BoxAround(2, 3, 0.5L, 1.5L, -1, 0.25L);
  EXPECT_DOUBLE_EQ(box.top, 4.75);
  EXPECT_DOUBLE_EQ(box.left, 0.5);
  EXPECT_DOUBLE_EQ(box.bottom, 1.75);
  EXPECT_DOUBLE_EQ(box.right, 1.5);
}

}  // namespace
