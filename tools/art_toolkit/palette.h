// The colours every picture of the game is painted with, so the hero, the
// enemies, the levels and the menus look like one world.
#pragma once

#include <algorithm>

namespace art {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// `t` = 0 gives `a`, 1 gives `b`.
inline Rgb Mix(const Rgb& a, const Rgb& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

namespace palette {

// Outlines and pupils: a deep violet-brown, softer than black.
constexpr Rgb kOutline{0.12, 0.08, 0.16};
// Shades lean toward this cool dusk colour instead of plain black.
constexpr Rgb kShadeTint{0.20, 0.12, 0.36};
constexpr Rgb kHighlightTint{1.0, 1.0, 0.96};

constexpr Rgb kWhite{1.0, 0.98, 0.95};
constexpr Rgb kCream{1.0, 0.93, 0.78};
constexpr Rgb kSkin{1.0, 0.80, 0.64};
constexpr Rgb kPink{1.0, 0.56, 0.70};
constexpr Rgb kRed{0.92, 0.20, 0.22};
constexpr Rgb kOrange{1.0, 0.56, 0.14};
constexpr Rgb kYellow{1.0, 0.84, 0.18};
constexpr Rgb kLime{0.62, 0.88, 0.22};
constexpr Rgb kGreen{0.26, 0.72, 0.32};
constexpr Rgb kTeal{0.15, 0.70, 0.70};
constexpr Rgb kSky{0.48, 0.78, 1.0};
constexpr Rgb kBlue{0.20, 0.44, 0.92};
constexpr Rgb kNavy{0.14, 0.18, 0.45};
constexpr Rgb kPurple{0.58, 0.32, 0.82};
constexpr Rgb kBrown{0.60, 0.38, 0.20};
constexpr Rgb kTan{0.88, 0.66, 0.40};
constexpr Rgb kSilver{0.80, 0.84, 0.90};
constexpr Rgb kGrey{0.55, 0.58, 0.64};
constexpr Rgb kCharcoal{0.24, 0.24, 0.30};

}  // namespace palette

// The one shade and the one highlight of a colour.
inline Rgb ShadeOf(const Rgb& c) {
  return Mix(c, palette::kShadeTint, 0.32);
}
inline Rgb HighlightOf(const Rgb& c) {
  return Mix(c, palette::kHighlightTint, 0.55);
}

}  // namespace art
