// Every game is recorded from NEW GAME to its end, and its recording plays
// the same game again: random players play games with the game's own
// pictures and sounds, and each recording, written to bytes and read back,
// is played in fresh programs. Every frame of the game must show exactly
// what it showed the player, down to the sprites' handles and the particles,
// and the check must reach the game's level and score. (The frame that ends
// a game brings the menus back as the player left them before the game,
// with their walkers and sun where so many menu frames had put them: it
// belongs to the menus, and is not compared.) One player presses
// the boss key in full screen mid-level, so that its game goes on in a
// restarted program, and so does the playback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/check_recording.h"
#include "app/main_form.h"
#include "app/playback.h"
#include "app/state_table.h"
#include "engine/headless_backend.h"
#include "engine/host.h"
#include "engine/paths.h"
#include "engine/world.h"
#include "frame_listing.h"
#include "game/game.h"
#include "game/stored_files.h"
#include "replay/recording.h"
#include "support/headless_world.h"
#include "support/random_player.h"

namespace {

namespace fs = std::filesystem;

// A game is cut off here if its lives last that long.
constexpr std::uint32_t kMostFrames = 9000;

struct PlayedGame {
  replay::Recording recording;
  std::string listing;
  std::int32_t level = 0;
  std::int32_t score = 0;
  bool over = false;
  int programs = 0;
};

// The first line where two listings part, or "" when they are the same.
std::string FirstDifference(const std::string& played, const std::string& watched) {
  std::istringstream a(played), b(watched);
  std::string lineA, lineB, frame;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) return "";
    if (lineA.starts_with("frame ")) frame = lineA;
    if (moreA != moreB || lineA != lineB) {
      return "at line " + std::to_string(line) + " (" + frame + ")\n  played:  " + lineA +
             "\n  watched: " + lineB;
    }
  }
}

class RecordedGamesTest : public ::testing::Test {
 protected:
  RecordedGamesTest() : before_(engine::GameFoldersNow()) {
    fs::create_directories(folder_.path() / "saves" / "data");
    engine::SetGameFolders({TOLVENYX_GAME_DIR, (folder_.path() / "saves").string()});
  }
  ~RecordedGamesTest() override {
    engine::SetFrameTap(nullptr);
    form_.reset();
    engine::Uninstall();
    engine::SetGameFolders(before_);
  }

  // A fresh program, as the player starts it or as a restart starts it
  // again, recording its games.
  void StartProgram(std::uint32_t seed) {
    form_.reset();
    auto backend = std::make_unique<engine::HeadlessBackend>();
    backend_ = backend.get();
    engine::Install(std::move(backend));
    form_ = std::make_unique<TMainForm>(seed, DesktopServices{});
    if (form_->FormCreate() == EngineStart::kOnActivation) form_->FormActivate();
    engine::SetFrameTap(&form_->Recorder());
    form_->Handlers().init();
  }

  // Plays a game at random from a program's start until it is over (or
  // kMostFrames), listing its frames. With `bossKeyAt`, the boss key is
  // pressed in full screen once that many frames of the game have been
  // played, in the middle of a level.
  PlayedGame PlayAtRandom(std::uint32_t seed, int bossKeyAt = -1) {
    TSettings settings = TSettings::Defaults();
    settings.SetDisplay(bossKeyAt < 0);
    EXPECT_TRUE(SaveSettings(settings));
    PlayedGame game;
    std::ostringstream listing;
    shot::FrameListing frames(listing, false);
    // Half the players go for the diamonds; all but every fifth stay in the
    // level when they press Escape.
    testsupport::RandomPlayer player(seed, {.seeker = seed % 2 == 0, .stays = seed % 5 != 0});
    StartProgram(seed);
    game.programs = 1;
    std::size_t recorded = 0;
    for (std::uint32_t frame = 0; frame < 60 * kMostFrames; ++frame) {
      if (engine::CurrentWorld().exitRequested()) {
        StartProgram(seed * 7919 + static_cast<std::uint32_t>(game.programs));
        ++game.programs;
      }
      if (bossKeyAt >= 0 && static_cast<int>(recorded) >= bossKeyAt &&
          form_->GameState() == gsPlaying) {
        backend_->TapKey(form_->Settings.BossKeyCode());
        bossKeyAt = -1;
      } else {
        player.Act(*backend_, *form_);
      }
      engine::RunFrames(form_->Handlers(), 1);
      const auto& recording = form_->Recorder().Game();
      if (!recording || recording->frames.size() == recorded) {
        backend_->ClearSoundsStarted();  // the menus' sounds, before the game
        continue;
      }
      recorded = recording->frames.size();
      if (GamePlayedIn(form_->GameState())) {
        frames.Add(static_cast<long>(recorded - 1), engine::CurrentWorld(), *backend_);
      }
      if (!form_->Recorder().Recording() || recorded == kMostFrames) {
        game.over = !form_->Recorder().Recording();
        game.recording = *recording;
        game.level = game.over ? form_->Recorder().EndedLevel() : form_->RunningGame().Level();
        game.score = game.over ? form_->Recorder().EndedScore() : form_->RunningGame().Score();
        break;
      }
    }
    engine::SetFrameTap(nullptr);
    form_.reset();
    game.listing = listing.str();
    return game;
  }

  // Plays the recording back, listing its frames the same way.
  std::string Watch(const replay::Recording& recording, std::int32_t* level, std::int32_t* score) {
    engine::SetGameFolders({TOLVENYX_GAME_DIR, (folder_.path() / "watch").string()});
    fs::create_directories(folder_.path() / "watch" / "data");
    std::ostringstream listing;
    shot::FrameListing frames(listing, false);
    engine::HeadlessBackend* backend = nullptr;
    {
      Playback playback(recording, [&backend] {
        auto made = std::make_unique<engine::HeadlessBackend>();
        backend = made.get();
        return made;
      });
      while (playback.Step()) {
        if (!GamePlayedIn(playback.Form()->GameState())) continue;
        frames.Add(static_cast<long>(playback.FramesPlayed() - 1), engine::CurrentWorld(),
                   *backend);
      }
      EXPECT_EQ(playback.Problem(), "");
      EXPECT_TRUE(playback.PlayedOut());
      *level = playback.Level();
      *score = playback.Score();
    }
    fs::remove_all(folder_.path() / "watch");
    engine::SetGameFolders({TOLVENYX_GAME_DIR, (folder_.path() / "saves").string()});
    return listing.str();
  }

  // The game's recording, through its file's bytes, watched and checked.
  void ExpectTheSameGame(const PlayedGame& game) {
    const replay::DecodedRecording decoded =
        replay::DecodeRecording(replay::EncodeRecording(game.recording));
    ASSERT_TRUE(decoded.recording) << decoded.problem;
    std::int32_t level = 0, score = 0;
    const std::string watched = Watch(*decoded.recording, &level, &score);
    EXPECT_EQ(FirstDifference(game.listing, watched), "");
    EXPECT_EQ(level, game.level);
    EXPECT_EQ(score, game.score);

    const RecordingCheck check = CheckRecording(*decoded.recording, TOLVENYX_GAME_DIR);
    EXPECT_TRUE(check.playable) << check.problem;
    EXPECT_EQ(check.frames, game.recording.frames.size());
    EXPECT_EQ(check.level, game.level);
    EXPECT_EQ(check.score, game.score);
    EXPECT_EQ(check.gameOver, game.over);
    EXPECT_EQ(engine::GameFoldersNow().saves, (folder_.path() / "saves").string())
        << "the check puts the folders back as it found them";
  }

  const engine::GameFolders before_;
  testsupport::TempFolder folder_;
  std::unique_ptr<TMainForm> form_;
  engine::HeadlessBackend* backend_ = nullptr;
};

// Twenty games in four runs of five (seeds 1-5, 6-10...), so that the runs
// go side by side and each stays well inside a test's time, sanitizers and
// all. Every run has two or three players who go for the diamonds.
class TwentyRandomGames : public RecordedGamesTest,
                          public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(TwentyRandomGames, PlayBackFrameForFrame) {
  int levelsWon = 0;
  const std::uint32_t first = GetParam();
  for (std::uint32_t seed = first; seed < first + 5; ++seed) {
    SCOPED_TRACE("game of seed " + std::to_string(seed));
    const PlayedGame game = PlayAtRandom(seed);
    ASSERT_FALSE(game.recording.frames.empty());
    levelsWon += game.level - 1;
    ExpectTheSameGame(game);
    if (HasFailure()) return;
  }
  std::cout << "levels won in the games of seeds " << first << " to " << first + 4 << ": "
            << levelsWon << '\n';
  EXPECT_GE(levelsWon, 1) << "the players who go for the diamonds win a level now and then";
}

INSTANTIATE_TEST_SUITE_P(Seeds, TwentyRandomGames, ::testing::Values(1u, 6u, 11u, 16u));

TEST_F(RecordedGamesTest, AGameGoesOnAcrossABossKeyRestart) {
  const PlayedGame game = PlayAtRandom(77, 900);
  EXPECT_EQ(game.programs, 2);
  ASSERT_EQ(game.recording.seeds.size(), 2u);
  ExpectTheSameGame(game);
}

}  // namespace
