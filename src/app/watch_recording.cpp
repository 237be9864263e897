#include "app/watch_recording.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "app/playback.h"
#include "app/playback_folders.h"
#include "engine/host.h"
#include "engine/keys.h"
#include "engine/world.h"
#include "replay/recording.h"

namespace {

constexpr int kFastSpeed = 4;

// A key the watcher pressed since the last look: the world's input queue
// carries the window's keys, which the recorded frames replace before the
// game sees them.
class WatcherKey {
 public:
  explicit WatcherKey(int code) : code_(code) {}
  bool Pressed() {
    const bool held = engine::CurrentWorld().KeyHeldAfterQueue(code_);
    const bool pressed = held && !held_;
    held_ = held;
    return pressed;
  }

 private:
  int code_;
  bool held_ = false;
};

// The window's close button, taken before the recorded frames replace the
// window's events.
bool CloseRequested() {
  bool close = false;
  for (const engine::WindowEvent event : engine::CurrentBackend().TakeWindowEvents()) {
    close = close || event == engine::WindowEvent::kCloseRequested;
  }
  return close;
}

void ShowResult(const Playback& playback, TMainForm& form) {
  iPrintsHide();
  iPrintColorSet(1, 0.85f, 0.2f, 1);
  const Vector2 size{0.8f, 0.8f};
  const Vector2 first{-11, 1.5f};
  const Vector2 second{-11, -0.5f};
  const Vector2 third{-11, -2.5f};
  const std::string result = "Level " + std::to_string(playback.Level()) + "   Score " +
                             std::to_string(playback.Score());
  const std::string how =
      playback.Problem().empty()
          ? (playback.GameOver() ? "The game is over." : "The recording ends here.")
          : "Frame " + std::to_string(playback.FramesPlayed()) + ": " + playback.Problem();
  iPrint(result.c_str(), &first, &size, 0.1f, form.MenuFont());
  iPrint(how.c_str(), &second, &size, 0.1f, form.MenuFont());
  iPrint("Escape to leave", &third, &size, 0.1f, form.MenuFont());
  iPrintColorSet(1, 1, 1, 1);
}

}  // namespace

int WatchRecording(const std::string& file, const std::string& assets,
                   const engine::SdlOptions& options) {
  const replay::DecodedRecording decoded =
      replay::LoadRecording(std::filesystem::absolute(file).string(), engine::FileHome::kGame);
  if (!decoded.recording) {
    std::cerr << "tolvenyx: " << file << ": " << decoded.problem << "\n";
    return 1;
  }
  PlaybackFolders folders(assets);
  if (!folders.Ready()) {
    std::cerr << "tolvenyx: no temporary folder for the playback\n";
    return 1;
  }
  std::string error;
  Playback playback(*decoded.recording, [&options, &error]() -> std::unique_ptr<engine::Backend> {
    return engine::CreateSdlBackend(options, &error);
  });
  if (!playback.Form()) {
    std::cerr << "tolvenyx: " << file << ": " << playback.Problem() << (error.empty() ? "" : ": ")
              << error << "\n";
    engine::Uninstall();
    return 1;
  }

  WatcherKey pauseKey(keys::kP), spaceKey(keys::kSpace), fastKey(keys::kF), leaveKey(keys::kEscape);
  bool paused = false;
  bool shown = false;
  int speed = 1;
  engine::FrameClock clock(engine::CurrentBackend().Now());
  for (;;) {
    engine::Backend& backend = engine::CurrentBackend();
    engine::World& world = engine::CurrentWorld();
    if (!backend.PumpEvents(world) || CloseRequested() || leaveKey.Pressed() ||
        engine::TerminationRequested()) {
      break;
    }
    if (pauseKey.Pressed() || spaceKey.Pressed()) paused = !paused;
    if (fastKey.Pressed()) speed = speed == 1 ? kFastSpeed : 1;
    const int due = clock.FramesDue(backend.Now());
    const bool playing = playback.Problem().empty() && !playback.PlayedOut();
    if (playing && !paused) {
      for (int i = 0; i < due * speed && playback.Step(); ++i) {
      }
    }
    // A restart in the recording made a new window: what follows is drawn
    // there.
    engine::Backend& now = engine::CurrentBackend();
    if (!(playback.Problem().empty() && !playback.PlayedOut()) && !shown) {
      if (!playback.Problem().empty()) {
        std::cerr << "tolvenyx: " << file << ": frame " << playback.FramesPlayed() << ": "
                  << playback.Problem() << "\n";
      }
      ShowResult(playback, *playback.Form());
      shown = true;
    }
    engine::CurrentWorld().SetDrawFraction(paused || shown ? 1 : clock.Fraction());
    now.Present(engine::CurrentWorld());
    std::this_thread::sleep_for(std::chrono::milliseconds(due == 0 ? 2 : 0));
  }
  const bool playable = playback.Problem().empty();
  return playable ? 0 : 1;
}
