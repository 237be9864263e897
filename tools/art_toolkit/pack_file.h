// Texture packs: a table of 8-byte entries (entry n at byte 8 n: u32
// little-endian offset of the picture's bytes in the file, u32 size), then
// the pictures' bytes. The number of entries is not stored; the first
// picture starts right after the table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace art {

using Bytes = std::vector<std::uint8_t>;

Bytes BuildPack(const std::vector<Bytes>& pictures);
// The pictures of a pack this toolkit wrote; nullopt for bytes that are not one.
std::optional<std::vector<Bytes>> SplitPack(const Bytes& pack);

// Writes the whole file, making its folders; false on failure.
bool WriteBytes(const std::string& path, const Bytes& bytes);

}  // namespace art
