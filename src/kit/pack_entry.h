// The bytes of one texture-pack entry held in memory, for the level's
// objects to make their pictures from again and again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.h"

struct PackEntry {
  std::vector<std::uint8_t> bytes;
  std::int32_t Size() const { return static_cast<std::int32_t>(bytes.size()); }
  // A texture of these bytes with the engine id `id` (0 when empty).
  iHandle CreateTexture(std::int32_t id) const;
};

// Fills `record` with entry `entry` (from 0) of the pack `file`; a file or an
// entry that cannot be read leaves the record as it was.
void LoadPackEntry(PackEntry& record, int entry, const char* file);
