/*
 * Plays the sending of a record through the game's own form against a local HTTP server. AskToSend
 * puts the form straight into the question whether to send, Yes() starts the worker, and
 * PlayWhileSending plays frames until the state leaves gsSending. The tests then look at the new
 * state, the notice and the requests the server counted. A failed first request leads to
 * gsSendFailed and a retry, while a failed second one returns to the main menu with a notice.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/keys.h"
#include "game/game.h"
#include "menus/exit_menu.h"
#include "menus/record_input_menu.h"
#include "support/local_http_server.h"
#include "support/program.h"

namespace {

using testsupport::LocalHttpServer;

// A game that ended with a new record, its name typed, asking whether to send.
class SubmissionFlowTest : public testsupport::ProgramTest {
 protected:
  void AskToSend(const std::string& host) {
    Start();
    SkipIntro();
    UseScoreServerAt(host);
    form().RunningGame().LoadResources();
    form().RunningGame().SetScore(2500);
    form().NameEntry().PlayerName = "Ada";
    form().Settings.SetCountry("Chile");
    form().StateFlow().PutMenuMode(0);
    form().StateFlow().Put(gsAskSendResult);
    form().AskQuestionOfState();
  }
  // Plays frames, as the game does while the worker talks to the server,
  // until the question is no longer waiting.
  void PlayWhileSending() {
    // The limit of 2000 frames, at 5 ms of sleep each, gives the worker at least 10 seconds; after
    // that the loop ends and the caller's check of the state fails.
    for (int frame = 0; frame < 2000 && form().GameState() == gsSending; ++frame) {
      Play(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

TEST_F(SubmissionFlowTest, AYesSendsTheRecordAndReturnsToTheMainMenu) {
  // Q9 is the fifth field of the handshake answer, and comes back as p=Q9 in the record sent.
  LocalHttpServer server("OK|1|2|3|Q9|5");
  AskToSend(server.host());
  form().Questions().Yes();
  EXPECT_EQ(form().GameState(), gsSending);
  PlayWhileSending();
  EXPECT_EQ(form().GameState(), gsMainMenu);
  EXPECT_EQ(form().MenuMode(), 1);
  ASSERT_EQ(server.targets().size(), 2u);
  EXPECT_EQ(form().Ending().SubmissionWorker->sentRecord(),
            "type=0|name=Ada|score=2500|key=T|p=Q9|add=Chile|z=");
}

// The main menu that follows says whether the record reached the server.
TEST_F(SubmissionFlowTest, BackAtTheMainMenuTheBottomOfTheScreenSaysWhetherTheRecordWent) {
  struct Case {
    LocalHttpServer::Mode mode;
    std::string notice;
  };
  const Case cases[] = {
      {LocalHttpServer::Mode::kAnswer, "Your record was sent to the world's high scores."},
      {LocalHttpServer::Mode::kFirstOnly,
       "Your record could not be sent to the world's high scores."},
  };
  for (const Case& c : cases) {
    // A fresh form for each case, so that no notice or state is left from the case before.
    form_ = std::make_unique<TMainForm>(kSeed, form().Desktop());
    LocalHttpServer server("OK|1|2|3|Q9|5", c.mode);
    AskToSend(server.host());
    form().Questions().Yes();
    PlayWhileSending();
    EXPECT_EQ(form().GameState(), gsMainMenu) << c.notice;
    // Two requests in both cases: with kFirstOnly the server still counts the second one, so the
    // failure comes after the handshake.
    EXPECT_EQ(server.targets().size(), 2u) << c.notice;
    EXPECT_EQ(form().Notice(), c.notice);
  }
}

TEST_F(SubmissionFlowTest, WithTheServerDownTheGameAsksToRetryAndRetriesWithANewWorker) {
  // The server is gone at the end of the block, which leaves an address where nothing answers.
  std::string host;
  {
    LocalHttpServer gone("OK");
    host = gone.host();
  }
  AskToSend(host);
  form().Questions().Yes();
  PlayWhileSending();
  EXPECT_EQ(form().GameState(), gsSendFailed);
  const ConnThrd* first = form().Ending().SubmissionWorker.get();

  LocalHttpServer server("OK|a|b|c|d");
  UseScoreServerAt(server.host());
  form().Questions().Yes();
  EXPECT_EQ(form().GameState(), gsSending);
  EXPECT_NE(form().Ending().SubmissionWorker.get(), first);
  PlayWhileSending();
  EXPECT_EQ(form().GameState(), gsMainMenu);
  EXPECT_EQ(server.targets().size(), 2u);
}

TEST_F(SubmissionFlowTest, WhileSendingTheFramesGoOnAndTheQuestionIgnoresInput) {
  LocalHttpServer server("", LocalHttpServer::Mode::kSilent);
  AskToSend(server.host());
  form().Questions().Yes();
  const auto before = backend().frames();
  // Enter would confirm an ordinary question, so an unchanged state shows that input is ignored.
  backend().TapKey(keys::kEnter);
  backend().TapKey(keys::kEscape);
  Play(50);
  EXPECT_EQ(backend().frames() - before, 50u);
  EXPECT_EQ(form().GameState(), gsSending);
}

}  // namespace
