#include "app/game_ending.h"

#include "app/main_form.h"
#include "engine/host.h"
#include "game/game.h"
#include "menus/exit_menu.h"
#include "menus/main_menu.h"
#include "menus/record_input_menu.h"
#include "replay/recording.h"

namespace {

// The end of a game: the game-over picture alone for a second, then two
// more in the game-over state.
constexpr std::uint32_t kGameOverFirstMs = 1000;
constexpr std::uint32_t kGameOverSecondMs = 2000;

constexpr const char* kRecordSent = "Your record was sent to the world's high scores.";
constexpr const char* kRecordNotSent = "Your record could not be sent to the world's high scores.";
constexpr const char* kGameNotSent =
    "Your record was sent, but not its game: it will not be checked.";

}  // namespace

void GameEnding::Start() {
  SubmissionWorker = std::make_unique<ConnThrd>(publisher_);
}

void GameEnding::EnableGameOverTimer() {
  timers_.Enable(WindowTimers::kTimer6, kGameOverFirstMs, engine::TickCount());
}

void GameEnding::GameOverStep() {
  timers_.Enable(WindowTimers::kTimer7, kGameOverSecondMs, engine::TickCount());
  host_.GoTo(gsGameOver);
  timers_.Disable(WindowTimers::kTimer6);
}

void GameEnding::EndOfGameStep() {
  iSpriteHide(host_.GameOverSprite());
  if (!OfferRecordEntry()) {
    host_.StopMusic("1");
    host_.PlayMusic("1");
  }
  timers_.Disable(WindowTimers::kTimer7);
}

bool GameEnding::OfferRecordEntry() {
  TGame& game = host_.RunningGame();
  // The best position whose score is beaten; an equal score beats nothing.
  int position = 0;
  for (int n = TRecordTable::kEntries; n >= 1; --n) {
    if (game.Score() > host_.RecordTable.Score(n - 1)) position = n;
  }
  if (position != 0) {
    host_.RecordPosition = position;
    host_.NameEntry().PlayerCountry = host_.Settings.Country();
    host_.GoTo(gsNameEntryName);
    return true;
  }
  host_.BackToMenus();
  return false;
}

void GameEnding::StartScoreSubmission() {
  // A worker still waiting for an earlier answer is cancelled first.
  SubmissionWorker = std::make_unique<ConnThrd>(publisher_);
  host_.GoTo(gsSending);
  // The recording of the game that made the record, for the server to play
  // back before it counts it.
  std::vector<std::uint8_t> recording;
  if (const auto& game = host_.Recorder().Game(); game && !host_.Recorder().Recording()) {
    recording = replay::EncodeRecording(*game);
  }
  gameGoesAlong_ = !recording.empty();
  SubmissionWorker->Start(
      {host_.NameEntry().PlayerName, host_.RunningGame().Score(), host_.Settings.Country()},
      std::move(recording));
}

void GameEnding::SubmissionHandOver() {
  if (host_.GameState() != gsSending || !SubmissionWorker) return;
  switch (SubmissionWorker->outcome()) {
    case ConnThrd::Outcome::kFailed:
      host_.GoTo(gsSendFailed);
      break;
    case ConnThrd::Outcome::kDone:
      host_.BackToMenus();
      if (!SubmissionWorker->delivered()) {
        host_.ShowNotice(kRecordNotSent);
      } else {
        const bool gameLost = gameGoesAlong_ && !SubmissionWorker->recordingTaken();
        host_.ShowNotice(gameLost ? kGameNotSent : kRecordSent);
      }
      break;
    default:
      break;
  }
}
