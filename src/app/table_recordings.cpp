#include "app/table_recordings.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/paths.h"

namespace {

constexpr const char* kTableRecordingsFile = "data\\recordings.dat";
constexpr std::uint8_t kMagic[4] = {'T', 'v', 'x', 'T'};
// Ten recordings of the longest game the game records, and then some.
constexpr std::size_t kMaxFileBytes = 64u << 20;

using Entry = std::array<std::uint8_t, TRecordTable::kEntrySize>;

Entry EntryOf(const TRecordTable& table, int entry) {
  Entry bytes;
  std::copy_n(table.bytes.begin() + entry * TRecordTable::kEntrySize, bytes.size(), bytes.begin());
  return bytes;
}

struct Kept {
  Entry entry;
  std::vector<std::uint8_t> recording;
};

// Every entry and recording the file holds; none when it is missing or
// damaged.
std::vector<Kept> ReadKept() {
  const auto bytes =
      engine::ReadWholeFile(kTableRecordingsFile, kMaxFileBytes, engine::FileHome::kSaves);
  std::vector<Kept> kept;
  if (!bytes || bytes->size() < sizeof kMagic ||
      !std::equal(std::begin(kMagic), std::end(kMagic), bytes->begin())) {
    return kept;
  }
  std::size_t at = sizeof kMagic;
  const auto take = [&](std::size_t count) {
    if (bytes->size() - at < count) return false;
    at += count;
    return true;
  };
  while (at < bytes->size() && kept.size() < TRecordTable::kEntries) {
    Kept one;
    const std::size_t entryAt = at;
    if (!take(one.entry.size() + 4)) return {};
    std::copy_n(bytes->begin() + entryAt, one.entry.size(), one.entry.begin());
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i)
      size |= std::uint32_t{(*bytes)[entryAt + one.entry.size() + i]} << (8 * i);
    const std::size_t recordingAt = at;
    if (!take(size)) return {};
    one.recording.assign(bytes->begin() + recordingAt, bytes->begin() + at);
    kept.push_back(std::move(one));
  }
  return kept;
}

}  // namespace

TableRecordings ReadTableRecordings(const TRecordTable& table) {
  std::vector<Kept> kept = ReadKept();
  TableRecordings recordings;
  // Matched by their entries, not their places: two equal entries take the
  // recordings kept for such an entry in turn.
  for (int entry = 0; entry < TRecordTable::kEntries; ++entry) {
    const auto match = std::ranges::find_if(kept, [&](const Kept& k) {
      return !k.recording.empty() && k.entry == EntryOf(table, entry);
    });
    if (match != kept.end()) recordings[entry] = std::move(match->recording);
  }
  return recordings;
}

bool WriteTableRecordings(const TRecordTable& table, const TableRecordings& recordings) {
  std::vector<std::uint8_t> bytes(std::begin(kMagic), std::end(kMagic));
  for (int entry = 0; entry < TRecordTable::kEntries; ++entry) {
    if (recordings[entry].empty()) continue;
    const Entry key = EntryOf(table, entry);
    bytes.insert(bytes.end(), key.begin(), key.end());
    const auto size = static_cast<std::uint32_t>(recordings[entry].size());
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    bytes.insert(bytes.end(), recordings[entry].begin(), recordings[entry].end());
  }
  return engine::WriteFileAtomically(kTableRecordingsFile, bytes);
}

bool KeepEntryRecording(const TRecordTable& table, int position, std::vector<std::uint8_t> game) {
  if (position < 1 || position > TRecordTable::kEntries) return false;
  TableRecordings recordings = ReadTableRecordings(table);
  // The new entry may equal an old one (the same name and score): the old
  // one's recording moved down with it, and the match above gave the new
  // place the old recording.
  for (int entry = TRecordTable::kEntries - 1; entry >= position; --entry) {
    if (EntryOf(table, entry) == EntryOf(table, position - 1) && recordings[entry].empty()) {
      recordings[entry] = std::move(recordings[position - 1]);
      break;
    }
  }
  recordings[position - 1] = std::move(game);
  return WriteTableRecordings(table, recordings);
}
