// The three small stored files, as a start-up reads them: whatever their
// bytes, the start gives a usable settings record, a table and a restart
// record naming a state the game knows.
#include "game/stored_files.h"

#include <fuzzer/FuzzedDataProvider.h>

#include "game/game_state.h"
#include "scratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // Each file gets a length of its own: short, exact and long files all come.
  const char* const files[] = {"data/settings.dat", "data/records.dat", "data/boss.dat"};
  for (const char* file : files) {
    const auto length = input.ConsumeIntegralInRange<std::size_t>(0, 200);
    const auto bytes = input.ConsumeBytes<std::uint8_t>(length);
    fuzzing::WriteScratchFile(file, bytes.data(), bytes.size());
  }
  const StartupFiles loaded = LoadStartupFiles();

  fuzzing::Require(loaded.settings.Country().size() <= TSettings::kCountryMax, "country length");
  for (int entry = 0; entry < TRecordTable::kEntries; ++entry) {
    fuzzing::Require(loaded.records.Name(entry).size() <= TRecordTable::kNameMax, "name length");
    loaded.records.Score(entry);
  }
  if (loaded.restart) {
    const auto& bytes = loaded.restart->bytes;
    fuzzing::Require(IsGameState(bytes[TRestartRecord::kGameState]), "resumed state");
    fuzzing::Require(bytes[TRestartRecord::kRestarted] == 1, "restarted mark");
  }
  // What was read is written back byte for byte.
  fuzzing::Require(SaveRecords(loaded.records), "records saved");
  fuzzing::Require(LoadStartupFiles().records.bytes == loaded.records.bytes, "records round trip");
  return 0;
}
