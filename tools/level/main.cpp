// make_level <game folder> <sheet folder>: draws the level's pictures (the
// platforms, backgrounds, bonuses, heads-up display, UFO, clouds and panels)
// into the game folder's data/, with a contact sheet of each in the sheet
// folder.
#include <cstdio>
#include <string>
#include <vector>

#include "pictures.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_level <game folder> <sheet folder>\n");
    return 2;
  }
  const std::string game = argv[1];
  const std::string sheets = argv[2];
  std::vector<level::Artwork> artworks{
      level::Blocks(),      level::GameBackgrounds(), level::Diamonds(),   level::Snowflakes(),
      level::LifeBottles(), level::Balloons(),        level::AlarmClock(), level::TopPanel(),
      level::LifeIcons(),   level::Sandclock(),       level::Ufo()};
  for (auto family : {level::Fruit(), level::Clouds(), level::Signs()}) {
    for (level::Artwork& artwork : family) artworks.push_back(std::move(artwork));
  }
  bool ok = true;
  for (const level::Artwork& artwork : artworks) {
    ok = level::WriteArtwork(artwork, game, sheets) && ok;
  }
  return ok ? 0 : 1;
}
