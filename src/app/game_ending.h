// The end of a game: the game-over picture, then the name entry when the
// score beats the table (or the main menu), and the hand-over of a result
// sent to the score server once the worker has finished.
#pragma once

#include <memory>

#include "app/window_timers.h"
#include "online/conn_thrd.h"
#include "online/publisher.h"

class TMainForm;

class GameEnding {
 public:
  GameEnding(TMainForm& host, WindowTimers& timers, const PublisherSettings& publisher)
      : host_(host), timers_(timers), publisher_(publisher) {}

  // A worker ready for the first result of this run.
  void Start();
  // The last life is lost: the game-over picture stays a second, then two.
  void EnableGameOverTimer();
  // Timer6: a second is over, the game-over state begins.
  void GameOverStep();
  // Timer7: the game-over picture goes and the game ends.
  void EndOfGameStep();
  // The name entry when the score beats the table, else the main menu. True
  // when the name entry opened.
  bool OfferRecordEntry();
  // " YES" to sending the result: "Please wait..." while it goes.
  void StartScoreSubmission();
  // Once per frame while the result goes: what the worker's end changes on
  // screen happens here, on the first frame after it finished.
  void SubmissionHandOver();

  // The one score worker: made at start-up, replaced by every start of a
  // submission.
  std::unique_ptr<ConnThrd> SubmissionWorker;

 private:
  TMainForm& host_;
  WindowTimers& timers_;
  const PublisherSettings& publisher_;
  // Whether the record being sent has its game's recording to follow it.
  bool gameGoesAlong_ = false;
};
