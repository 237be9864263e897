/*
 * Plays a decoded recording in a window and leaves its result on screen until the watcher goes.
 * WatchRecording loads the file, prepares the folders, builds the Playback and then loops: pump
 * events, read the watcher's keys, step the frames due, present, sleep. When the playback stops,
 * by its end or by a problem, ShowPlaybackEnd sets up the last picture once and the loop goes on
 * presenting it. The backend and the world are fetched anew inside the loop, because a step may
 * replace them.
 */
#include "app/watch_recording.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "app/playback.h"
#include "app/playback_folders.h"
#include "app/state_table.h"
#include "engine/host.h"
#include "engine/keys.h"
#include "engine/world.h"
#include "game/game.h"
#include "menus/screen.h"
#include "replay/recording.h"

namespace {

constexpr int kFastSpeed = 4;

// The window's close button, taken before the recorded frames replace the
// window's events.
bool CloseRequested() {
  // Goes through the whole list even after a close request; the other events are dropped here.
  bool close = false;
  for (const engine::WindowEvent event : engine::CurrentBackend().TakeWindowEvents()) {
    close = close || event == engine::WindowEvent::kCloseRequested;
  }
  return close;
}

}  // namespace

// Needs a playback whose form exists. It only changes what is shown; the caller's next Present
// draws it.
void ShowPlaybackEnd(const Playback& playback, TMainForm& form) {
  for (const StateScreenKind kind : kEveryScreen) {
    if (Screen* screen = form.ScreenOfKind(kind)) screen->Hide();
  }
  form.HideMenuScenery();
  form.HideLevelSprites();
  // A game that ended in the name entry keeps its level, clouds and all.
  for (const CloudRecord& cloud : form.RunningGame().Clouds()) iSpriteHide(cloud.Sprite);
  iSpriteHide(form.CursorSprite());
  iSpriteShow(form.GameOverSprite());
  // Comes before the three lines below are printed, so that only the prints left by the game are
  // hidden.
  iPrintsHide();
  iPrintColorSet(1, 0.85f, 0.2f, 1);
  const Vector2 size{0.7f, 0.7f};
  const Vector2 first{-11, -8.6f};
  const Vector2 second{-11, -9.8f};
  const Vector2 third{-11, -11};
  const std::string result =
      "Level " + std::to_string(playback.Level()) + "   Score " + std::to_string(playback.Score());
  // A problem outranks the game-over text, and its message names the number of frames played.
  const std::string how =
      playback.Problem().empty()
          ? (playback.GameOver() ? "The game is over." : "The recording ends here.")
          : "Frame " + std::to_string(playback.FramesPlayed()) + ": " + playback.Problem();
  iPrint(result.c_str(), &first, &size, 0.1f, form.MenuFont());
  iPrint(how.c_str(), &second, &size, 0.1f, form.MenuFont());
  iPrint("Escape to leave", &third, &size, 0.1f, form.MenuFont());
  // The print colour stays set between calls, so it goes back to white.
  iPrintColorSet(1, 1, 1, 1);
}

int WatchRecording(const std::string& file, const std::string& assets,
                   const engine::SdlOptions& options) {
  const replay::DecodedRecording decoded =
      replay::LoadRecording(std::filesystem::absolute(file).string(), engine::FileHome::kGame);
  if (!decoded.recording) {
    std::cerr << "tolvenyx: " << file << ": " << decoded.problem << "\n";
    return 1;
  }
  // Declared before the playback and therefore destroyed after it, so the folders outlast the game
  // that uses them.
  PlaybackFolders folders(assets);
  if (!folders.Ready()) {
    std::cerr << "tolvenyx: no temporary folder for the playback\n";
    return 1;
  }
  std::string error;
  // The factory holds references to `options` and `error`, so both must outlive the playback.
  Playback playback(*decoded.recording, [&options, &error]() -> std::unique_ptr<engine::Backend> {
    return engine::CreateSdlBackend(options, &error);
  });
  if (!playback.Form()) {
    std::cerr << "tolvenyx: " << file << ": " << playback.Problem() << (error.empty() ? "" : ": ")
              << error << "\n";
    engine::Uninstall();
    return 1;
  }

  bool paused = false;
  bool shown = false;
  int speed = 1;
  engine::FrameClock clock(engine::CurrentBackend().Now());
  double lastPresent = engine::CurrentBackend().Now();
  for (;;) {
    engine::Backend& backend = engine::CurrentBackend();
    engine::World& world = engine::CurrentWorld();
    if (!backend.PumpEvents(world) || CloseRequested() || engine::TerminationRequested()) break;
    // The watcher's keys are the watch's own: the game's come from the
    // recording.
    const auto pressed = world.TakeQueuedPresses();
    if (pressed[keys::kEscape]) break;
    if (pressed[keys::kP] || pressed[keys::kSpace]) paused = !paused;
    // Restarted on every paused pass, so the time spent paused does not come due as a burst of
    // frames on resuming.
    if (paused) clock = engine::FrameClock(backend.Now());
    if (pressed[keys::kF]) speed = speed == 1 ? kFastSpeed : 1;
    const int due = clock.FramesDue(backend.Now());
    const bool playing = playback.Problem().empty() && !playback.PlayedOut();
    if (playing && !paused) {
      // The loop has no body because Step does the work in the condition: with 2 frames due at
      // fast speed it plays up to 8, and stops early once Step returns false.
      for (int i = 0; i < due * speed && playback.Step(); ++i) {
      }
    }
    // A restart in the recording made a new window: what follows is drawn
    // there.
    engine::Backend& now = engine::CurrentBackend();
    // True on the first pass after the playback has ended or failed; `shown` keeps the picture and
    // the output lines from being repeated.
    if (!(playback.Problem().empty() && !playback.PlayedOut()) && !shown) {
      if (!playback.Problem().empty()) {
        std::cerr << "tolvenyx: " << file << ": frame " << playback.FramesPlayed() << ": "
                  << playback.Problem() << "\n";
      }
      ShowPlaybackEnd(playback, *playback.Form());
      if (playback.Problem().empty()) {
        std::cout << "level " << playback.Level() << " score " << playback.Score() << " frames "
                  << playback.FramesPlayed() << std::endl;
      }
      shown = true;
    }
    // Presented as the game's own loop presents: after the frames due, or
    // at the display's refresh.
    if (engine::PresentDue(due, now.Now() - lastPresent, now.RefreshRate()) || shown || paused) {
      lastPresent = now.Now();
      engine::CurrentWorld().SetDrawFraction(paused || shown ? 1 : clock.Fraction());
      now.Present(engine::CurrentWorld());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(paused || shown ? 15 : 1));
  }
  // Leaving early still counts as success; only a problem in the playback gives 1.
  const bool playable = playback.Problem().empty();
  return playable ? 0 : 1;
}
