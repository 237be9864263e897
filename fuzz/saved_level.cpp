// The five files of a level kept across a restart, as the resume reads them:
// whatever their bytes, the level read back is one the game can build, and
// writing it and reading it again gives the same level. A level that reads
// back is then resumed by a restarted program, as after the boss key, and
// played for a while with the hero walking, jumping and firing.
//
// An input starts with five 16-bit lengths (little endian), one per file in
// the order the game writes them; the files' bytes follow in that order.
#include "game/saved_level.h"

#include <algorithm>
#include <memory>

#include "app/main_form.h"
#include "engine/headless_backend.h"
#include "engine/host.h"
#include "engine/keys.h"
#include "scratch.h"

namespace {

constexpr std::size_t kHeader = 10;
constexpr int kFramesPlayed = 60;

void WriteFile(const char* path, const std::vector<std::uint8_t>& bytes) {
  fuzzing::WriteScratchFile(path, bytes.data(), bytes.size());
}

// The five files and a restart record that asks for the running level, then
// a program started on them that plays on.
void ResumeAndPlay(const SavedLevelBytes& bytes) {
  WriteFile("data/game.dat", bytes.game);
  WriteFile("data/hero.dat", bytes.hero);
  WriteFile("data/platforms.dat", bytes.platforms);
  WriteFile("data/bonuses.dat", bytes.bonuses);
  WriteFile("data/enemies.dat", bytes.enemies);
  WriteFile("data/boss.dat", {1, gsPlaying, 0, 0, 0, 0, 0, 0});

  auto owned = std::make_unique<engine::HeadlessBackend>();
  engine::HeadlessBackend& backend = *owned;
  engine::Install(std::move(owned));
  {
    TMainForm form(1, DesktopServices{});
    form.FormCreate();
    form.ThreeImpactInit();
    fuzzing::Require(form.GameState() == gsPlaying, "a level that reads back is resumed");
    for (int frame = 0; frame < kFramesPlayed; ++frame) {
      backend.SetKey(keys::kRight, frame >= 10 && frame < 40);
      backend.SetKey(keys::kUp, frame == 20);
      backend.SetKey(keys::kLeftCtrl, frame == 30);
      engine::RunFrames(form.Handlers(), 1);
    }
  }
  engine::Uninstall();
}

std::vector<std::uint8_t> NextFile(const std::uint8_t*& at, const std::uint8_t* end,
                                   std::size_t length) {
  length = std::min<std::size_t>(length, static_cast<std::size_t>(end - at));
  std::vector<std::uint8_t> bytes(at, at + length);
  at += length;
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  const std::uint8_t* at = data + kHeader;
  const std::uint8_t* const end = data + size;
  SavedLevelBytes bytes;
  std::vector<std::uint8_t>* const order[] = {&bytes.game, &bytes.hero, &bytes.platforms,
                                              &bytes.bonuses, &bytes.enemies};
  for (std::size_t file = 0; file < 5; ++file) {
    const std::size_t length = data[2 * file] | std::size_t{data[2 * file + 1]} << 8;
    *order[file] = NextFile(at, end, length);
  }

  const std::optional<SavedLevel> level = DecodeSavedLevel(bytes);
  if (!level) return 0;
  fuzzing::Require(level->game.Level >= 1, "a level the game has");
  fuzzing::Require(level->game.PlayerName.size() <= SavedGameRecord::kNameMax, "name length");
  fuzzing::Require(level->platforms.size() <= bytes.platforms.size() / SavedPlatformRecord::kSize,
                   "no more platforms than records");
  fuzzing::Require(!level->platforms.empty() &&
                       level->platforms.size() <= SavedPlatformRecord::kMostRecords &&
                       level->bonuses.size() <= SavedBonusRecord::kMostRecords &&
                       level->enemies.size() <= SavedEnemyRecord::kMostRecords,
                   "no more of each than a saved level may hold, and a platform");
  for (const SavedBonusRecord& bonus : level->bonuses) {
    fuzzing::Require(
        bonus.Kind >= SavedBonusRecord::kFirstKind && bonus.Kind <= SavedBonusRecord::kLastKind,
        "bonus of a known kind");
  }
  for (const SavedEnemyRecord& enemy : level->enemies) {
    fuzzing::Require(
        enemy.Kind >= SavedEnemyRecord::kFirstKind && enemy.Kind <= SavedEnemyRecord::kLastKind,
        "enemy of a known kind");
    fuzzing::Require(enemy.PathIndex >= 1 && enemy.PathIndex <= SavedEnemyRecord::kPathPoints,
                     "path position on the path");
    fuzzing::Require(enemy.PlatformIndex >= 0 &&
                         static_cast<std::size_t>(enemy.PlatformIndex) < level->platforms.size(),
                     "enemy on a saved platform");
  }

  const std::optional<SavedLevel> again = DecodeSavedLevel(EncodeSavedLevel(*level));
  fuzzing::Require(again && *again == *level, "written and read again, the same level");

  ResumeAndPlay(bytes);
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterScratchFolder();
  return 0;
}
