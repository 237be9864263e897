// The main window object: it owns the screens, the game, the settings and
// every shared engine handle, and carries the engine's three handlers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/input_dispatch.h"
#include "app/window_timers.h"
#include "engine/backend.h"
#include "engine/engine.h"
#include "engine/host.h"
#include "game/game_state.h"
#include "game/stored_files.h"
#include "menus/menu_host.h"
#include "online/conn_thrd.h"
#include "online/publisher.h"

class Screen;
class TMainMenu;
class THelpMenu;
class TExitMenu;
class TRecordsMenu;
class TOptMenu;
class TRecordInputMenu;
class TGame;
class TMenuRaven;
class TMenuCangoroo;
class TMenuMouse;
class TMenuBlue;
class TMenuToothy;
class TMenuMartian;
class TMenuWalker;

// How the program ends once the engine run is over.
enum class ProgramEnd {
  kNone,     // still running
  kClose,    // close the window
  kRestart,  // close, then start the program again (it resumes the restart record)
};

// What the program asks of the desktop around it.
struct DesktopServices {
  // Opens a document or address with the desktop's default program; false
  // when that program could not be started.
  std::function<bool(const std::string&)> openDocument;
  // Whether the desktop has a program to open documents at all (assumed
  // when not given).
  std::function<bool()> canOpenDocuments;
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

  // --- shared operations ---
  int RandomInt(int n) override;
  iHandle CreateImageSprite(const char* model, const char* picture, float scaleX,
                            float scaleY) override;
  void ShowLevelSprites();
  void HideLevelSprites() override;
  void LevelPriorityPlay() override;
  void LevelPriorityDialog() override;
  void PlayMusic(const std::string& name) override;
  void StopMusic(const std::string& name) override;
  // False when the record could not be written (nothing is restarted then).
  bool WriteRestartRecord(std::uint8_t startAtOnce) override;
  // Writes what a restarted program resumes: the running level, if there is
  // one, and the restart record. False when something could not be written;
  // no restart may follow then, and no restart record is left behind.
  bool PrepareRestart(std::uint8_t startAtOnce);
  // A short message to the player at the bottom of the screen for a few
  // seconds, over whatever screen is up.
  void ShowNotice(const std::string& text) override;
  const std::string& Notice() const { return notice_; }
  bool StartedFromRestart() const { return RestartRecord.bytes[TRestartRecord::kRestarted] != 0; }
  // Plays the menu's change sound when sounds are on.
  void PlayMenuChangeSound(bool now = true) override;

  // --- the menus and the end of a game ---
  // Opens one of the publisher's addresses: in the window at once (the
  // window steps aside), in full screen through a restart.
  void OpenLink(LinkKind kind) override;
  // Escape during a level: asks whether to leave it for the main menu.
  void AskLeaveLevel();
  // The backdrop of the menus: background, corner picture, the walkers and
  // the raven; with the sky, the sun and the cloud as well.
  void ShowMenuScenery(bool withSky) override;
  void HideMenuScenery() override;
  // The martian's companions by number: 0 kangaroo, 1 mouse, 2 blue, 3 toothy.
  TMenuWalker& MenuCompanion(int number) override;
  // Once per frame while the menus are active: the parade, the raven, the sun.
  void MenuSceneryStep();
  // The last life is lost: the game-over picture stays a second, then two.
  void EnableGameOverTimer() override;
  // After a game: the name entry when the score beats the table, else the
  // main menu. True when the name entry opened.
  bool OfferRecordEntry() override;
  // " YES" to sending the result: "Please wait..." while it goes.
  void StartScoreSubmission() override;
  // Timer7: the game-over picture goes and the game ends.
  void EndOfGameStep();
  // The boss key (in the window: minimise and mute; in full screen it
  // restarts, which comes with the saved game) and the display switch.
  void BossAction();
  void DisplaySwitch();

  // --- what the screens and the game reach through their hosts ---
  TMainMenu& MainMenuScreen() override { return *MainMenu; }
  THelpMenu& HelpScreen() override { return *HelpMenu; }
  TExitMenu& Questions() override { return *ExitMenu; }
  TRecordsMenu& RecordsScreen() override { return *RecordsMenu; }
  TOptMenu& OptionsScreen() override { return *OptMenu; }
  TRecordInputMenu& NameEntry() override { return *RecordInputMenu; }
  TGame& RunningGame() override { return *Game; }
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

  // --- application state ---
  TRestartRecord RestartRecord;

  iHandle BackgroundSprite = 0;
  Vector2 BackgroundScale{0, 0};
  Vector2 BackgroundPlace{0, 0};
  iHandle CornerSprite = 0;
  iHandle SunSprite = 0;
  Vector2 SunScale{6.4f, 6.4f};
  long double SunPhase = 0;
  long double SunAngle = 0;
  iHandle MenuCloudSprite = 0;
  iHandle MenuChangeSound = 0;
  iHandle IntroParticles = 0;
  iHandle IntroEmitter = 0;
  long double IntroTimer = -1.0L;
  long double SpiralAngle = 0;
  std::int32_t ZoomCounter = 0;

  // Music.
  iHandle MusicSong = 0;
  std::int32_t LastSongOrder = 0;
  std::string MusicName;
  bool RestorePending = false;
  bool SavedSoundOn = false;
  bool SavedMusicOn = false;

  // The window's timers: 1 to 4 end the program, 6 and 7 end a game.
  WindowTimers Timers;

  // Screens, game and scenery.
  std::unique_ptr<TMainMenu> MainMenu;
  std::unique_ptr<THelpMenu> HelpMenu;
  std::unique_ptr<TExitMenu> ExitMenu;
  std::unique_ptr<TRecordsMenu> RecordsMenu;
  std::unique_ptr<TOptMenu> OptMenu;
  std::unique_ptr<TRecordInputMenu> RecordInputMenu;
  std::unique_ptr<TGame> Game;
  std::vector<std::unique_ptr<TMenuRaven>> MenuRavens;
  std::unique_ptr<TMenuCangoroo> MenuCangoroo;
  std::unique_ptr<TMenuMouse> MenuMouse;
  std::unique_ptr<TMenuBlue> MenuBlue;
  std::unique_ptr<TMenuToothy> MenuToothy;
  std::unique_ptr<TMenuMartian> MenuMartian;

  DesktopServices Desktop;
  PublisherSettings Publisher = PublisherSettings::Defaults();
  // The one score worker: made at start-up, replaced by every start of a
  // submission.
  std::unique_ptr<ConnThrd> SubmissionWorker;
  InputDispatch Input{*this};

 private:
  void IntroStep();
  void SubmissionHandOver();
  void ShowScreenOfState();
  void MusicLoopCheck();
  void BossReturn();
  void PrintLevelAndScore();
  void PrintNotice();
  void TimerFired(WindowTimers::Id timer);
  void OpenRequestedLinks();

  std::mt19937 random_;
  ProgramEnd end_ = ProgramEnd::kNone;
  bool windowClosed_ = false;
  std::string notice_;
  int noticeFrames_ = 0;
  bool engineStarted_ = false;
};
