#include "app/game_data.h"

#include <filesystem>

#include "app/main_form.h"
#include "engine/paths.h"

namespace {

constexpr const char* kDataFolder = "data";

// The sprite model every picture is drawn on, the fonts, and the packs of the
// menus, the panels, the hero and the level: nothing can be shown without
// them. Other pictures and sounds only leave a gap where they are missing.
constexpr const char* kEssentialFiles[] = {
    kSpriteModelFile,       "data\\_font\\BubbleGum.wid", "data\\_font\\BubbleGumTable.wid",
    "data\\Background.dat", "data\\MainMenu.dat",         "data\\Forms.dat",
    "data\\Cosmonaut.dat",  "data\\Blocks.dat",           "data\\Interface.dat",
};

bool ReadableFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::directory_iterator listing(path, error);
  return !error;
}

}  // namespace

std::optional<std::string> MissingGameData() {
  const std::string folder = engine::ResolvePath(kDataFolder);
  if (!ReadableFolder(folder)) {
    std::error_code error;
    const std::string here = std::filesystem::current_path(error).string();
    return "Tolvenyx cannot read its data folder \"" + folder + "\" in " + here +
           ": start it from the game's folder.";
  }
  for (const char* file : kEssentialFiles) {
    const std::string path = engine::ResolvePath(file);
    if (!engine::ReadOnlyFile(path).open()) {
      return "Tolvenyx cannot read \"" + path + "\": the game's data is incomplete.";
    }
  }
  return std::nullopt;
}
