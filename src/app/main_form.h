// The main window object, the program's coordinator: it starts the program,
// owns the screens, the game, the settings and the shared engine handles,
// carries the engine's three handlers, and hands the frame to the screen or
// the game of the present state. Its other jobs live beside it: the menu
// scenery and the opening swirl (MenuScenery), the music (GameMusic), the
// end of a game (GameEnding), restarts and links (Restarts) and what prints
// over every screen (HeadsUp). It is handed down to the screens as their
// MenuHost and to the game as its GameHost.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop.h"
#include "app/flow.h"
#include "app/game_ending.h"
#include "app/game_music.h"
#include "app/game_random.h"
#include "app/game_recorder.h"
#include "app/heads_up.h"
#include "app/input_dispatch.h"
#include "app/menu_scenery.h"
#include "app/restarts.h"
#include "app/state_table.h"
#include "app/window_timers.h"
#include "engine/backend.h"
#include "engine/engine.h"
#include "engine/host.h"
#include "game/game_state.h"
#include "game/stored_files.h"
#include "menus/exit_menu.h"
#include "menus/menu_host.h"
#include "online/conn_thrd.h"
#include "online/publisher.h"

class Screen;
class TGame;
class THelpMenu;
class TMainMenu;
class TOptMenu;
class TRecordInputMenu;
class TRecordsMenu;

// How the program ends once the engine run is over.
enum class ProgramEnd {
  kNone,     // still running
  kClose,    // close the window
  kRestart,  // close, then start the program again (it resumes the restart record)
};

// Where the main window starts its engine run.
enum class EngineStart { kWindowed, kFullScreen, kOnActivation };

class TMainForm final : public MenuHost {
 public:
  TMainForm(std::uint32_t randomSeed, DesktopServices desktop);
  ~TMainForm();
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // Window thread: reads the stored files and creates the screens and the
  // game. Tells how the engine run should begin.
  EngineStart FormCreate();
  // The window was activated for the first time after a minimised start.
  void FormActivate();

  // The engine's handlers.
  void ThreeImpactInit();
  void ThreeImpactRun();
  void ThreeImpactExit();
  engine::FrameHandlers Handlers();

  // Handlers of the window and its timers, carried out at the start of a
  // frame in the order they happened.
  void WindowEvents(const std::vector<engine::WindowEvent>& events);

  // Ends the engine run and starts the window's timer of that kind: 100 ms
  // later the window closes and the program ends or starts again (see
  // InterruptKind).
  void Interrupt(int kind) override;
  // How the program ends once its window has closed.
  ProgramEnd End() const { return end_; }
  // Whether the window has closed (the timer of an interruption ran out).
  bool WindowClosed() const { return windowClosed_; }
  // Runs the window's timers that are due now. Called at the start of every
  // frame, and by the window after the engine run until it closes.
  void TimersStep();

  // --- what runs now ---
  std::uint8_t GameState() const override { return flow_.State(); }
  std::uint8_t MenuMode() const override { return flow_.MenuMode(); }
  void GoTo(std::uint8_t state) override { flow_.GoTo(state); }
  void Ask(std::uint8_t state, TExitMenu::Answers answers, std::uint8_t selected = 0) override {
    flow_.Ask(state, std::move(answers), selected);
  }
  Flow& StateFlow() { return flow_; }
  void BackToMenus() override { flow_.BackToMenus(); }

  // --- the game's recording ---
  void GameBegins() override;
  void RecordEntered(int position) override;
  // Called by the flow when the game leaves the states it is played in.
  void GameEnds();
  // The frame tap that records the games; the program hands it to the engine.
  GameRecorder& Recorder() { return recorder_; }
  // A restart keeps the game's recording with the level; false when it
  // cannot be written.
  bool SaveRecordingForRestart() const;

  // --- shared operations ---
  int RandomInt(int n) override;
  const GameRandom& Random() const { return random_; }
  // The main menu as it comes once the opening swirl has run.
  void SkipOpening();
  // Puts the program where a recorded game found it at the start of the
  // frame that chose NEW GAME (the opening is over then).
  void PutProgram(const replay::GameStart& start, std::uint32_t seed, std::uint64_t draws);
  iHandle CreateImageSprite(const char* model, const char* picture, float scaleX,
                            float scaleY) override;
  void ShowLevelSprites();
  void HideLevelSprites() override;
  void LevelPriorityPlay();
  void LevelPriorityDialog() override;
  void PlayMusic(const std::string& name) override { music_.Play(name); }
  void StopMusic(const std::string&) override { music_.Stop(); }
  bool WriteRestartRecord(std::uint8_t startAtOnce, std::uint8_t state) override {
    return restarts_.WriteRestartRecord(startAtOnce, state);
  }
  bool PrepareRestart(std::uint8_t startAtOnce) { return restarts_.PrepareRestart(startAtOnce); }
  void ShowNotice(const std::string& text) override { headsUp_.ShowNotice(text); }
  const std::string& Notice() const { return headsUp_.Notice(); }
  bool StartedFromRestart() const { return restarts_.StartedFromRestart(); }
  void PlayMenuChangeSound(bool now = true) override;

  // --- the menus and the end of a game ---
  void OpenLink(LinkKind kind) override { restarts_.OpenLink(kind); }
  // Escape during a level: asks whether to leave it for the main menu.
  void AskLeaveLevel();
  // Asks again the question of the present state with its answers, as a
  // restart brings it back (tests put a question's state this way too).
  void AskQuestionOfState();
  // What the answers to the question of the present state do.
  TExitMenu::Answers AnswersOfState();
  void ShowMenuScenery(bool withSky) override { scenery_.Show(withSky); }
  void HideMenuScenery() override { scenery_.Hide(); }
  TMenuWalker& MenuCompanion(int number) override { return scenery_.Companion(number); }
  // Once per frame while the menus are active: the parade, the raven, the sun.
  void MenuSceneryStep() { scenery_.Step(); }
  void EnableGameOverTimer() override { ending_.EnableGameOverTimer(); }
  bool OfferRecordEntry() { return ending_.OfferRecordEntry(); }
  void StartScoreSubmission() override { ending_.StartScoreSubmission(); }
  // Timer7: the game-over picture goes and the game ends.
  void EndOfGameStep() { ending_.EndOfGameStep(); }
  // The boss key (in the window: minimise and mute; in full screen it
  // restarts, which comes with the saved game) and the display switch.
  void BossAction();
  void DisplaySwitch() { restarts_.DisplaySwitch(); }

  // --- the screens and the game, for the program's own parts and tests ---
  TMainMenu& MainMenuScreen() { return *mainMenu_; }
  THelpMenu& HelpScreen() { return *helpMenu_; }
  TExitMenu& Questions() { return *exitMenu_; }
  TRecordsMenu& RecordsScreen() { return *recordsMenu_; }
  TOptMenu& OptionsScreen() { return *optMenu_; }
  TRecordInputMenu& NameEntry() { return *recordInputMenu_; }
  TGame& RunningGame() { return *game_; }
  const TGame& RunningGame() const { return *game_; }
  std::int32_t GameScore() const override;
  void RecreateDialogPanels() override;
  std::string PlayerName() const override;
  void RestorePlayerName(const std::string& name) override;

  // The screen of a game state (none while a level runs), and whether it
  // answers keys and the pointer in that state.
  struct StateScreen {
    Screen* screen = nullptr;
    bool takesInput = false;
  };
  StateScreen ScreenOf(std::uint8_t state);
  // The screen object of a kind of the state table (none for kNone).
  Screen* ScreenOfKind(StateScreenKind kind);

  // --- the parts of the program beside the main window ---
  MenuScenery& Scenery() { return scenery_; }
  GameMusic& Music() { return music_; }
  GameEnding& Ending() { return ending_; }
  Restarts& Restart() { return restarts_; }

  // The window's timers: 1 to 4 end the program, 6 and 7 end a game.
  const WindowTimers& Timers() const { return timers_; }
  // The desktop's services the game was started with (links, documents).
  const DesktopServices& Desktop() const { return desktop_; }
  // The score server the results are sent to; the command line may name
  // another one before the window is created.
  const PublisherSettings& Publisher() const { return publisher_; }
  void UseScoreServer(const PublisherSettings& publisher) { publisher_ = publisher; }

 private:
  void ShowScreenOfState();
  // What a game recorded from this frame on begins with.
  GameRecorder::ProgramNow ProgramNow() const;
  // The opening swirl has run: the main menu comes.
  void OpeningEnded();
  // A restarted program takes back the recording saved with the level.
  void ResumeRecording();
  // "Exit To Menu?": YES ends the game, NO plays on.
  TExitMenu::Answers LeaveLevelAnswers();
  void TimerFired(WindowTimers::Id timer);

  WindowTimers timers_;
  Flow flow_{*this};

  // The screens and the game.
  std::unique_ptr<TMainMenu> mainMenu_;
  std::unique_ptr<THelpMenu> helpMenu_;
  std::unique_ptr<TExitMenu> exitMenu_;
  std::unique_ptr<TRecordsMenu> recordsMenu_;
  std::unique_ptr<TOptMenu> optMenu_;
  std::unique_ptr<TRecordInputMenu> recordInputMenu_;
  std::unique_ptr<TGame> game_;

  DesktopServices desktop_;
  PublisherSettings publisher_ = PublisherSettings::Defaults();
  InputDispatch input_{*this};

  MenuScenery scenery_{*this};
  GameMusic music_{Settings};
  Restarts restarts_{*this, desktop_, publisher_};
  GameEnding ending_{*this, timers_, publisher_};
  HeadsUp headsUp_{*this};
  iHandle menuChangeSound_ = 0;
  GameRandom random_;
  GameRecorder recorder_{[this] { return ProgramNow(); }};
  ProgramEnd end_ = ProgramEnd::kNone;
  bool windowClosed_ = false;
  bool engineStarted_ = false;
};
