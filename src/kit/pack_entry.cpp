/*
 * Keeps one pack entry's bytes after a single file read, so textures can be made repeatedly
 * without the disk.
 */
#include "kit/pack_entry.h"

#include "kit/texture_pack.h"

iHandle PackEntry::CreateTexture(std::int32_t id) const {
  if (bytes.empty()) return 0;
  return iTextureCreateFromMemory(bytes.data(), Size(), id);
}

void LoadPackEntry(PackEntry& record, int entry, const char* file) {
  auto bytes = ReadPackEntry(file, static_cast<std::uint16_t>(entry));
  if (bytes) record.bytes = std::move(*bytes);
}
