// Texture packs: a table of 8-byte entries (u32 offset, u32 size, little
// endian) at the start of the file, the pictures' bytes after it. The
// number of entries is not stored.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/engine.h"

// The bytes of entry `entry` of the pack `file`; nullopt when the file cannot
// be read or the entry's offset or size reach past the end of the file.
std::optional<std::vector<std::uint8_t>> ReadPackEntry(const char* file, std::uint16_t entry);

// A texture of entry `entry` of the pack `file`, created with the engine id
// `id`; 0 when the entry cannot be read.
iHandle LoadPackedTexture(const char* file, std::uint16_t entry, std::int32_t id);
