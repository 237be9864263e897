#include "app/game_ending.h"

#include "engine/host.h"
#include "game/game.h"
#include "menus/exit_menu.h"
#include "menus/main_menu.h"
#include "menus/menu_host.h"
#include "menus/record_input_menu.h"

namespace {

// The end of a game: the game-over picture alone for a second, then two
// more in the game-over state.
constexpr std::uint32_t kGameOverFirstMs = 1000;
constexpr std::uint32_t kGameOverSecondMs = 2000;

constexpr const char* kRecordSent = "Your record was sent to the world's high scores.";
constexpr const char* kRecordNotSent = "Your record could not be sent to the world's high scores.";

}  // namespace

void GameEnding::Start() {
  SubmissionWorker = std::make_unique<ConnThrd>(publisher_);
}

void GameEnding::EnableGameOverTimer() {
  timers_.Enable(WindowTimers::kTimer6, kGameOverFirstMs, engine::TickCount());
}

void GameEnding::GameOverStep() {
  timers_.Enable(WindowTimers::kTimer7, kGameOverSecondMs, engine::TickCount());
  host_.GameState = gsGameOver;
  timers_.Disable(WindowTimers::kTimer6);
}

void GameEnding::EndOfGameStep() {
  iSpriteHide(host_.GameOverSprite());
  if (!OfferRecordEntry()) {
    host_.StopMusic("1");
    host_.PlayMusic("1");
  }
  timers_.Disable(WindowTimers::kTimer7);
  iSpriteShow(host_.CursorSprite());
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
    host_.GameState = gsNameEntry;
    host_.NameEntry().PlayerCountry = host_.Settings.Country();
    host_.NameEntry().Show();
    return true;
  }
  // The main menu prints nothing of its own, so the level's numbers and the
  // question's words would stay over it.
  iPrintsHide();
  host_.HideLevelSprites();
  host_.ShowMenuScenery(true);
  game.NewGame();
  host_.GameState = gsMainMenu;
  host_.MainMenuScreen().Show();
  host_.MenuMode = 1;
  return false;
}

void GameEnding::StartScoreSubmission() {
  // A worker still waiting for an earlier answer is cancelled first.
  SubmissionWorker = std::make_unique<ConnThrd>(publisher_);
  host_.GameState = gsSending;
  SubmissionWorker->Start(
      {host_.NameEntry().PlayerName, host_.RunningGame().Score(), host_.Settings.Country()});
}

void GameEnding::SubmissionHandOver() {
  if (host_.GameState != gsSending || !SubmissionWorker) return;
  switch (SubmissionWorker->outcome()) {
    case ConnThrd::Outcome::kFailed:
      host_.GameState = gsSendFailed;
      break;
    case ConnThrd::Outcome::kDone:
      iPrintsHide();
      host_.Questions().Hide();
      host_.MainMenuScreen().Show();
      host_.HideLevelSprites();
      host_.RunningGame().NewGame();
      host_.GameState = gsMainMenu;
      host_.MainMenuScreen().Show();
      host_.MenuMode = 1;
      host_.ShowNotice(SubmissionWorker->delivered() ? kRecordSent : kRecordNotSent);
      break;
    default:
      break;
  }
}
