/*
 * Brings the program to a playable level and rearranges it for a test. StartLevel has to come
 * first, since the other helpers that touch the game or the hero work on the running game;
 * FinishOpening then plays the landing out, and OnlyPlatforms and StandOn set up the scene.
 * WriteLevelAssets only writes files, so it belongs before StartLevel if the level is to load
 * them.
 */
#include "support/level.h"

#include "level/baloon.h"
#include "level/diamond.h"
#include "level/enemy.h"
#include "level/platform.h"
#include "level/raven.h"
#include "menus/main_menu.h"

namespace testsupport {

void LevelTest::StartLevel(int level) {
  Start();
  SkipIntro();
  form().MainMenuScreen().StartNewGame();
  // Loading the level's pictures starts the count of levels at 0, so they
  // are loaded before the count is set (the level start then finds them).
  if (!game().ResourcesLoaded()) game().LoadResources();
  // One less than the level wanted, so StartLevel(1) sets 0; the frame played next starts the
  // level.
  game().SetLevel(level - 1);
  Play(1);
}

void LevelTest::FinishOpening() {
  if (game().HeroDown()) Play(1);  // a lost life starts the walk-out in the next frame
  // The limit of 400 frames keeps a test from hanging when the opening does not end.
  for (int i = 0; i < 400 && game().InOpening(); ++i) Play(1);
}

void LevelTest::OnlyPlatforms(const std::vector<std::pair<long double, long double>>& places) {
  TGame& g = game();
  g.RemoveInhabitants();
  for (const auto& [x, y] : places) {
    TPlatform& platform = g.AddPlatform(std::make_unique<TPlatform>(g.Services()));
    platform.Init(1);
    platform.X = x;
    platform.Y = y;
    platform.Place();
  }
  auto far = std::make_unique<TDiamond>(g.Services());
  far->CreateResources();
  far->X = 100;
  far->Y = 100;
  far->Ring().Init(0);
  g.AddBonus(std::move(far));
}

void LevelTest::StandOn(std::size_t index, long double x) {
  const TPlatform& p = *game().Platforms()[index];
  hero().X = x;
  // Heights are centres, so both half heights are added to put the feet 0.05 above the platform's
  // top.
  hero().Y = p.Y + p.HalfHeight + hero().HalfHeight + 0.05L;
  hero().Place();
}

void LevelTest::WriteLevelAssets() {
  const auto png = PngHeader(4, 4);
  const auto pack = [&](int entries) {
    // The table of 8 bytes per entry is reserved at the front, so offsets count from the start of
    // the file. With 48 entries and 33-byte pictures the first lies at 384 and the second at 417.
    std::vector<std::uint8_t> bytes(8 * entries);
    for (int e = 0; e < entries; ++e) {
      const std::uint32_t offset = static_cast<std::uint32_t>(bytes.size());
      const std::uint32_t size = static_cast<std::uint32_t>(png.size());
      for (int b = 0; b < 4; ++b) {
        // Offset and size are each written as four bytes, lowest first, unlike the big-endian
        // sizes inside the PNG.
        bytes[8 * e + b] = static_cast<std::uint8_t>(offset >> (8 * b));
        bytes[8 * e + 4 + b] = static_cast<std::uint8_t>(size >> (8 * b));
      }
      bytes.insert(bytes.end(), png.begin(), png.end());
    }
    return bytes;
  };
  for (const char* name :
       {"GameBack", "Blocks", "Interface", "Raven", "Banka", "LifePlus", "Baloon", "Diamond",
        "Snow", "Cangoroo", "Mouse", "Blue", "Toothy", "Cosmonaut", "Sandclock", "Forms"}) {
    folder_.Write(std::string("data/") + name + ".dat", pack(48));
  }
  for (const char* name : {"cloud1", "cloud2", "clock", "Banana", "Pear", "Panel", "UFO",
                           "LevelComplete", "Pause", "loading", "gameover", "cursor"}) {
    folder_.Write(std::string("data/") + name + ".png", png);
  }
  for (const char* name :
       {"level_complete", "game_over", "UFO", "out_time", "step", "hero_jump", "die", "shoot",
        "eating", "enemy_die", "diam_down", "money", "allstop", "drinking", "baloon"}) {
    folder_.Write(std::string("sound/") + name + ".wav", "RIFF sound");
  }
}

}  // namespace testsupport
