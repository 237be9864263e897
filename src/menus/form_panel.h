// The screens' background panels: the pictures of the panel pack on a
// sprite in the middle of the screen.
#pragma once

#include <cstdint>

#include "engine/engine.h"

// Entries of the panel pack.
constexpr std::uint16_t kOptionsPanel = 0;
constexpr std::uint16_t kHelpPanel = 1;
constexpr std::uint16_t kRecordsPanel = 2;  // the high-score table and the name entry
constexpr std::uint16_t kQuestionPanel = 3;

struct PanelSprite {
  iHandle sprite = 0;
  iHandle texture = 0;  // the panel's picture, owned by the caller
};

// A sprite seen by `camera`, centred, scaled to `scale`, showing panel `entry`.
PanelSprite CreatePanelSprite(iHandle camera, std::uint16_t entry, Vector2 scale);
