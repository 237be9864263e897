// A song as the music loads it: libxmp reads the module from the game's
// bytes, and the player renders a little of it as the sound device would.
#include "engine/xm_player.h"
#include "scratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::WriteScratchFile("sound/1.xm", data, size);
  auto player = engine::XmPlayer::Load("sound\\1.xm");
  if (!player) return 0;
  player->OrderCount();
  player->PatternCount();
  player->InstrumentCount();
  // A few device buffers' worth, as the music hook asks for them.
  std::int16_t samples[2 * 1024];
  for (int buffer = 0; buffer < 4; ++buffer) player->Render(samples, 1024);
  fuzzing::Require(player->Order() >= 0 && player->Order() < 256, "order in range");
  return 0;
}
