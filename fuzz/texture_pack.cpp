// A texture pack as the game loads it: the table, each entry's bytes and the
// picture they hold, decoded into a texture as in play.
#include "kit/texture_pack.h"

#include "engine/engine.h"
#include "scratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterScratchFolder();
  fuzzing::InstallOffscreenEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::WriteScratchFile("data/Pack.dat", data, size);
  constexpr std::uint16_t kEntriesTried = 12;
  for (std::uint16_t entry = 0; entry < kEntriesTried; ++entry) {
    const auto bytes = ReadPackEntry("data\\Pack.dat", entry);
    if (bytes) fuzzing::Require(!bytes->empty() && bytes->size() <= size, "entry within the file");
    // The same entry twice under one id shares its picture; both go again.
    const iHandle first = LoadPackedTexture("data\\Pack.dat", entry, 1000000 + entry);
    const iHandle again = LoadPackedTexture("data\\Pack.dat", entry, 1000000 + entry);
    fuzzing::Require((first == 0) == (again == 0), "same entry, same outcome");
    if (first != 0) iTextureDestroy(first);
    if (again != 0) iTextureDestroy(again);
  }
  return 0;
}
