// make_characters <game folder> <sheet folder>: draws the hero, the four
// walking enemies, the raven and its parcel into their texture packs, with a
// contact sheet and animation strips of each in the sheet folder.
#include <cstdio>
#include <string>

#include "blue.h"
#include "cangoroo.h"
#include "cosmonaut.h"
#include "mouse.h"
#include "raven.h"
#include "toothy.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_characters <game folder> <sheet folder>\n");
    return 2;
  }
  const std::string game = argv[1];
  const std::string sheets = argv[2];
  bool ok = characters::CosmonautSheet().Write(game, sheets, "Cosmonaut.dat");
  ok = characters::CangorooSheet().Write(game, sheets, "Cangoroo.dat") && ok;
  ok = characters::MouseSheet().Write(game, sheets, "Mouse.dat") && ok;
  ok = characters::BlueSheet().Write(game, sheets, "Blue.dat") && ok;
  ok = characters::ToothySheet().Write(game, sheets, "Toothy.dat") && ok;
  ok = characters::RavenSheet().Write(game, sheets, "Raven.dat") && ok;
  ok = characters::ParcelSheet().Write(game, sheets, "Banka.dat") && ok;
  return ok ? 0 : 1;
}
