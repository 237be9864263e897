// The recordings of the games in the high-score table, kept in their own
// file beside it (records.dat keeps its 160 bytes). Each recording is kept
// with a copy of its table entry: the file is written after the table, and
// a recording whose entry is no longer in the table (the table was cleared,
// or the program ended between the two writes) belongs to no entry.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/stored_files.h"

using TableRecordings = std::array<std::vector<std::uint8_t>, TRecordTable::kEntries>;

// The recordings of `table`'s entries, by entry; an entry without one has
// no bytes.
TableRecordings ReadTableRecordings(const TRecordTable& table);
// Keeps `recordings` for `table`'s entries; false when it cannot be written.
bool WriteTableRecordings(const TRecordTable& table, const TableRecordings& recordings);
// `table` has just taken a new entry at `position` (1 to 10): its recording
// is `game`, the others stay with their entries.
bool KeepEntryRecording(const TRecordTable& table, int position, std::vector<std::uint8_t> game);
