/*
 * Joins byte blocks into one pack with a table in front, and cuts such a pack up again. The
 * table's space is laid down first and its entries are filled in as the blocks are appended.
 * Splitting takes the table's end from the first entry's offset and checks an entry before copying
 * its bytes.
 */
#include "art_toolkit/pack_file.h"

#include <filesystem>
#include <fstream>

namespace art {
namespace {

constexpr std::size_t kEntrySize = 8;

void PutU32(Bytes& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetU32(const Bytes& in, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
  return value;
}

}  // namespace

Bytes BuildPack(const std::vector<Bytes>& pictures) {
  Bytes pack(pictures.size() * kEntrySize);
  for (std::size_t n = 0; n < pictures.size(); ++n) {
    // The pack's length so far is where this picture will start. Pictures of 3 and 5 bytes give a
    // 16-byte table holding (16, 3) and (19, 5), 24 bytes in all.
    PutU32(pack, n * kEntrySize, static_cast<std::uint32_t>(pack.size()));
    PutU32(pack, n * kEntrySize + 4, static_cast<std::uint32_t>(pictures[n].size()));
    pack.insert(pack.end(), pictures[n].begin(), pictures[n].end());
  }
  return pack;
}

std::optional<std::vector<Bytes>> SplitPack(const Bytes& pack) {
  if (pack.size() < kEntrySize) return std::nullopt;
  const std::size_t tableEnd = GetU32(pack, 0);
  if (tableEnd == 0 || tableEnd % kEntrySize != 0 || tableEnd > pack.size()) return std::nullopt;
  std::vector<Bytes> pictures;
  for (std::size_t at = 0; at < tableEnd; at += kEntrySize) {
    const std::size_t offset = GetU32(pack, at);
    const std::size_t size = GetU32(pack, at + 4);
    // The offset is held against the pack's length first, so the subtraction cannot wrap below
    // zero.
    if (offset < tableEnd || offset > pack.size() || size > pack.size() - offset) {
      return std::nullopt;
    }
    pictures.emplace_back(pack.begin() + offset, pack.begin() + offset + size);
  }
  return pictures;
}

bool WriteBytes(const std::string& path, const Bytes& bytes) {
  std::error_code error;
  const std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace art
