// make_characters <game folder> <sheet folder>: draws the hero, the four
// walking enemies, the raven and its parcel into their texture packs, with a
// contact sheet and animation strips of each in the sheet folder.
#include <cstdio>
#include <string>

#include "cosmonaut.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_characters <game folder> <sheet folder>\n");
    return 2;
  }
  const std::string game = argv[1];
  const std::string sheets = argv[2];
  bool ok = characters::CosmonautSheet().Write(game, sheets, "Cosmonaut.dat");
  return ok ? 0 : 1;
}
