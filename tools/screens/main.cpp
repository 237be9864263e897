// make_screens <game folder> <sheet folder>: draws the main menu's scenery
// and items, the screens' panels, the help pages, the loading picture and
// the pointer into the game folder, with contact sheets in the sheet folder.
#include <cstdio>
#include <string>
#include <vector>

#include "art_toolkit/contact_sheet.h"
#include "art_toolkit/pack_file.h"
#include "game_pictures.h"
#include "help_pages.h"
#include "lettering.h"
#include "loading_screen.h"
#include "main_menu_items.h"
#include "menu_scenery.h"
#include "panels.h"
#include "printed_text.h"

namespace {

// Writes the results into the two folders. A failed write is reported and remembered but stops
// nothing, so one run names every file that could not be written.
class Writer {
 public:
  Writer(std::string game, std::string sheets)
      : game_(std::move(game)), sheets_(std::move(sheets)) {}

  void Picture(const std::string& name, const art::Bytes& png) {
    Check(art::WriteBytes(game_ + "/data/" + name, png), name);
  }
  // A pack and its contact sheet, <sheets>/<stem>.png.
  void Pack(const std::string& name, const std::vector<art::Bytes>& pictures) {
    Check(art::WriteBytes(game_ + "/data/" + name, art::BuildPack(pictures)), name);
    // "Background.dat" gives "Background"; a name without a dot is kept whole, since substr
    // accepts npos as a length.
    const std::string stem = name.substr(0, name.find('.'));
    Sheet(stem, pictures);
    std::printf("%s: %zu pictures\n", name.c_str(), pictures.size());
  }
  void Sheet(const std::string& stem, const std::vector<art::Bytes>& pictures) {
    Check(art::WriteContactSheet(sheets_ + "/" + stem + ".png", pictures), stem + " sheet");
  }
  bool ok() const { return ok_; }

 private:
  void Check(bool written, const std::string& what) {
    if (written) return;
    std::fprintf(stderr, "make_screens: cannot write %s\n", what.c_str());
    // Nothing sets this back to true, so a later success cannot hide an earlier failure.
    ok_ = false;
  }

  std::string game_, sheets_;
  bool ok_ = true;
};

}  // namespace

// Returns 2 for wrong arguments, 1 when something needed is missing or a write failed, and 0
// otherwise.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_screens <game folder> <sheet folder>\n");
    return 2;
  }
  const auto lettering = screens::Lettering::Find();
  if (!lettering) return 1;
  Writer out(argv[1], argv[2]);

  out.Pack("Background.dat",
           {screens::CornerTitle(*lettering).Png(), screens::MenuBackground().Png()});
  // The encoded pictures are kept because each is used twice, as a file of its own and on the
  // menu_pictures sheet.
  const art::Bytes sun = screens::Sun().Png();
  const art::Bytes cloud = screens::MenuCloud().Png();
  // Opened on the same folder that is written to. The loading picture draws from Cosmonaut.dat and
  // Diamond.dat, which this program does not write.
  const screens::GamePictures pictures(argv[1]);
  const art::Bytes loading = screens::LoadingScreen(*lettering, pictures).Png();
  const art::Bytes cursor = screens::Cursor().Png();
  out.Picture("Sun.png", sun);
  out.Picture("Menu_Cloud.png", cloud);
  out.Picture("loading.png", loading);
  out.Picture("cursor.png", cursor);
  out.Sheet("menu_pictures", {sun, cloud, loading, cursor});
  out.Pack("MainMenu.dat", screens::MainMenuPictures(*lettering));
  const auto printed = screens::PrintedText::Load(argv[1]);
  // Stopping here leaves the files already written in place.
  if (!printed) return 1;
  out.Pack("Forms.dat", screens::PanelPictures(*lettering, *printed, pictures));
  const std::vector<art::Bytes> pages = screens::HelpPages(*lettering, pictures);
  // Asked once, after the loading picture, the panels and the help pages have all drawn from
  // pictures, and before any page is written.
  if (!pictures.ok()) return 1;
  for (size_t k = 0; k < pages.size(); ++k) {
    // Pages count from 0 here but from 1 in the file names: pages[0] becomes over1.png.
    out.Picture("over" + std::to_string(k + 1) + ".png", pages[k]);
  }
  out.Sheet("help_pages", pages);
  return out.ok() ? 0 : 1;
}
