// A game is decided by its seed and by what each of its frames saw of the
// outside (clocks, keys, pointer, window events): a second program with the
// same seed, handed those frames instead of its devices, plays the same game
// frame for frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/frame_tap.h"
#include "engine/keys.h"
#include "game/game.h"
#include "menus/main_menu.h"
#include "support/level.h"

namespace {

namespace fs = std::filesystem;
using testsupport::LevelTest;

// Keeps every frame it is handed.
class Recorder final : public engine::FrameTap {
 public:
  void Frame(engine::FrameOutside& outside) override { frames.push_back(outside); }
  std::vector<engine::FrameOutside> frames;
};

// Hands the frames their recorded outside, whatever the devices did.
class Player final : public engine::FrameTap {
 public:
  explicit Player(const std::vector<engine::FrameOutside>& frames) : frames_(frames) {}
  void Frame(engine::FrameOutside& outside) override {
    if (next_ < frames_.size()) outside = frames_[next_++];
  }

 private:
  const std::vector<engine::FrameOutside>& frames_;
  std::size_t next_ = 0;
};

class ReplayTest : public LevelTest {
 protected:
  ~ReplayTest() override { engine::SetFrameTap(nullptr); }

  // What a frame shows and where the game stands, in words.
  std::string FrameInWords() {
    std::ostringstream words;
    words << "state " << int{form().GameState()} << " level " << game().Level() << " score "
          << game().Score() << " lives " << game().Lives() << '\n';
    for (const iHandle handle : world().DrawList()) {
      const engine::SpriteState& s = *world().Sprite(handle);
      words << handle << ' ' << s.texture << ' ' << s.place.x << ',' << s.place.y << ' '
            << s.scale.x << ',' << s.scale.y << ' ' << s.degrees << ' ' << s.color.a << ' '
            << s.group << '\n';
    }
    for (const engine::PrintState& print : world().prints()) words << print.text << '\n';
    return words.str();
  }

  // A random player on the keys of play: walking, jumping, firing, pausing,
  // the window minimised and brought back now and then, the pointer moved.
  // No Enter: a result sent to a score server would come back at whatever
  // frame the network allows.
  void PlayAtRandom(int frames, std::uint32_t seed) {
    std::mt19937 random(seed);
    const int keys[] = {keys::kLeft, keys::kRight, keys::kUp, keys::kDown, keys::kRightCtrl};
    for (int frame = 0; frame < frames; ++frame) {
      const int roll = static_cast<int>(random() % 100);
      const int key = keys[random() % std::size(keys)];
      if (roll < 20) backend().TapKey(key);
      if (roll >= 20 && roll < 30) backend().SetKey(key, (random() % 2) != 0);
      if (roll == 30) backend().PushWindowEvent(engine::WindowEvent::kMinimised);
      if (roll == 31) backend().PushWindowEvent(engine::WindowEvent::kFocusGained);
      if (roll == 32) backend().SetMouse(random() % 1000 / 1000.0f, random() % 1000 / 1000.0f);
      if (roll == 33) backend().TapKey(keys::kP);
      Play(1);
      played_.push_back(FrameInWords());
    }
  }

  std::vector<std::string> played_;
};

TEST_F(ReplayTest, TheSameFramesPlayTheSameGame) {
  WriteLevelAssets();
  const fs::path start =
      fs::temp_directory_path() / ("tolvenyx-replay-" + std::to_string(getpid()));
  fs::remove_all(start);
  fs::copy(folder_.path(), start, fs::copy_options::recursive);

  Recorder recorder;
  engine::SetFrameTap(&recorder);
  StartLevel(1);
  const std::size_t firstFrame = recorder.frames.size();
  PlayAtRandom(7500, 99);  // longer than the level's time
  const std::vector<std::string> firstGame = std::move(played_);
  played_.clear();
  // The random game ran its course: its lives went and it ended back at the menu.
  const std::string atTheMenu = "state " + std::to_string(int{gsMainMenu}) + " ";
  EXPECT_TRUE(std::ranges::any_of(
      firstGame, [&](const std::string& words) { return words.starts_with(atTheMenu); }));

  // A second program from the same files and seed, fed the first one's frames.
  form_.reset();
  for (const auto& entry : fs::directory_iterator(folder_.path())) fs::remove_all(entry.path());
  fs::copy(start, folder_.path(), fs::copy_options::recursive);
  fs::remove_all(start);
  auto fresh = std::make_unique<engine::HeadlessBackend>();
  backend_ = fresh.get();
  engine::Install(std::move(fresh));
  form_ = std::make_unique<TMainForm>(kSeed, DesktopServices{});
  Player player(recorder.frames);
  engine::SetFrameTap(&player);
  StartLevel(1);
  ASSERT_EQ(recorder.frames.size(), firstFrame + firstGame.size());
  for (std::size_t frame = 0; frame < firstGame.size(); ++frame) {
    Play(1);
    ASSERT_EQ(FrameInWords(), firstGame[frame]) << "frame " << frame << " of play differs";
  }
}

}  // namespace
