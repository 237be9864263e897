#include "app/playback.h"

#include <utility>

#include "app/state_table.h"
#include "engine/host.h"
#include "engine/world.h"
#include "game/game.h"
#include "game/stored_files.h"

Playback::Playback(replay::Recording recording, BackendMaker makeBackend)
    : recording_(std::move(recording)), makeBackend_(std::move(makeBackend)) {
  if (recording_.version != TOLVENYX_VERSION) {
    Stop("recorded by Tolvenyx " + recording_.version + ", this is " + TOLVENYX_VERSION);
    return;
  }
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
  if (!StartProgram(recording_.seeds.front().seed)) return;
  // At the main menu, as the player's program was once its opening had
  // run, and as it stood when the frame that chose NEW GAME began.
  form_->SkipOpening();
  form_->PutProgram(recording_.start, recording_.seeds.front().seed,
                    recording_.seeds.front().draws);
  engine::SetFrameTap(this);
}

Playback::~Playback() {
  engine::SetFrameTap(nullptr);
  form_.reset();
}

bool Playback::StartProgram(std::uint32_t seed) {
  form_.reset();
  std::unique_ptr<engine::Backend> backend = makeBackend_();
  if (!backend) return Stop("no engine to play on");
  engine::Install(std::move(backend));
  // Links are never opened, and nothing is sent: a game is played back
  // only up to its end.
  form_ = std::make_unique<TMainForm>(seed, DesktopServices{});
  if (form_->FormCreate() == EngineStart::kOnActivation) form_->FormActivate();
  handlers_ = form_->Handlers();
  if (handlers_.init) handlers_.init();
  return true;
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
  // with it. The first frame chooses NEW GAME from the main menu.
  form_->Recorder().Frame(outside);
}

bool Playback::Step() {
  if (!problem_.empty() || next_ == recording_.frames.size()) return false;
  const bool restartHere =
      nextSeed_ < recording_.seeds.size() && recording_.seeds[nextSeed_].frame == next_;
  if (engine::CurrentWorld().exitRequested()) {
    if (!restartHere) return Stop("the program ended, and the recording goes on");
    if (!StartProgram(recording_.seeds[nextSeed_++].seed)) return false;
    if (!GamePlayedIn(form_->GameState())) {
      return Stop("the restarted program could not go on with the game");
    }
  } else if (restartHere) {
    return Stop("the recording restarts the program where the game did not");
  }
  if (next_ > 0 && !GamePlayedIn(form_->GameState())) {
    return Stop("the game is over, and the recording goes on");
  }
  engine::CurrentBackend().PumpEvents(engine::CurrentWorld());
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
  return true;
}

std::int32_t Playback::Level() const {
  if (ended_ || !form_) return endLevel_;
  return form_->RunningGame().Level();
}

std::int32_t Playback::Score() const {
  if (ended_ || !form_) return endScore_;
  return form_->RunningGame().Score();
}
