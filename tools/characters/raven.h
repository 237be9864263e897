// The raven that brings the bonuses, and the parcel it drops.
#pragma once

#include "figure_sheet.h"

namespace characters {

struct RavenPose {
  double wing = 0;  // wing angle in degrees, up positive
  double tail = 0;  // tail tilt in degrees
  double bob = 0;   // body up (units)
};

void DrawRaven(cairo_t* cr, const RavenPose& pose);
// 12 pictures: six wing beats flying toward smaller x, then toward larger x.
FigureSheet RavenSheet();

// 7 pictures of the parcel turning as it falls.
void DrawParcel(cairo_t* cr, double degrees);
FigureSheet ParcelSheet();

}  // namespace characters
