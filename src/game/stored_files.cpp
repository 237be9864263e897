#include "game/stored_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/paths.h"
#include "game/game_state.h"

namespace {

constexpr std::uint16_t kDefaultBossKey = 88;  // F12
constexpr const char* kDefaultName = "Anonymous";
constexpr const char* kDataFolder = "data";

// Reads a whole record; nullopt for a missing, short or unreadable file. Only
// the record's own bytes are read, however long the file has grown.
template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> ReadRecord(const char* file) {
  const auto bytes = engine::ReadFileStart(file, N, engine::FileHome::kSaves);
  if (!bytes || bytes->size() < N) return std::nullopt;
  std::array<std::uint8_t, N> record;
  std::copy_n(bytes->begin(), N, record.begin());
  return record;
}

template <std::size_t N>
bool WriteRecord(const char* file, const std::array<std::uint8_t, N>& record) {
  return engine::WriteFileAtomically(file, std::vector<std::uint8_t>(record.begin(), record.end()));
}

// The restart record's flags (start at once, the menus' mode, the four
// links) are 0 or 1 in every record the game writes. Anything else comes
// from damage, or from another file read through a link in its place, and
// must not open links or choose how the game starts. The restarted mark is
// not read from the file.
bool FlagsAreFlags(const std::array<std::uint8_t, TRestartRecord::kSize>& record) {
  for (const int flag : {TRestartRecord::kStartAtOnce, TRestartRecord::kMenuMode,
                         TRestartRecord::kOpenSite, TRestartRecord::kOpenSubscribe,
                         TRestartRecord::kOpenMail, TRestartRecord::kOpenWorldTable}) {
    if (record[flag] > 1) return false;
  }
  return true;
}

bool Exists(const char* file) {
  std::error_code error;
  return std::filesystem::exists(engine::ResolvePath(file, engine::FileHome::kSaves), error);
}

std::string ShortString(const std::uint8_t* lengthByte, int max) {
  const int length = std::min<int>(*lengthByte, max);
  return std::string(lengthByte + 1, lengthByte + 1 + length);
}

void PutShortString(std::uint8_t* lengthByte, int max, const std::string& text) {
  const int length = std::min<int>(static_cast<int>(text.size()), max);
  *lengthByte = static_cast<std::uint8_t>(length);
  std::copy_n(text.begin(), length, lengthByte + 1);
}

}  // namespace

TSettings TSettings::Defaults() {
  TSettings settings;
  settings.SetDisplay(true);
  settings.SetSound(true);
  settings.SetMusic(true);
  settings.SetBossKeyCode(kDefaultBossKey);
  return settings;
}

std::string TSettings::Country() const {
  return ShortString(&bytes[3], kCountryMax);
}

void TSettings::SetCountry(const std::string& country) {
  PutShortString(&bytes[3], kCountryMax, country);
}

void TSettings::SetBossKeyCode(std::uint16_t code) {
  bytes[14] = static_cast<std::uint8_t>(code & 0xff);
  bytes[15] = static_cast<std::uint8_t>(code >> 8);
}

void TSettings::SetBossModifiers(bool shift, bool alt, bool ctrl) {
  bytes[16] = shift ? 1 : 0;
  bytes[17] = alt ? 1 : 0;
  bytes[18] = ctrl ? 1 : 0;
}

std::string TRecordTable::Name(int entry) const {
  return ShortString(&bytes[entry * kEntrySize], kNameMax);
}

void TRecordTable::SetName(int entry, const std::string& name) {
  PutShortString(&bytes[entry * kEntrySize], kNameMax, name);
}

std::int32_t TRecordTable::Score(int entry) const {
  const std::uint8_t* p = &bytes[entry * kEntrySize + 12];
  return static_cast<std::int32_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                   std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
}

void TRecordTable::SetScore(int entry, std::int32_t score) {
  std::uint8_t* p = &bytes[entry * kEntrySize + 12];
  const auto value = static_cast<std::uint32_t>(score);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void TRecordTable::PutDefaults() {
  for (int entry = 0; entry < kEntries; ++entry) {
    SetName(entry, kDefaultName);
    SetScore(entry, 1000 - 100 * entry);
  }
}

StartupFiles LoadStartupFiles() {
  StartupFiles files;
  // A write killed half-way leaves its temporary file behind; the file it
  // was replacing is still whole.
  engine::RemoveStaleTemporaries(kDataFolder);
  // A missing file is created with the defaults; a damaged one gives the
  // defaults too, and is mended by the next save.
  if (const auto settings = ReadRecord<TSettings::kSize>(kSettingsFile)) {
    files.settings.bytes = *settings;
  } else {
    files.settings = TSettings::Defaults();
    if (!Exists(kSettingsFile)) SaveSettings(files.settings);
  }

  if (const auto records = ReadRecord<TRecordTable::kSize>(kRecordsFile)) {
    files.records.bytes = *records;
  } else {
    files.records.PutDefaults();
    if (!Exists(kRecordsFile)) SaveRecords(files.records);
  }

  const auto restart = ReadRecord<TRestartRecord::kSize>(kRestartFile);
  if (restart && FlagsAreFlags(*restart)) {
    TRestartRecord record;
    record.bytes = *restart;
    record.bytes[TRestartRecord::kRestarted] = 1;
    record.bytes[TRestartRecord::kGameState] =
        ResumedState(record.bytes[TRestartRecord::kGameState]);
    if (!IsGameState(record.bytes[TRestartRecord::kGameState])) {
      record.bytes[TRestartRecord::kGameState] = gsMainMenu;
      record.bytes[TRestartRecord::kMenuMode] = 1;
    }
    files.restart = record;
  } else {
    RemoveRestartRecord();
  }
  return files;
}

TSettings ReadSettings() {
  if (const auto settings = ReadRecord<TSettings::kSize>(kSettingsFile)) {
    TSettings read;
    read.bytes = *settings;
    return read;
  }
  return TSettings::Defaults();
}

bool SaveSettings(const TSettings& settings) {
  return WriteRecord(kSettingsFile, settings.bytes);
}

bool SaveRecords(const TRecordTable& records) {
  return WriteRecord(kRecordsFile, records.bytes);
}

bool SaveRestartRecord(const TRestartRecord& record) {
  return WriteRecord(kRestartFile, record.bytes);
}

void RemoveRestartRecord() {
  std::remove(engine::ResolvePath(kRestartFile, engine::FileHome::kSaves).c_str());
}
