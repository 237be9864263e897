// The restart that keeps a running level, and the window's commands around
// it: the program is ended as its window would end it, and a second program
// starts on the same working folder and a fresh engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/keys.h"
#include "engine/paths.h"
#include "game/game.h"
#include "hero/hero.h"
#include "level/diamond.h"
#include "level/platform.h"
#include "menus/exit_menu.h"
#include "menus/help_menu.h"
#include "menus/main_menu.h"
#include "menus/opt_menu.h"
#include "menus/record_input_menu.h"
#include "support/local_http_server.h"
#include "support/menu_program.h"

namespace {

using testsupport::MenuProgramTest;

constexpr int kF12 = 88;

class RestartTest : public MenuProgramTest {
 protected:
  void UseFullScreen() {
    TSettings settings = TSettings::Defaults();
    settings.SetDisplay(false);
    folder_.Write("data/settings.dat",
                  std::vector<std::uint8_t>(settings.bytes.begin(), settings.bytes.end()));
    backend().SetFullScreen(true);
  }

  void PlayIntoALevel() {
    StartAtMenu();
    Press(keys::kEnter);  // NEW GAME
    for (int i = 0; i < 100 && form().GameState() != gsPlaying; ++i) Play(1);
    ASSERT_EQ(form().GameState(), gsPlaying);
    Play(250);  // the UFO has landed and the hero walked out
    ASSERT_EQ(form().GameState(), gsPlaying);
    ASSERT_FALSE(form().RunningGame().InOpening());
  }

  // The window's timer closes the window `ms` after the engine run ended.
  bool ClosedAfter(std::uint32_t ms) {
    backend().SetTickCount(interruptedAt_ + ms);
    backend().PumpEvents(world());  // the window thread reads the clock
    form().TimersStep();
    return form().WindowClosed();
  }
  void NoteInterruption() { interruptedAt_ = engine::TickCount(); }

  // The old program is gone; the operating system starts the program file
  // again in the same working folder.
  EngineStart StartAgain() {
    FreshProgram();
    return form_->FormCreate();
  }
  void FreshProgram() {
    form_.reset();
    auto backend = std::make_unique<engine::HeadlessBackend>();
    backend_ = backend.get();
    engine::Install(std::move(backend));
    DesktopServices desktop;
    desktop.openDocument = [this](const std::string& target) {
      opened_.push_back(target);
      return true;
    };
    form_ = std::make_unique<TMainForm>(kSeed + 7, desktop);
  }

  bool RestartRecordOnDisk() {
    return std::filesystem::exists(folder_.path() / "data" / "boss.dat");
  }
  // Puts a folder where a stored file goes: it cannot be written then.
  void Unwritable(const char* file) {
    std::filesystem::remove(folder_.path() / "data" / file);
    std::filesystem::create_directories(folder_.path() / "data" / file / "in-the-way");
  }

  // A game lost with a score for the table, the name typed, and the
  // question whether to send it up.
  void PlayToTheSendQuestion(std::int32_t score) {
    StartAtMenu();
    form().MainMenuScreen().StartNewGame();
    Play(1);
    form().RunningGame().SetScore(score);
    form().EnableGameOverTimer();
    Play(75 * 3 + 2);
    ASSERT_EQ(form().GameState(), gsNameEntryName);
    Press(keys::kUp);  // CANCEL
    Press(keys::kUp);  // OK
    Press(keys::kEnter);
    ASSERT_EQ(form().GameState(), gsAskSendResult);
  }

  std::uint32_t interruptedAt_ = 0;
};

// The player plays into a level in full screen and presses the boss key; the
// game goes, and a new program waits minimised with the level. Brought back,
// it plays on with the same level, score, lives and time.
TEST_F(RestartTest, BossKeyInFullScreenBringsTheSameLevelBack) {
  UseFullScreen();
  PlayIntoALevel();
  TGame& game = form().RunningGame();
  game.SetScore(555);
  const std::int32_t level = game.Level(), score = game.Score(), lives = game.Lives();
  const long double time = game.LevelTime();
  const long double heroX = game.Hero().X;
  const std::size_t platforms = game.Platforms().size(), enemies = game.Enemies().size();
  const Vector2 ufo = world().Sprite(game.UfoSprite())->place;

  Press(kF12);
  NoteInterruption();
  EXPECT_EQ(form().End(), ProgramEnd::kRestart);
  const auto record = engine::ReadWholeFile("data\\boss.dat");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ((*record)[0], 0);  // wait minimised
  EXPECT_EQ((*record)[1], gsPlaying);
  EXPECT_EQ((*record)[2], 0);
  // The window goes 100 ms later, not at once.
  EXPECT_FALSE(ClosedAfter(99));
  EXPECT_TRUE(ClosedAfter(100));

  ASSERT_EQ(StartAgain(), EngineStart::kOnActivation);
  EXPECT_TRUE(RestartRecordOnDisk());  // kept while the program waits
  EXPECT_EQ(form().GameState(), gsPlaying);
  form().FormActivate();
  form().ThreeImpactInit();
  EXPECT_FALSE(RestartRecordOnDisk());
  TGame& again = form().RunningGame();
  EXPECT_EQ(again.Level(), level);
  EXPECT_EQ(again.Score(), score);
  EXPECT_EQ(again.Lives(), lives);
  EXPECT_EQ(again.LevelTime(), time);
  EXPECT_EQ(again.Hero().X, heroX);
  EXPECT_EQ(again.Platforms().size(), platforms);
  EXPECT_EQ(again.Enemies().size(), enemies);
  EXPECT_LT(form().Scenery().IntroTimer, 0);  // no opening swirl
  EXPECT_TRUE(Shown(again.Hero().Sprite));
  EXPECT_TRUE(Shown(again.Platforms().front()->Sprite));
  // The UFO stands where it landed; the menus' sky and pointer stay away.
  EXPECT_FLOAT_EQ(world().Sprite(again.UfoSprite())->place.x, ufo.x);
  EXPECT_FLOAT_EQ(world().Sprite(again.UfoSprite())->place.y, ufo.y);
  EXPECT_FALSE(Shown(form().Scenery().SunSprite));
  EXPECT_FALSE(Shown(form().Scenery().MenuCloudSprite));
  EXPECT_FALSE(Shown(form().CursorSprite()));

  Play(75);
  EXPECT_EQ(form().GameState(), gsPlaying);
  EXPECT_LT(again.LevelTime(), time);  // the clock runs on
  EXPECT_EQ(again.Score(), score);
}

// A level brought back by a restart has its pause and level-complete panels
// over it, as a level that started in this program has; one saved while
// paused comes back paused under its panel until the resume keys.
TEST_F(RestartTest, ARestoredLevelHasItsPanels) {
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "saved paused" : "saved in play");
    UseFullScreen();
    PlayIntoALevel();
    if (paused) {
      Press(keys::kP);
      ASSERT_EQ(form().GameState(), gsPaused);
    }
    Press(kF12);
    ASSERT_EQ(form().End(), ProgramEnd::kRestart);
    ASSERT_EQ(StartAgain(), EngineStart::kOnActivation);
    form().FormActivate();
    form().ThreeImpactInit();
    Play(1);
    TGame& game = form().RunningGame();
    ASSERT_NE(game.PauseSprite(), 0);
    ASSERT_NE(game.LevelCompleteSprite(), 0);
    EXPECT_EQ(form().GameState(), paused ? gsPaused : gsPlaying);
    EXPECT_EQ(Shown(game.PauseSprite()), paused);
    EXPECT_FALSE(Shown(game.LevelCompleteSprite()));
    const long double time = game.LevelTime();

    // P pauses and resumes with the panel, drawn over the level.
    if (!paused) Press(keys::kP);
    ASSERT_EQ(form().GameState(), gsPaused);
    ASSERT_TRUE(Shown(game.PauseSprite()));
    const std::vector<iHandle> drawn = world().DrawList();
    const auto place = [&](iHandle sprite) {
      return std::find(drawn.begin(), drawn.end(), sprite) - drawn.begin();
    };
    EXPECT_GT(place(game.PauseSprite()), place(game.Hero().Sprite));
    EXPECT_GT(place(game.PauseSprite()), place(game.Platforms().back()->Sprite));
    Play(20);
    EXPECT_EQ(game.LevelTime(), time);
    Press(keys::kP);
    EXPECT_EQ(form().GameState(), gsPlaying);
    EXPECT_FALSE(Shown(game.PauseSprite()));

    // The last diamond shows the level-complete panel.
    for (const auto& bonus : game.Bonuses()) {
      if (bonus->Kind() != BonusKind::kDiamond) continue;
      auto& diamond = static_cast<TDiamond&>(*bonus);
      diamond.Taken = 1;
      diamond.HideTime = -1;
      diamond.SinkStep = 0;
    }
    Play(1);
    EXPECT_TRUE(game.LevelComplete());
    EXPECT_TRUE(Shown(game.LevelCompleteSprite()));
    FreshProgram();
  }
}

// The maximise command mid-level switches to full screen through a restart
// that keeps the level; the restarted program starts at once.
TEST_F(RestartTest, MaximiseMidLevelSwitchesTheDisplayAndKeepsTheLevel) {
  PlayIntoALevel();
  const std::int32_t level = form().RunningGame().Level();
  const long double time = form().RunningGame().LevelTime();
  backend().PushWindowEvent(engine::WindowEvent::kMaximiseRequested);
  Play(1);
  EXPECT_EQ(form().End(), ProgramEnd::kRestart);
  EXPECT_FALSE(form().Settings.Display());
  const auto settings = engine::ReadWholeFile("data\\settings.dat");
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ((*settings)[0], 0);

  ASSERT_EQ(StartAgain(), EngineStart::kFullScreen);
  form().ThreeImpactInit();
  EXPECT_EQ(form().GameState(), gsPlaying);
  EXPECT_EQ(form().RunningGame().Level(), level);
  EXPECT_EQ(form().RunningGame().LevelTime(), time);
}

// Alt+Enter in a menu screen comes back to that screen in the other mode,
// without the opening swirl.
TEST_F(RestartTest, AltEnterInTheHelpComesBackToTheHelpWithoutTheSwirl) {
  StartAtMenu();
  form().MainMenuScreen().Hide();
  form().StateFlow().Put(gsHelp);
  form().HelpScreen().Show();
  backend().SetKey(keys::kLeftAlt, true);
  backend().SetKey(keys::kEnter, true);
  Play(2);  // Alt, then Enter with Alt held
  ASSERT_EQ(form().End(), ProgramEnd::kRestart);
  ASSERT_EQ(StartAgain(), EngineStart::kFullScreen);
  form().ThreeImpactInit();
  EXPECT_EQ(form().GameState(), gsHelp);
  EXPECT_LT(form().Scenery().IntroTimer, 0);
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "data" / "game.dat"));
}

// The boss key in full screen while the leave question is up: the level
// comes back with the question whole, its panel in front, and either answer
// works as before the restart.
TEST_F(RestartTest, TheLeaveQuestionComesBackWithItsPanel) {
  for (const bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "YES" : "NO");
    UseFullScreen();
    PlayIntoALevel();
    const long double time = form().RunningGame().LevelTime();
    Press(keys::kEscape);
    ASSERT_EQ(form().GameState(), gsAskExitToMenu);
    const std::int32_t heroPriority = world().Sprite(form().RunningGame().Hero().Sprite)->group;

    Press(kF12);
    ASSERT_EQ(form().End(), ProgramEnd::kRestart);
    ASSERT_EQ(StartAgain(), EngineStart::kOnActivation);
    form().FormActivate();
    form().ThreeImpactInit();
    Play(1);
    EXPECT_EQ(form().GameState(), gsAskExitToMenu);
    EXPECT_TRUE(Shown(form().Questions().FormSprite));
    EXPECT_TRUE(Printed("Exit To Menu?"));
    EXPECT_TRUE(Printed(" YES"));
    EXPECT_TRUE(Shown(form().CursorSprite()));
    EXPECT_TRUE(Shown(form().RunningGame().Hero().Sprite));
    EXPECT_EQ(world().Sprite(form().RunningGame().Hero().Sprite)->group, heroPriority);
    EXPECT_EQ(form().RunningGame().LevelTime(), time);  // the level waits under the question

    form().Questions().Selected = leave ? TExitMenu::kYes : TExitMenu::kNo;
    Press(keys::kEnter);
    EXPECT_FALSE(Shown(form().Questions().FormSprite));
    if (leave) {
      EXPECT_EQ(form().GameState(), gsMainMenu);
      EXPECT_EQ(form().MenuMode(), 1);
    } else {
      EXPECT_EQ(form().GameState(), gsPlaying);
      Play(10);
      EXPECT_LT(form().RunningGame().LevelTime(), time);
    }
    FreshProgram();
  }
}

// The boss key in full screen while the name is typed for the table: the
// restarted game comes back in the same place of the entry, the field being
// typed or neither, and the next letter goes where it went before.
TEST_F(RestartTest, ARestartInTheNameEntryComesBackToTheSameField) {
  struct Case {
    const char* where;
    int key;  // pressed in the name field to get there (0: none)
    std::uint8_t state;
  };
  const Case cases[] = {{"typing the name", 0, gsNameEntryName},
                        {"typing the country", keys::kDown, gsNameEntryCountry},
                        {"done typing", keys::kEnter, gsNameEntry}};
  constexpr int kLetterC = 46;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    UseFullScreen();
    StartAtMenu();
    form().MainMenuScreen().StartNewGame();
    Play(1);
    form().RunningGame().SetScore(4000);
    form().EnableGameOverTimer();
    Play(75 * 3 + 2);
    ASSERT_EQ(form().GameState(), gsNameEntryName);
    form().NameEntry().PlayerName = "Ola";
    if (c.key != 0) Press(c.key);
    ASSERT_EQ(form().GameState(), c.state);

    Press(kF12);
    ASSERT_EQ(form().End(), ProgramEnd::kRestart);
    ASSERT_EQ(StartAgain(), EngineStart::kOnActivation);
    form().FormActivate();
    form().ThreeImpactInit();
    Play(1);
    EXPECT_EQ(form().GameState(), c.state);
    EXPECT_TRUE(Shown(form().NameEntry().FormSprite));

    const std::string name = form().NameEntry().PlayerName;
    const std::string country = form().NameEntry().PlayerCountry;
    Press(kLetterC);
    const std::size_t nameGrew = c.state == gsNameEntryName ? 1 : 0;
    const std::size_t countryGrew = c.state == gsNameEntryCountry ? 1 : 0;
    EXPECT_EQ(form().NameEntry().PlayerName.size(), name.size() + nameGrew);
    EXPECT_EQ(form().NameEntry().PlayerCountry.size(), country.size() + countryGrew);
    FreshProgram();
  }
}

// The boss key in full screen while a result is being sent: the worker does
// not outlive the program, so the restarted game asks again whether to send,
// with the same score and name, and sends when told to.
TEST_F(RestartTest, ARestartWhileSendingAsksToSendAgain) {
  testsupport::LocalHttpServer silent("", testsupport::LocalHttpServer::Mode::kSilent);
  UseFullScreen();
  UseScoreServerAt(silent.host());
  PlayToTheSendQuestion(3000);
  const std::string name = form().NameEntry().PlayerName;
  form().Questions().Yes();
  ASSERT_EQ(form().GameState(), gsSending);
  Play(2);
  ASSERT_EQ(form().GameState(), gsSending);

  Press(kF12);
  ASSERT_EQ(form().End(), ProgramEnd::kRestart);
  testsupport::LocalHttpServer server("OK|1|2|3|Q9|5");
  FreshProgram();
  UseScoreServerAt(server.host());
  ASSERT_EQ(form().FormCreate(), EngineStart::kOnActivation);
  form().FormActivate();
  form().ThreeImpactInit();
  Play(2);
  EXPECT_EQ(form().GameState(), gsAskSendResult);
  EXPECT_TRUE(Shown(form().Questions().FormSprite));
  EXPECT_TRUE(Printed("Highscores page?"));
  EXPECT_EQ(form().RunningGame().Score(), 3000);
  EXPECT_EQ(form().NameEntry().PlayerName, name);

  form().Questions().Selected = TExitMenu::kYes;
  Press(keys::kEnter);
  ASSERT_EQ(form().GameState(), gsSending);
  for (int frame = 0; frame < 2000 && form().GameState() == gsSending; ++frame) {
    Play(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(form().GameState(), gsMainMenu);
  EXPECT_NE(form().Ending().SubmissionWorker->sentRecord().find("score=3000"), std::string::npos);
}

// A restart in a screen that play shows over the main menu (the display
// switch in the options, the boss key anywhere) comes back to both, as play
// left them.
TEST_F(RestartTest, AScreenOverTheMainMenuComesBackOverIt) {
  const struct {
    std::uint8_t state;
    std::function<iHandle()> screen;
  } cases[] = {
      {gsOptions, [this] { return form().OptionsScreen().FormSprite; }},
      {gsOptionsCountry, [this] { return form().OptionsScreen().FormSprite; }},
      {gsHelp, [this] { return form().HelpScreen().FormSprite; }},
      {gsAskExitGame, [this] { return form().Questions().FormSprite; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    TRestartRecord record;
    record.bytes[TRestartRecord::kRestarted] = 1;
    record.bytes[TRestartRecord::kStartAtOnce] = 1;
    record.bytes[TRestartRecord::kMenuMode] = 1;
    record.bytes[TRestartRecord::kGameState] = c.state;
    folder_.Write("data/boss.dat",
                  std::vector<std::uint8_t>(record.bytes.begin(), record.bytes.end()));
    StartAgain();
    form().ThreeImpactInit();
    Play(1);
    EXPECT_EQ(form().GameState(), c.state);
    EXPECT_TRUE(Shown(c.screen()));
    EXPECT_TRUE(Shown(form().MainMenuScreen().ItemSprites[0]));
    EXPECT_FALSE(Shown(form().NameEntry().FormSprite));
  }
}

// A restart record left by a sending game, without its level: the restarted
// game does not wait for a worker that never started.
TEST_F(RestartTest, ARecordOfSendingWithoutItsLevelComesBackToTheMenu) {
  TRestartRecord record;
  record.bytes[TRestartRecord::kRestarted] = 1;
  record.bytes[TRestartRecord::kStartAtOnce] = 1;
  record.bytes[TRestartRecord::kGameState] = gsSending;
  folder_.Write("data/boss.dat",
                std::vector<std::uint8_t>(record.bytes.begin(), record.bytes.end()));
  ASSERT_EQ(StartAgain(), EngineStart::kWindowed);
  form().ThreeImpactInit();
  Play(2);
  EXPECT_EQ(form().GameState(), gsMainMenu);
  EXPECT_EQ(form().MenuMode(), 1);
  EXPECT_TRUE(Shown(form().MainMenuScreen().ItemSprites[0]));
  EXPECT_FALSE(Printed("Please wait..."));
}

// The restart record goes only once what it names is back: a program ended
// while it waits minimised (a session that logs out) leaves the level to the
// next start, and the pages it opened are not opened again then. A level
// that cannot be read back leaves the player at the main menu, told so.
TEST_F(RestartTest, TheRestartRecordLastsUntilItsLevelIsBack) {
  UseFullScreen();
  PlayIntoALevel();
  const std::int32_t level = form().RunningGame().Level();
  const long double time = form().RunningGame().LevelTime();
  Press(kF12);
  ASSERT_EQ(form().End(), ProgramEnd::kRestart);

  ASSERT_EQ(StartAgain(), EngineStart::kOnActivation);
  FreshProgram();  // ended before its window came back
  EXPECT_TRUE(RestartRecordOnDisk());
  ASSERT_EQ(StartAgain(), EngineStart::kOnActivation);
  form().FormActivate();
  form().ThreeImpactInit();
  EXPECT_FALSE(RestartRecordOnDisk());
  EXPECT_EQ(form().GameState(), gsPlaying);
  EXPECT_EQ(form().RunningGame().Level(), level);
  EXPECT_EQ(form().RunningGame().LevelTime(), time);

  // A link asked for in full screen opens once, however often the waiting
  // program is ended.
  TRestartRecord record;
  record.bytes[TRestartRecord::kGameState] = gsMainMenu;
  record.bytes[TRestartRecord::kMenuMode] = 1;
  record.bytes[TRestartRecord::kOpenSite] = 1;
  folder_.Write("data/boss.dat",
                std::vector<std::uint8_t>(record.bytes.begin(), record.bytes.end()));
  opened_.clear();
  ASSERT_EQ(StartAgain(), EngineStart::kOnActivation);
  FreshProgram();
  ASSERT_EQ(StartAgain(), EngineStart::kOnActivation);
  EXPECT_EQ(opened_.size(), 1u);
  EXPECT_TRUE(RestartRecordOnDisk());
  form().FormActivate();
  form().ThreeImpactInit();
  EXPECT_FALSE(RestartRecordOnDisk());
  EXPECT_EQ(form().GameState(), gsMainMenu);

  // The level's files are gone: the record names a level that cannot come back.
  record.bytes[TRestartRecord::kGameState] = gsPlaying;
  record.bytes[TRestartRecord::kMenuMode] = 0;
  record.bytes[TRestartRecord::kOpenSite] = 0;
  folder_.Write("data/boss.dat",
                std::vector<std::uint8_t>(record.bytes.begin(), record.bytes.end()));
  std::filesystem::remove(folder_.path() / "data" / "game.dat");
  ASSERT_EQ(StartAgain(), EngineStart::kOnActivation);
  form().FormActivate();
  form().ThreeImpactInit();
  Play(1);
  EXPECT_EQ(form().GameState(), gsMainMenu);
  EXPECT_EQ(form().MenuMode(), 1);
  EXPECT_EQ(form().Notice(), kLevelNotResumed);
  EXPECT_TRUE(Printed(kLevelNotResumed));
  EXPECT_FALSE(RestartRecordOnDisk());
}

TEST_F(RestartTest, LeavingAndLosingTheWindowPauseTheLevel) {
  PlayIntoALevel();
  // Another program takes the keyboard: paused, with the pause picture.
  backend().PushWindowEvent(engine::WindowEvent::kFocusLost);
  Play(1);
  EXPECT_EQ(form().GameState(), gsPaused);
  EXPECT_TRUE(Shown(form().RunningGame().PauseSprite()));

  form().StateFlow().Put(gsPlaying);
  iSpriteHide(form().RunningGame().PauseSprite());
  // Minimised: paused without it.
  backend().PushWindowEvent(engine::WindowEvent::kMinimised);
  Play(1);
  EXPECT_EQ(form().GameState(), gsPaused);
  EXPECT_FALSE(Shown(form().RunningGame().PauseSprite()));

  // Coming back to the game brings the window back.
  backend().MinimiseWindow();
  backend().PushWindowEvent(engine::WindowEvent::kFocusGained);
  Play(1);
  EXPECT_FALSE(backend().WindowMinimised());

  // The close button asks whether to leave the level; nothing closes.
  backend().PushWindowEvent(engine::WindowEvent::kCloseRequested);
  Play(1);
  EXPECT_EQ(form().GameState(), gsAskExitToMenu);
  EXPECT_EQ(form().End(), ProgramEnd::kNone);
}

// Leaving the game: the window closes 100 ms later, the program does not
// start again, and "play.url" is opened when the working folder has one.
TEST_F(RestartTest, LeavingTheGameClosesTheWindowAndOpensTheLeavingPage) {
  folder_.Write("play.url", "[InternetShortcut]\nURL=https://example.org/\n");
  StartAtMenu();
  form().Interrupt(3);
  NoteInterruption();
  EXPECT_EQ(form().End(), ProgramEnd::kClose);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(std::filesystem::path(opened_[0]).filename(), "play.url");
  EXPECT_FALSE(ClosedAfter(50));
  EXPECT_TRUE(ClosedAfter(100));
}

// Whatever cannot be written abandons what it was for: the screen stays, the
// player is told, and no restart is left waiting.
TEST_F(RestartTest, FailedWritesAbandonTheOperation) {
  struct Case {
    const char* name;
    const char* file;  // the file that cannot be written
    std::function<void()> act;
    bool windowedAfter;
    const char* notice;
  };
  const Case cases[] = {
      {"boss key in full screen", "game.dat",
       [this] {
         form().Settings.SetDisplay(false);
         Press(kF12);
       },
       false, kLevelNotSaved},
      {"maximise mid-level", "hero.dat",
       [this] {
         backend().PushWindowEvent(engine::WindowEvent::kMaximiseRequested);
         Play(1);
       },
       true, kLevelNotSaved},
      {"maximise, settings", "settings.dat",
       [this] {
         backend().PushWindowEvent(engine::WindowEvent::kMaximiseRequested);
         Play(1);
       },
       true, kSettingsNotSaved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayIntoALevel();
    Unwritable(c.file);
    c.act();
    EXPECT_EQ(form().GameState(), gsPlaying);
    EXPECT_EQ(form().End(), ProgramEnd::kNone);
    EXPECT_EQ(form().Notice(), c.notice);
    EXPECT_FALSE(RestartRecordOnDisk());
    EXPECT_EQ(form().Settings.Display(), c.windowedAfter);
    std::filesystem::remove_all(folder_.path() / "data" / c.file);
    FreshProgram();
  }
}

TEST_F(RestartTest, FailedWritesKeepTheMenuScreens) {
  StartAtMenu();
  const TRecordTable before = form().RecordTable;
  Unwritable("records.dat");

  // Clearing the table.
  form().StateFlow().Put(gsAskClearRecords);
  form().AskQuestionOfState();
  form().Questions().Yes();
  EXPECT_EQ(form().GameState(), gsAskClearRecords);
  EXPECT_EQ(form().Notice(), kRecordsNotSaved);

  // OK in the name entry.
  form().RunningGame().SetScore(5000);
  form().RecordPosition = 1;
  form().StateFlow().Put(gsNameEntry);
  form().NameEntry().PlayerName = "Ola";
  form().NameEntry().Accept();
  EXPECT_EQ(form().GameState(), gsNameEntry);
  EXPECT_EQ(form().RecordTable.bytes, before.bytes);

  // APPLY on the options screen, with and without a new display mode.
  Unwritable("settings.dat");
  for (const bool windowed : {true, false}) {
    form().StateFlow().Put(gsOptions);
    form().PendingSettings = form().Settings;
    form().PendingSettings.SetDisplay(windowed);
    form().PendingSettings.SetSound(false);
    form().OptionsScreen().Apply();
    EXPECT_EQ(form().GameState(), gsOptions);
    EXPECT_TRUE(form().Settings.Sound());
    EXPECT_TRUE(form().Settings.Display());
    EXPECT_EQ(form().End(), ProgramEnd::kNone);
    EXPECT_EQ(form().Notice(), kSettingsNotSaved);
    EXPECT_FALSE(RestartRecordOnDisk());
  }
  Play(1);
  EXPECT_TRUE(Printed(kSettingsNotSaved));
}

}  // namespace
