#include "app/playback.h"

#include <utility>

#include "app/state_table.h"
#include "engine/host.h"
#include "engine/world.h"
#include "game/game.h"
#include "game/stored_files.h"
#include "menus/main_menu.h"

Playback::Playback(replay::Recording recording, BackendMaker makeBackend)
    : recording_(std::move(recording)), makeBackend_(std::move(makeBackend)) {
  // The player's settings decide what the boss key and the window's events
  // do; the programs read them from their folder, as the player's did.
  TSettings settings;
  std::ranges::copy(recording_.start.settings, settings.bytes.begin());
  if (!SaveSettings(settings)) {
    Stop("the settings cannot be written into the playback's folder");
    return;
  }
  if (recording_.seeds.empty() || recording_.frames.empty()) {
    Stop("the recording holds no game");
    return;
  }
  StartProgram(recording_.seeds.front().seed);
  // At the main menu, as the player's program was once its opening had run:
  // its generator and the engine's counters where the player's were.
  form_->SkipOpening();
  engine::CurrentWorld().PutCounters(
      {static_cast<iHandle>(recording_.start.nextHandle), recording_.start.particleWord});
  form_->PutRandom(recording_.seeds.front().seed, recording_.seeds.front().draws);
  engine::SetFrameTap(this);
}

Playback::~Playback() {
  engine::SetFrameTap(nullptr);
  form_.reset();
}

void Playback::StartProgram(std::uint32_t seed) {
  form_.reset();
  engine::Install(makeBackend_());
  // Links are never opened, and nothing is sent: a game is played back
  // only up to its end.
  form_ = std::make_unique<TMainForm>(seed, DesktopServices{});
  if (form_->FormCreate() == EngineStart::kOnActivation) form_->FormActivate();
  handlers_ = form_->Handlers();
  if (handlers_.init) handlers_.init();
}

bool Playback::Stop(const std::string& why) {
  if (problem_.empty()) problem_ = why;
  return false;
}

void Playback::Frame(engine::FrameOutside& outside) {
  if (next_ >= recording_.frames.size()) return;
  PutRecordedFrame(recording_.frames[next_], outside);
  // The program records what it plays, as the player's did: a restart
  // saves that recording with the level, and the next program goes on
  // with it.
  form_->Recorder().Frame(outside);
  if (next_ == 0) form_->MainMenuScreen().StartNewGame();
}

bool Playback::Step() {
  if (!problem_.empty() || next_ == recording_.frames.size()) return false;
  const bool restartHere =
      nextSeed_ < recording_.seeds.size() && recording_.seeds[nextSeed_].frame == next_;
  if (engine::CurrentWorld().exitRequested()) {
    if (!restartHere) return Stop("the program ended, and the recording goes on");
    StartProgram(recording_.seeds[nextSeed_++].seed);
    if (!GamePlayedIn(form_->GameState())) {
      return Stop("the restarted program could not go on with the game");
    }
  } else if (restartHere) {
    return Stop("the recording restarts the program where the game did not");
  }
  if (next_ > 0 && !GamePlayedIn(form_->GameState())) {
    return Stop("the game is over, and the recording goes on");
  }
  engine::RunFrame(handlers_);
  if (next_ == 0 &&
      !(form_->Recorder().Game() && form_->Recorder().Game()->start == recording_.start &&
        form_->Recorder().Game()->seeds.front() == recording_.seeds.front())) {
    return Stop("the game cannot be begun where the recording began it");
  }
  ++next_;
  if (!ended_ && !GamePlayedIn(form_->GameState())) {
    ended_ = true;
    endLevel_ = form_->Recorder().EndedLevel();
    endScore_ = form_->Recorder().EndedScore();
  }
  return next_ < recording_.frames.size();
}

std::int32_t Playback::Level() const {
  return ended_ ? endLevel_ : form_->RunningGame().Level();
}

std::int32_t Playback::Score() const {
  return ended_ ? endScore_ : form_->RunningGame().Score();
}
