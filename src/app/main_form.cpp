#include "app/main_form.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/state_table.h"
#include "app/table_recordings.h"
#include "engine/host.h"
#include "engine/paths.h"
#include "engine/world.h"
#include "game/game.h"
#include "kit/sprite_calls.h"
#include "menus/exit_menu.h"
#include "menus/help_menu.h"
#include "menus/main_menu.h"
#include "menus/opt_menu.h"
#include "menus/record_input_menu.h"
#include "menus/records_menu.h"

namespace {

constexpr const char* kLoadingPicture = "data\\loading.png";
constexpr const char* kFontFile = "data\\_font\\BubbleGum.wid";
// The same letters in cells of one width, for the high-score table's columns.
constexpr const char* kTableFontFile = "data\\_font\\BubbleGumTable.wid";
constexpr const char* kLeaveDocument = "play.url";
// The recording of the game a restart saved with the level.
constexpr const char* kSavedRecordingFile = "data\\game.tvx";

static_assert(TSettings::kSize == replay::kSettingsBytes);

// The window closes this long after an interruption ended the engine run.
constexpr std::uint32_t kInterruptMs = 100;

}  // namespace

TMainForm::TMainForm(std::uint32_t randomSeed, DesktopServices desktop)
    : desktop_(std::move(desktop)), random_(randomSeed) {}

TMainForm::~TMainForm() = default;

void TMainForm::GameBegins() {
  recorder_.Begin();
}

GameRecorder::ProgramNow TMainForm::ProgramNow() const {
  GameRecorder::ProgramNow now;
  replay::GameStart& start = now.start;
  std::ranges::copy(Settings.bytes, start.settings.begin());
  if (mainMenu_) start.menuItem = mainMenu_->Selected;
  if (exitMenu_) start.questionAnswer = exitMenu_->Selected;
  start.lastPointerX = static_cast<double>(input_.LastPointerX);
  start.lastPointerY = static_cast<double>(input_.LastPointerY);
  const engine::World::Counters counters = engine::CurrentWorld().CountersNow();
  start.nextHandle = static_cast<std::uint32_t>(counters.nextHandle);
  start.particleWord = counters.particleWord;
  // A notice that no longer fits the recording's bounds is not shown again.
  if (headsUp_.Notice().size() <= replay::kMaxNoticeLength &&
      std::ranges::all_of(headsUp_.Notice(), [](char c) { return c >= 0x20 && c <= 0x7E; })) {
    start.notice = headsUp_.Notice();
    start.noticeFrames = static_cast<std::uint32_t>(
        std::clamp<int>(headsUp_.NoticeFrames(), 0, replay::kMaxNoticeFrames));
  }
  now.seed = random_.Seed();
  now.draws = random_.Draws();
  return now;
}

void TMainForm::PutProgram(const replay::GameStart& start, std::uint32_t seed,
                           std::uint64_t draws) {
  std::ranges::copy(start.settings, Settings.bytes.begin());
  mainMenu_->Selected = start.menuItem;
  exitMenu_->Selected = start.questionAnswer;
  input_.LastPointerX = start.lastPointerX;
  input_.LastPointerY = start.lastPointerY;
  engine::CurrentWorld().PutCounters({static_cast<iHandle>(start.nextHandle), start.particleWord});
  headsUp_.PutNotice(start.notice, static_cast<int>(start.noticeFrames));
  random_.Put(seed, draws);
}

void TMainForm::GameEnds() {
  recorder_.End(game_->Level(), game_->Score());
}

void TMainForm::RecordEntered(int position) {
  if (!recorder_.Game()) return;
  // The table's entry stands without it: the recording is for watching
  // and for the score server.
  KeepEntryRecording(RecordTable, position, replay::EncodeRecording(*recorder_.Game()));
}

bool TMainForm::SaveRecordingForRestart() const {
  if (!recorder_.Game()) {
    std::remove(engine::ResolvePath(kSavedRecordingFile, engine::FileHome::kSaves).c_str());
    return true;
  }
  return replay::SaveRecording(kSavedRecordingFile, *recorder_.Game());
}

void TMainForm::ResumeRecording() {
  const std::string path = engine::ResolvePath(kSavedRecordingFile, engine::FileHome::kSaves);
  replay::DecodedRecording saved = replay::LoadRecording(kSavedRecordingFile);
  std::remove(path.c_str());
  if (!saved.recording) return;
  if (GamePlayedIn(GameState())) {
    recorder_.GoOn(std::move(*saved.recording), random_.Seed());
  } else {
    recorder_.KeepEnded(std::move(*saved.recording));
  }
}

int TMainForm::RandomInt(int n) {
  if (n <= 1) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(random_);
}

EngineStart TMainForm::FormCreate() {
  ending_.Start();
  music_.ForgetMute();
  flow_.PutMenuMode(1);

  StartupFiles files = LoadStartupFiles();
  Settings = files.settings;
  RecordTable = files.records;
  if (files.restart) {
    restarts_.RestartRecord = *files.restart;
    flow_.Put(files.restart->bytes[TRestartRecord::kGameState]);
    flow_.PutMenuMode(files.restart->bytes[TRestartRecord::kMenuMode] != 0 ? 1 : 0);
  }

  mainMenu_ = std::make_unique<TMainMenu>(*this);
  helpMenu_ = std::make_unique<THelpMenu>(*this);
  exitMenu_ = std::make_unique<TExitMenu>(*this);
  recordsMenu_ = std::make_unique<TRecordsMenu>(*this);
  optMenu_ = std::make_unique<TOptMenu>(*this);
  recordInputMenu_ = std::make_unique<TRecordInputMenu>(*this);
  game_ = std::make_unique<TGame>(*this);

  const EngineStart display =
      Settings.Display() ? EngineStart::kWindowed : EngineStart::kFullScreen;
  if (!StartedFromRestart()) {
    flow_.Put(gsMainMenu);
    engineStarted_ = true;
    return display;
  }
  EngineStart start = EngineStart::kOnActivation;
  if (restarts_.RestartRecord.bytes[TRestartRecord::kStartAtOnce] != 0) {
    engineStarted_ = true;
    start = display;
  }
  restarts_.OpenRequestedLinks();
  return start;
}

void TMainForm::FormActivate() {
  if (!StartedFromRestart()) return;
  engineStarted_ = true;
  PlayMusic("1");
}

engine::FrameHandlers TMainForm::Handlers() {
  engine::FrameHandlers handlers;
  handlers.init = [this] { ThreeImpactInit(); };
  handlers.run = [this] { ThreeImpactRun(); };
  handlers.exit = [this] { ThreeImpactExit(); };
  handlers.windowEvents = [this](const auto& events) { WindowEvents(events); };
  return handlers;
}

iHandle TMainForm::CreateImageSprite(const char* model, const char* picture, float scaleX,
                                     float scaleY) {
  const iHandle sprite = iSpriteCreate(model, 0);
  iSpriteTextureSwap(sprite, iTextureCreate(picture));
  ScaleSprite(sprite, scaleX, scaleY);
  return sprite;
}

void TMainForm::ThreeImpactInit() {
  // The engine's settings and the camera.
  iEscEnable(0);
  camera_ = iCameraCreate(0, 0, 1, 1);
  CameraPlace = {0, 0, -10};
  iCameraLocationSet(camera_, &CameraPlace);
  iCameraFovSet(camera_, 45);
  iTextureMipLevelsSet(1);

  scenery_.BuildSwirl(camera_);

  // The loading picture, drawn at once.
  loadingSprite_ = iSpriteCreate(kSpriteModelFile, camera_);
  iSpriteTextureSwap(loadingSprite_, iTextureCreate(kLoadingPicture));
  ScaleSprite(loadingSprite_, 20, 15);
  iSpritePrioritySet(loadingSprite_, 1);
  iSpriteShow(loadingSprite_);
  iSpriteRender(loadingSprite_, -1);

  scenery_.Build(camera_, StartedFromRestart());

  // The game-over picture.
  gameOverSprite_ = CreateImageSprite(kSpriteModelFile, "data\\gameover.png", 1, 1);
  ScaleSprite(gameOverSprite_, 15, 15);
  PlaceSprite(gameOverSprite_, 0, 0);
  iSpriteRender(loadingSprite_, -1);
  iSpritePrioritySet(gameOverSprite_, 1);

  // A level that was running before the restart. Without its files there
  // is no level to go back to: the game resumes at the main menu instead.
  if (LevelRunsIn(GameState())) {
    game_->LoadResources();
    if (game_->LoadGame()) {
      ResumeRecording();
    } else {
      flow_.Put(gsMainMenu);
      flow_.PutMenuMode(1);
      ShowNotice(kLevelNotResumed);
    }
  }
  // What the restart record named is back, or cannot come back: the record
  // has served. Until now it stays on disk, so that a program ended while
  // it waited minimised leaves the level to the next start.
  if (StartedFromRestart()) RemoveRestartRecord();

  // The screens, the font and the pointer.
  iSpriteRender(loadingSprite_, -1);
  mainMenu_->Build();
  helpMenu_->Build();
  recordsMenu_->Build();
  optMenu_->Build();
  recordInputMenu_->Build();
  exitMenu_->Build();
  iSpriteRender(loadingSprite_, -1);

  iTextureMipLevelsSet(0);
  menuFont_ = iFontCreate(kFontFile, camera_);
  tableFont_ = iFontCreate(kTableFontFile, camera_);
  iSpriteRender(loadingSprite_, -1);
  iTextureMipLevelsSet(1);

  cursorSprite_ = CreateImageSprite(kSpriteModelFile, "data\\cursor.png", 1, 1);
  const Vector2 pointerCentre{0.5f, 0.5f};
  iMouseReset(&pointerCentre);

  // The screen of the state we are in.
  // The options screen edits a copy of the settings in all three of its
  // states; an empty copy would be saved by "APPLY" over the player's own.
  if (RowOf(GameState()).screen == StateScreenKind::kOptions) PendingSettings = Settings;
  ShowScreenOfState();
  iSpriteRender(loadingSprite_, -1);

  // Scenery, pointer, sound, and the level's sprites.
  if (MenuMode()) ShowMenuScenery(false);
  PlaceSprite(cursorSprite_, 0.5f, 0.5f);
  iSpriteShow(cursorSprite_);
  iSpritePrioritySet(cursorSprite_, 1);
  menuChangeSound_ = iSoundCreate("sound\\mainmenuchg.WAV", 0);
  iSpriteHide(loadingSprite_);
  if (RowOf(GameState()).levelSprites) {
    ShowLevelSprites();
    // A level saved at its end or while paused comes back with that panel,
    // until the level goes on or the resume keys are pressed.
    if (game_->LevelComplete()) iSpriteShow(game_->LevelCompleteSprite());
    if (GameState() == gsPaused) iSpriteShow(game_->PauseSprite());
  }
  // The leave question puts the hero in front of its panel, as when it was asked.
  if (GameState() == gsAskExitToMenu) LevelPriorityDialog();

  // Music, and the opening swirl on a fresh start.
  if (MenuMode()) PlayMusic("1");
  if (GameState() == gsMainMenu && !StartedFromRestart()) {
    scenery_.StartIntro();
    mainMenu_->Hide();
    iSpriteHide(cursorSprite_);
  } else {
    scenery_.SkipIntro();
    game_->PrepareResources();
    // The menus' sky belongs to the menus: a level that comes back after a
    // restart shows its own.
    if (MenuMode()) scenery_.ShowSky();
  }
  // Nothing to point at while a level plays, as when it was started.
  if (!RowOf(GameState()).pointer) iSpriteHide(cursorSprite_);
}

void TMainForm::ThreeImpactRun() {
  ending_.SubmissionHandOver();
  if (scenery_.IntroRunning()) {
    if (scenery_.IntroStep()) OpeningEnded();
    return;
  }
  input_.Keyboard();
  input_.PointerMove();
  input_.Click();
  if (Screen* screen = ScreenOf(GameState()).screen) screen->Step();
  if (MenuMode()) scenery_.Step();
  if (GameState() == gsPlaying) game_->Update();
  if (GameState() == gsLevelStart) {
    game_->StartLevel();
    flow_.GoTo(gsPlaying);
  }
  headsUp_.Print();
  music_.LoopCheck(MenuMode() != 0);
  music_.Return(MenuMode() != 0);
}

void TMainForm::OpeningEnded() {
  mainMenu_->Show();
  iSpriteShow(cursorSprite_);
  game_->PrepareResources();
}

void TMainForm::SkipOpening() {
  if (!scenery_.IntroRunning()) return;
  scenery_.FinishIntro();
  OpeningEnded();
}

void TMainForm::ThreeImpactExit() {
  iExit();
}

void TMainForm::Interrupt(int kind) {
  ThreeImpactExit();
  end_ = kind == kInterruptLeave ? ProgramEnd::kClose : ProgramEnd::kRestart;
  static constexpr WindowTimers::Id kTimerOfKind[] = {WindowTimers::kTimer1, WindowTimers::kTimer2,
                                                      WindowTimers::kTimer3, WindowTimers::kTimer4};
  timers_.Enable(kTimerOfKind[std::clamp(kind, 1, 4) - 1], kInterruptMs, engine::TickCount());
  if (kind == kInterruptLeave) {
    std::error_code error;
    if (std::filesystem::exists(engine::ResolvePath(kLeaveDocument), error) &&
        desktop_.openDocument) {
      desktop_.openDocument(std::filesystem::absolute(engine::ResolvePath(kLeaveDocument)));
    }
  }
}

void TMainForm::TimersStep() {
  for (const WindowTimers::Id timer : timers_.Due(engine::TickCount())) TimerFired(timer);
}

void TMainForm::WindowEvents(const std::vector<engine::WindowEvent>& events) {
  TimersStep();
  for (const engine::WindowEvent event : events) {
    switch (event) {
      case engine::WindowEvent::kFocusGained:
        // Coming back to the game brings a minimised window back as it was.
        if (Settings.Display()) engine::CurrentBackend().RestoreWindow();
        break;
      case engine::WindowEvent::kFocusLost:
        // Another program took the keyboard: the level waits, and says so.
        if (GameState() == gsPlaying) {
          flow_.GoTo(gsPaused);
          iSpriteShow(game_->PauseSprite());
        }
        break;
      case engine::WindowEvent::kMaximiseRequested:
        // The maximise button, and the caption's double-click that the window
        // manager turns into the same request, switch the display mode.
        DisplaySwitch();
        break;
      case engine::WindowEvent::kCloseRequested:
        // Closing the window asks first: from the menus whether to leave the
        // game, in a level whether to leave the level, as Escape does there
        // (a close request the game ignored would have the desktop offer to
        // kill it, and the level with it).
        if (RowOf(GameState()).close == CloseAsks::kLeaveGame) {
          flow_.Ask(gsAskExitGame, mainMenu_->LeaveGameAnswers(), TExitMenu::kNo);
        } else if (RowOf(GameState()).close == CloseAsks::kLeaveLevel) {
          AskLeaveLevel();
        }
        break;
      case engine::WindowEvent::kMinimised:
        if (GameState() == gsPlaying) flow_.GoTo(gsPaused);
        break;
      default:
        break;
    }
  }
}

void TMainForm::TimerFired(WindowTimers::Id timer) {
  switch (timer) {
    case WindowTimers::kTimer6:
      ending_.GameOverStep();
      break;
    case WindowTimers::kTimer7:
      ending_.EndOfGameStep();
      break;
    default:
      // One of the interruptions: the window closes, and the program ends
      // or starts again as End() says.
      timers_.Disable(timer);
      windowClosed_ = true;
      break;
  }
}

void TMainForm::AskLeaveLevel() {
  flow_.Ask(gsAskExitToMenu, LeaveLevelAnswers());
  LevelPriorityDialog();
}

TExitMenu::Answers TMainForm::LeaveLevelAnswers() {
  return {[this] {
            iSpriteHide(gameOverSprite_);
            OfferRecordEntry();
            PlayMusic("1");
          },
          [this] {
            iPrintsHide();
            flow_.GoTo(gsPlaying);
            LevelPriorityPlay();
            iSpriteHide(game_->PauseSprite());
          }};
}

void TMainForm::BossAction() {
  if (!Settings.Display()) {
    // Full screen is never left for another program: the game restarts,
    // waiting minimised with the running level saved.
    if (PrepareRestart(0)) Interrupt(kInterruptBossKey);
    return;
  }
  // In the window the game only steps aside, silent, until it is restored.
  engine::CurrentBackend().MinimiseWindow();
  music_.Mute();
  if (GameState() == gsPlaying) flow_.GoTo(gsPaused);
}

void TMainForm::RecreateDialogPanels() {
  exitMenu_->RecreatePanel();
  recordInputMenu_->RecreatePanel();
}

std::int32_t TMainForm::GameScore() const {
  return game_->Score();
}

std::string TMainForm::PlayerName() const {
  return recordInputMenu_->PlayerName;
}

void TMainForm::RestorePlayerName(const std::string& name) {
  recordInputMenu_->PlayerName = name;
  recordInputMenu_->PlayerCountry = Settings.Country();
}

void TMainForm::ShowLevelSprites() {
  game_->ShowLevelSprites();
}
void TMainForm::HideLevelSprites() {
  game_->HideLevelSprites();
}
void TMainForm::LevelPriorityPlay() {
  game_->LevelPriorityPlay();
}
void TMainForm::LevelPriorityDialog() {
  game_->LevelPriorityDialog();
}

void TMainForm::PlayMenuChangeSound(bool now) {
  if (!Settings.Sound()) return;
  if (now) {
    iSoundPlayNow(menuChangeSound_, 0);
  } else {
    iSoundPlay(menuChangeSound_, 0);
  }
}
