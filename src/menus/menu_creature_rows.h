// The menu's creatures differ only in these numbers: one row each.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.h"

struct CreatureRow {
  const char* pack;     // texture pack of the pictures
  int frames;           // pictures per direction: the first set walks left
  std::int32_t idBase;  // picture k gets the texture id idBase + k
  Vector2 scale;
  float y;                  // height of the walk (the raven draws its own)
  std::uint32_t pictureMs;  // a new picture when more than this has passed
  long double step;         // distance per frame
};

constexpr CreatureRow kMartianRow{
    "data\\Cosmonaut.dat", 8, 1001069, {3.2f, 3.2f}, -10.9f, 80, 0.12L};
constexpr CreatureRow kCangorooRow{
    "data\\Cangoroo.dat", 6, 1000569, {3.2f, 3.2f}, -10.7f, 100, 0.12L};
constexpr CreatureRow kMouseRow{"data\\Mouse.dat", 4, 1000669, {3.2f, 3.2f}, -10.8f, 100, 0.12L};
constexpr CreatureRow kBlueRow{"data\\Blue.dat", 5, 1000769, {3.2f, 3.2f}, -11.1f, 100, 0.12L};
constexpr CreatureRow kToothyRow{"data\\Toothy.dat", 4, 1000869, {2.5f, 2.5f}, -11.0f, 100, 0.12L};
constexpr CreatureRow kRavenRow{"data\\Raven.dat", 6, 1001320, {3.2f, 3.2f}, 9.0f, 50, 0.1L};

// The 2 x frames pictures of a row, in picture order (picture k at index k - 1).
std::vector<iHandle> LoadCreaturePictures(const CreatureRow& row);
