// The three small files the game keeps in data/: the settings, the
// high-score table and the restart record. Each is one fixed-size record,
// read and written whole; every write replaces the file atomically.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// "data\settings.dat", 20 bytes.
struct TSettings {
  static constexpr int kSize = 20;
  static constexpr int kCountryMax = 10;
  std::array<std::uint8_t, kSize> bytes{};

  static TSettings Defaults();

  bool Display() const { return bytes[0] != 0; }  // true: windowed
  void SetDisplay(bool windowed) { bytes[0] = windowed ? 1 : 0; }
  bool Sound() const { return bytes[1] != 0; }
  void SetSound(bool on) { bytes[1] = on ? 1 : 0; }
  bool Music() const { return bytes[2] != 0; }
  void SetMusic(bool on) { bytes[2] = on ? 1 : 0; }
  // At most 10 characters, whatever the length byte says.
  std::string Country() const;
  void SetCountry(const std::string& country);
  std::uint16_t BossKeyCode() const {
    return static_cast<std::uint16_t>(bytes[14] | bytes[15] << 8);
  }
  void SetBossKeyCode(std::uint16_t code);
  bool BossShift() const { return bytes[16] != 0; }
  bool BossAlt() const { return bytes[17] != 0; }
  bool BossCtrl() const { return bytes[18] != 0; }
  void SetBossModifiers(bool shift, bool alt, bool ctrl);
};

// "data\records.dat": ten entries of 16 bytes, the best score first.
struct TRecordTable {
  static constexpr int kEntries = 10;
  static constexpr int kEntrySize = 16;
  static constexpr int kSize = kEntries * kEntrySize;
  static constexpr int kNameMax = 10;
  std::array<std::uint8_t, kSize> bytes{};

  // Entries are numbered 0..9 here.
  std::string Name(int entry) const;  // at most 10 characters
  void SetName(int entry, const std::string& name);
  std::int32_t Score(int entry) const;
  void SetScore(int entry, std::int32_t score);
  // "Anonymous" with 1000 down to 100; bytes 10 and 11 of each entry stay.
  void PutDefaults();
};

// "data\boss.dat", 8 bytes: what a restarted program resumes.
struct TRestartRecord {
  static constexpr int kSize = 8;
  enum Byte {
    kStartAtOnce = 0,
    kGameState = 1,
    kMenuMode = 2,
    kRestarted = 3,
    kOpenSite = 4,
    kOpenSubscribe = 5,
    kOpenMail = 6,
    kOpenWorldTable = 7,
  };
  std::array<std::uint8_t, kSize> bytes{};
};

struct StartupFiles {
  TSettings settings;
  TRecordTable records;
  std::optional<TRestartRecord> restart;  // present: this run is a restart
};

// Removes the temporaries of interrupted writes, then reads the three files.
// A missing settings or records file gives the defaults and is written anew;
// a short or unreadable one, or something other than a regular file in its
// place, gives the defaults and is left for the next save to mend. A restart
// record is read and left on disk until the program has resumed what it
// names (RemoveRestartRecord); one naming an unknown state resumes at the
// main menu, and one naming the wait while a result was sent resumes at the
// question before it (see ResumedState). A short record, or one whose flags
// are neither 0 nor 1, is damaged: it is deleted and resumes nothing. Never
// fails.
StartupFiles LoadStartupFiles();

// The stored settings, or the defaults when they cannot be read; writes
// nothing (what the program needs to know before it may write).
TSettings ReadSettings();

bool SaveSettings(const TSettings& settings);
bool SaveRecords(const TRecordTable& records);
bool SaveRestartRecord(const TRestartRecord& record);
// A restart that cannot go ahead leaves no record for the next start, and
// a record that has been resumed is not resumed again.
void RemoveRestartRecord();

// What the player is told when a file cannot be written.
constexpr const char* kSettingsNotSaved = "The settings could not be saved.";
constexpr const char* kRecordsNotSaved = "The high-score table could not be saved.";
constexpr const char* kLevelNotSaved = "The game could not be saved, so it goes on here.";
constexpr const char* kLevelNotResumed = "The saved game could not be read back.";

constexpr const char* kSettingsFile = "data\\settings.dat";
constexpr const char* kRecordsFile = "data\\records.dat";
constexpr const char* kRestartFile = "data\\boss.dat";
