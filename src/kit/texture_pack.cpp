/*
 * Reads single entries out of a pack file and turns them into textures. Each call opens the file
 * afresh, finds the entry's offset and size in the leading table, checks both against the file's
 * length and only then reads the bytes.
 */
#include "kit/texture_pack.h"

#include "engine/paths.h"

namespace {

constexpr std::uint64_t kTableEntrySize = 8;

std::uint32_t LittleEndian32(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadPackEntry(const char* file, std::uint16_t entry) {
  const engine::ReadOnlyFile in(engine::ResolvePath(file));
  if (!in.open()) return std::nullopt;
  const std::uint64_t fileSize = in.size();
  const std::uint64_t tableAt = kTableEntrySize * entry;
  // Entry 3 has its row at byte 24, so the file must hold at least 32 bytes.
  if (tableAt + kTableEntrySize > fileSize) return std::nullopt;

  unsigned char table[kTableEntrySize];
  if (!in.ReadAt(tableAt, table, sizeof table)) return std::nullopt;
  // Widened to 64 bits so that offset + size, each up to 32 bits, cannot wrap past the check
  // below.
  const std::uint64_t offset = LittleEndian32(table);
  const std::uint64_t size = LittleEndian32(table + 4);
  // A damaged table must not make us allocate what the file cannot hold.
  if (size == 0 || offset + size > fileSize) return std::nullopt;

  std::vector<std::uint8_t> bytes(size);
  if (!in.ReadAt(offset, bytes.data(), bytes.size())) return std::nullopt;
  return bytes;
}

iHandle LoadPackedTexture(const char* file, std::uint16_t entry, std::int32_t id) {
  const auto bytes = ReadPackEntry(file, entry);
  if (!bytes) return 0;
  return iTextureCreateFromMemory(bytes->data(), static_cast<std::int32_t>(bytes->size()), id);
}
