/*
 * Reads one entry out of a pack file and turns it into a texture. The file begins with a table of
 * eight-byte records, each a little-endian 32-bit offset from the start of the file followed by a
 * 32-bit size.
 */
#include "app/texture_pack.h"

#include <fstream>

#include "engine/paths.h"

namespace {

constexpr std::uint64_t kTableEntrySize = 8;

std::uint32_t LittleEndian32(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadPackEntry(const char* file, std::uint16_t entry) {
  std::ifstream in(engine::ResolvePath(file), std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const auto fileSize = static_cast<std::uint64_t>(in.tellg());
  // Entry 3, for example, has its record in bytes 24 to 31, so the file must hold at least 32
  // bytes.
  const std::uint64_t tableAt = kTableEntrySize * entry;
  if (tableAt + kTableEntrySize > fileSize) return std::nullopt;

  unsigned char table[kTableEntrySize];
  in.seekg(static_cast<std::streamoff>(tableAt));
  if (!in.read(reinterpret_cast<char*>(table), sizeof table)) return std::nullopt;
  // Widened to 64 bits so that the sum of two large 32-bit values cannot wrap round and pass the
  // size check.
  const std::uint64_t offset = LittleEndian32(table);
  const std::uint64_t size = LittleEndian32(table + 4);
  // A damaged table must not make us allocate what the file cannot hold.
  if (size == 0 || offset + size > fileSize) return std::nullopt;

  std::vector<std::uint8_t> bytes(size);
  in.seekg(static_cast<std::streamoff>(offset));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    return std::nullopt;
  }
  return bytes;
}

iHandle LoadPackedTexture(const char* file, std::uint16_t entry, std::int32_t id) {
  const auto bytes = ReadPackEntry(file, entry);
  if (!bytes) return 0;
  return iTextureCreateFromMemory(bytes->data(), static_cast<std::int32_t>(bytes->size()), id);
}
