#include "app/main_form.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/host.h"
#include "engine/music.h"
#include "engine/paths.h"
#include "game/game.h"
#include "game/texture_pack.h"
#include "menus/exit_menu.h"
#include "menus/help_menu.h"
#include "menus/main_menu.h"
#include "menus/menu_blue.h"
#include "menus/menu_cangoroo.h"
#include "menus/menu_martian.h"
#include "menus/menu_mouse.h"
#include "menus/menu_raven.h"
#include "menus/menu_toothy.h"
#include "menus/opt_menu.h"
#include "menus/record_input_menu.h"
#include "menus/records_menu.h"

namespace {

constexpr const char* kLoadingPicture = "data\\loading.png";
constexpr const char* kBackgroundPack = "data\\Background.dat";
constexpr const char* kParticleTexture = "data\\particle_clot.dds";
constexpr const char* kFontFile = "data\\_font\\BubbleGum.wid";
// The same letters in cells of one width, for the high-score table's columns.
constexpr const char* kTableFontFile = "data\\_font\\BubbleGumTable.wid";
constexpr const char* kLeaveDocument = "play.url";

// The opening swirl.
constexpr long double kIntroStart = 3.0L;
constexpr long double kIntroStep = 0.013L;
constexpr long double kSpiralStep = 0.15L;
constexpr long double kEmitterSpiral = 0.34375L;
constexpr long double kBackgroundSpiral = 0.5L;
constexpr int kZoomFrames = 120;

// The sun over the menus swells and shrinks once in 8 pi / 0.1 frames and
// turns slowly.
constexpr long double kSunPhaseStep = 0.1L;
constexpr long double kSunPhaseWrap = 25.132741228718345908L;  // 8 pi
constexpr long double kSunSize = 6.4L;
constexpr long double kSunSwell = 0.3L;
constexpr long double kSunTurnStep = 0.05L;
constexpr long double kSunTurnWrap = 360;

// The window closes this long after an interruption ended the engine run.
constexpr std::uint32_t kInterruptMs = 100;

// A notice to the player stays three seconds.
constexpr int kNoticeFrames = 3 * 75;

// The end of a game: the game-over picture alone, then with the state 23.
constexpr std::uint32_t kGameOverFirstMs = 1000;
constexpr std::uint32_t kGameOverSecondMs = 2000;

int LinkByte(LinkKind kind) {
  switch (kind) {
    case LinkKind::kPublisherSite:
      return TRestartRecord::kOpenSite;
    case LinkKind::kSubscribe:
      return TRestartRecord::kOpenSubscribe;
    case LinkKind::kMailFriend:
      return TRestartRecord::kOpenMail;
    case LinkKind::kWorldTable:
      return TRestartRecord::kOpenWorldTable;
  }
  return TRestartRecord::kOpenSite;
}

void SetSpriteScale(iHandle sprite, float x, float y) {
  const Vector2 scale{x, y};
  iSpriteScaleSet(sprite, &scale);
}

void SetSpritePlace(iHandle sprite, float x, float y) {
  const Vector2 place{x, y};
  iSpriteLocationSet(sprite, &place);
}

}  // namespace

TMainForm::TMainForm(std::uint32_t randomSeed, DesktopServices desktop)
    : Desktop(std::move(desktop)), random_(randomSeed) {}

TMainForm::~TMainForm() = default;

int TMainForm::RandomInt(int n) {
  if (n <= 1) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(random_);
}

EngineStart TMainForm::FormCreate() {
  SubmissionWorker = std::make_unique<ConnThrd>(Publisher);
  RestorePending = false;
  MenuMode = 1;

  StartupFiles files = LoadStartupFiles();
  Settings = files.settings;
  RecordTable = files.records;
  if (files.restart) {
    RestartRecord = *files.restart;
    GameState = RestartRecord.bytes[TRestartRecord::kGameState];
    MenuMode = RestartRecord.bytes[TRestartRecord::kMenuMode] != 0 ? 1 : 0;
  }

  MainMenu = std::make_unique<TMainMenu>(*this);
  HelpMenu = std::make_unique<THelpMenu>(*this);
  ExitMenu = std::make_unique<TExitMenu>(*this);
  RecordsMenu = std::make_unique<TRecordsMenu>(*this);
  OptMenu = std::make_unique<TOptMenu>(*this);
  RecordInputMenu = std::make_unique<TRecordInputMenu>(*this);
  Game = std::make_unique<TGame>(*this);

  const EngineStart display =
      Settings.Display() ? EngineStart::kWindowed : EngineStart::kFullScreen;
  if (!StartedFromRestart()) {
    GameState = gsMainMenu;
    engineStarted_ = true;
    return display;
  }
  EngineStart start = EngineStart::kOnActivation;
  if (RestartRecord.bytes[TRestartRecord::kStartAtOnce] != 0) {
    engineStarted_ = true;
    start = display;
  }
  OpenRequestedLinks();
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
  SetSpriteScale(sprite, scaleX, scaleY);
  return sprite;
}

void TMainForm::ThreeImpactInit() {
  // The engine's settings and the camera.
  iEscEnable(0);
  Camera = iCameraCreate(0, 0, 1, 1);
  CameraPlace = {0, 0, -10};
  iCameraLocationSet(Camera, &CameraPlace);
  iCameraFovSet(Camera, 45);
  iTextureMipLevelsSet(1);

  // The opening swirl.
  IntroParticles = iParticleCreate(kParticleTexture, 2000);
  iParticleRenderModeSet(IntroParticles, 3);
  const Vector noGravity{0, 0, 0};
  iParticleGravitySet(IntroParticles, &noGravity);
  iParticleAirResistanceSet(IntroParticles, -10);
  const Vector swirlFrom{0, 0.5f, 0}, swirlTo{0, 0, 0.5f};
  iParticleColorSet(IntroParticles, &swirlFrom, &swirlTo);
  iParticleLifeTimeSet(IntroParticles, 3.5f);
  IntroEmitter = iParticleEmitterCreate(IntroParticles);
  const Vector emitterPlace{0, -3, 0}, still{0, 0, 0};
  iParticleEmitterLocationSet(IntroEmitter, &emitterPlace);
  iParticleEmitterDirectionSet(IntroEmitter, &still, &still);
  iParticleEmitterSpeedSet(IntroEmitter, 1, 1);
  const Vector2 swirlScale{6, 6};
  iParticleEmitterScaleSet(IntroEmitter, &swirlScale, &swirlScale);
  iParticleRenderModeSet(IntroParticles, 1);
  iParticleShow(IntroParticles);
  ZoomCounter = 0;

  // The loading picture, drawn at once.
  LoadingSprite = iSpriteCreate(kSpriteModelFile, Camera);
  iSpriteTextureSwap(LoadingSprite, iTextureCreate(kLoadingPicture));
  SetSpriteScale(LoadingSprite, 20, 15);
  iSpritePrioritySet(LoadingSprite, 1);
  iSpriteShow(LoadingSprite);
  iSpriteRender(LoadingSprite, -1);

  // The menu's scenery.
  BackgroundSprite = iSpriteCreate(kSpriteModelFile, Camera);
  iSpriteTextureSwap(BackgroundSprite, LoadPackedTexture(kBackgroundPack, 1, 1000005));
  BackgroundScale = {0, 0};
  iSpriteScaleSet(BackgroundSprite, &BackgroundScale);
  iSpritePrioritySet(BackgroundSprite, 2);
  BackgroundPlace = {0, 0};
  iSpriteLocationSet(BackgroundSprite, &BackgroundPlace);
  if (StartedFromRestart()) {
    BackgroundScale = {20, 15};
    iSpriteScaleSet(BackgroundSprite, &BackgroundScale);
  }

  SunSprite = iSpriteCreate(kSpriteModelFile, Camera);
  iSpriteTextureSwap(SunSprite, iTextureCreate("data\\Sun.png"));
  SunScale = {6.4f, 6.4f};
  iSpriteScaleSet(SunSprite, &SunScale);
  SunPhase = 0;
  SunAngle = 0;
  iSpriteOrientationSet(SunSprite, 0);
  SetSpritePlace(SunSprite, -10.5f, 9);

  MenuRavens.push_back(std::make_unique<TMenuRaven>(*this));
  MenuRavens.back()->Build();

  MenuCloudSprite = iSpriteCreate(kSpriteModelFile, Camera);
  iSpriteTextureSwap(MenuCloudSprite, iTextureCreate("data\\Menu_Cloud.png"));
  SetSpriteScale(MenuCloudSprite, 12.8f, 6.4f);
  SetSpritePlace(MenuCloudSprite, 0, 9);

  MenuCangoroo = std::make_unique<TMenuCangoroo>(*this);
  MenuCangoroo->Build();
  MenuMouse = std::make_unique<TMenuMouse>(*this);
  MenuMouse->Build();
  MenuBlue = std::make_unique<TMenuBlue>(*this);
  MenuBlue->Build();
  MenuToothy = std::make_unique<TMenuToothy>(*this);
  MenuToothy->Build();
  MenuMartian = std::make_unique<TMenuMartian>(*this);
  MenuMartian->Build();

  CornerSprite = iSpriteCreate(kSpriteModelFile, Camera);
  iSpriteTextureSwap(CornerSprite, LoadPackedTexture(kBackgroundPack, 0, 1000007));
  SetSpriteScale(CornerSprite, 7.5f, 3.75f);
  SetSpritePlace(CornerSprite, 12, -10);

  // The game-over picture.
  GameOverSprite = CreateImageSprite(kSpriteModelFile, "data\\gameover.png", 1, 1);
  SetSpriteScale(GameOverSprite, 15, 15);
  SetSpritePlace(GameOverSprite, 0, 0);
  iSpriteRender(LoadingSprite, -1);
  iSpritePrioritySet(GameOverSprite, 1);

  // A level that was running before the restart. Without its files there
  // is no level to go back to: the game resumes at the main menu instead.
  if (LevelRunsIn(GameState)) {
    Game->LoadResources();
    if (!Game->LoadGame()) {
      GameState = gsMainMenu;
      MenuMode = 1;
    }
  }

  // The screens, the font and the pointer.
  iSpriteRender(LoadingSprite, -1);
  MainMenu->Build();
  HelpMenu->Build();
  RecordsMenu->Build();
  OptMenu->Build();
  RecordInputMenu->Build();
  ExitMenu->Build();
  iSpriteRender(LoadingSprite, -1);

  iTextureMipLevelsSet(0);
  MenuFont = iFontCreate(kFontFile, Camera);
  TableFont = iFontCreate(kTableFontFile, Camera);
  iSpriteRender(LoadingSprite, -1);
  iTextureMipLevelsSet(1);

  CursorSprite = CreateImageSprite(kSpriteModelFile, "data\\cursor.png", 1, 1);
  const Vector2 pointerCentre{0.5f, 0.5f};
  iMouseReset(&pointerCentre);

  // The screen of the state we are in.
  // The options screen edits a copy of the settings in all three of its
  // states; an empty copy would be saved by "APPLY" over the player's own.
  if (GameState == gsOptions || GameState == gsOptionsCountry || GameState == gsOptionsBossKey) {
    PendingSettings = Settings;
  }
  ShowScreenOfState();
  iSpriteRender(LoadingSprite, -1);

  // Scenery, pointer, sound, and the level's sprites.
  if (MenuMode) ShowMenuScenery(false);
  SetSpritePlace(CursorSprite, 0.5f, 0.5f);
  iSpriteShow(CursorSprite);
  iSpritePrioritySet(CursorSprite, 1);
  MenuChangeSound = iSoundCreate("sound\\mainmenuchg.WAV", 0);
  iSpriteHide(LoadingSprite);
  if (GameState == gsPlaying || GameState == gsPaused || GameState == gsAskExitToMenu ||
      GameState == gsLevelStart) {
    ShowLevelSprites();
  }

  // Music, and the opening swirl on a fresh start.
  if (MenuMode) PlayMusic("1");
  if (GameState == gsMainMenu && !StartedFromRestart()) {
    IntroTimer = kIntroStart;
    SpiralAngle = 0;
    MainMenu->Hide();
    iSpriteHide(CursorSprite);
  } else {
    IntroTimer = -1.0L;
    // The menus' sky belongs to the menus: a level that comes back after a
    // restart shows its own.
    if (MenuMode) {
      iSpriteShow(SunSprite);
      iSpriteShow(MenuCloudSprite);
    }
  }
  // Nothing to point at while a level plays, as when it was started.
  if (GameState == gsPlaying || GameState == gsPaused || GameState == gsLevelStart ||
      GameState == gsGameOver) {
    iSpriteHide(CursorSprite);
  }
}

// Which screen belongs to which game state: the one place that says so.
TMainForm::StateScreen TMainForm::ScreenOf(std::uint8_t state) {
  switch (state) {
    case gsMainMenu:
      return {MainMenu.get(), true};
    case gsOptions:
    case gsOptionsCountry:
    case gsOptionsBossKey:
      return {OptMenu.get(), true};
    case gsHelp:
      return {HelpMenu.get(), true};
    case gsAskExitGame:
    case gsAskClearRecords:
    case gsAskExitToMenu:
    case gsAskSendResult:
    case gsSendFailed:
      return {ExitMenu.get(), true};
    case gsSending:
      // "Please wait..." takes no answer while the result goes.
      return {ExitMenu.get(), false};
    case gsRecords:
      return {RecordsMenu.get(), true};
    case gsNameEntry:
    case gsNameEntryName:
    case gsNameEntryCountry:
      return {RecordInputMenu.get(), true};
    default:
      // A running level, its pause, its start and the game-over picture.
      return {};
  }
}

// The leave question over a level and the wait while a result is sent
// come back from a restart without their panel: only their words print.
void TMainForm::ShowScreenOfState() {
  if (GameState == gsAskExitToMenu || GameState == gsSending) return;
  if (Screen* screen = ScreenOf(GameState).screen) screen->Show();
}

void TMainForm::ShowMenuScenery(bool withSky) {
  iSpriteShow(BackgroundSprite);
  iSpriteShow(CornerSprite);
  MenuCangoroo->Show();
  MenuMouse->Show();
  MenuBlue->Show();
  MenuToothy->Show();
  MenuMartian->Show();
  if (withSky) {
    iSpriteShow(SunSprite);
    iSpriteShow(MenuCloudSprite);
  }
  for (const auto& raven : MenuRavens) raven->Show();
}

void TMainForm::HideMenuScenery() {
  iSpriteHide(BackgroundSprite);
  iSpriteHide(CornerSprite);
  MenuCangoroo->Hide();
  MenuMouse->Hide();
  MenuBlue->Hide();
  MenuToothy->Hide();
  MenuMartian->Hide();
  iSpriteHide(SunSprite);
  iSpriteHide(MenuCloudSprite);
  for (const auto& raven : MenuRavens) raven->Hide();
}

TMenuWalker& TMainForm::MenuCompanion(int number) {
  switch (number) {
    case 0:
      return *MenuCangoroo;
    case 1:
      return *MenuMouse;
    case 2:
      return *MenuBlue;
    default:
      return *MenuToothy;
  }
}

void TMainForm::MenuSceneryStep() {
  MenuMartian->Step();
  // Read after the martian's step: a new pass moves its new companions at once.
  if (MenuMartian->Companion1 >= 0) MenuCompanion(MenuMartian->Companion1).Step();
  if (MenuMartian->Companion2 >= 0) MenuCompanion(MenuMartian->Companion2).Step();
  for (const auto& raven : MenuRavens) raven->Step();

  SunPhase += kSunPhaseStep;
  if (SunPhase > kSunPhaseWrap) SunPhase = 0;
  const auto size = static_cast<float>(std::sin(SunPhase / 4) * kSunSwell + kSunSize);
  SunScale = {size, size};
  iSpriteScaleSet(SunSprite, &SunScale);
  SunAngle += kSunTurnStep;
  if (SunAngle > kSunTurnWrap) SunAngle = 0;
  iSpriteOrientationSet(SunSprite, static_cast<float>(SunAngle));
}

void TMainForm::ThreeImpactRun() {
  SubmissionHandOver();
  if (IntroTimer > 0) {
    IntroStep();
    return;
  }
  Input.Keyboard();
  Input.PointerMove();
  Input.Click();
  if (Screen* screen = ScreenOf(GameState).screen) screen->Step();
  if (MenuMode) MenuSceneryStep();
  if (GameState == gsPlaying) Game->Update();
  if (GameState == gsLevelStart) {
    Game->StartLevel();
    GameState = gsPlaying;
  }
  PrintLevelAndScore();
  PrintNotice();
  MusicLoopCheck();
  BossReturn();
}

void TMainForm::PrintLevelAndScore() {
  if (GameState != gsPlaying && GameState != gsPaused && GameState != gsAskExitToMenu) return;
  if (Game->GameOver) return;
  // In pause nothing else prints; the numbers are printed anew each frame.
  if (GameState == gsPaused) iPrintsHide();
  iPrintColorSet(1, 1, 0, 1);
  const Vector2 size{0.8f, 0.8f};
  const Vector2 levelPlace{-8, 10.9f};
  const Vector2 scorePlace{3, 10.9f};
  iPrint(std::to_string(Game->Level()).c_str(), &levelPlace, &size, 0.1f, MenuFont);
  iPrint(std::to_string(Game->Score()).c_str(), &scorePlace, &size, 0.1f, MenuFont);
  iPrintColorSet(1, 1, 1, 1);
}

void TMainForm::ShowNotice(const std::string& text) {
  notice_ = text;
  noticeFrames_ = kNoticeFrames;
}

void TMainForm::PrintNotice() {
  if (noticeFrames_ <= 0) return;
  if (--noticeFrames_ == 0) {
    notice_.clear();
    return;
  }
  iPrintColorSet(1, 0.85f, 0.2f, 1);
  const Vector2 size{0.6f, 0.6f};
  const Vector2 place{-14, -11.3f};
  iPrint(notice_.c_str(), &place, &size, 0.05f, MenuFont);
  iPrintColorSet(1, 1, 1, 1);
}

void TMainForm::IntroStep() {
  IntroTimer -= kIntroStep;
  if (IntroTimer > 1) {
    const long double a = SpiralAngle;
    const Vector emitterPlace{static_cast<float>(std::cos(a) * a * kEmitterSpiral),
                              static_cast<float>(std::sin(a) * a * kEmitterSpiral), 0};
    iParticleEmitterLocationSet(IntroEmitter, &emitterPlace);
    iParticleEmitterEmit(IntroEmitter, 100, 1);
    SpiralAngle += kSpiralStep;
    if (ZoomCounter < kZoomFrames) {
      ++ZoomCounter;
      BackgroundScale = {ZoomCounter * 0.1f, ZoomCounter * 0.075f};
      iSpriteScaleSet(BackgroundSprite, &BackgroundScale);
      const long double b = SpiralAngle;
      BackgroundPlace = {static_cast<float>(std::cos(b) * b * kBackgroundSpiral),
                         static_cast<float>(std::sin(b) * b * kBackgroundSpiral)};
      iSpriteLocationSet(BackgroundSprite, &BackgroundPlace);
    }
  }
  if (ZoomCounter == kZoomFrames) {
    BackgroundPlace = {0, 0};
    iSpriteLocationSet(BackgroundSprite, &BackgroundPlace);
    BackgroundScale = {20, 15};
    iSpriteScaleSet(BackgroundSprite, &BackgroundScale);
    iSpriteShow(SunSprite);
    iSpriteShow(MenuCloudSprite);
  }
  if (IntroTimer < 0) {
    MainMenu->Show();
    iSpriteShow(CursorSprite);
  }
}

void TMainForm::ThreeImpactExit() {
  iExit();
}

void TMainForm::Interrupt(int kind) {
  ThreeImpactExit();
  end_ = kind == 3 ? ProgramEnd::kClose : ProgramEnd::kRestart;
  static constexpr WindowTimers::Id kTimerOfKind[] = {WindowTimers::kTimer1, WindowTimers::kTimer2,
                                                      WindowTimers::kTimer3, WindowTimers::kTimer4};
  Timers.Enable(kTimerOfKind[std::clamp(kind, 1, 4) - 1], kInterruptMs, engine::TickCount());
  if (kind == 3) {
    std::error_code error;
    if (std::filesystem::exists(engine::ResolvePath(kLeaveDocument), error) &&
        Desktop.openDocument) {
      Desktop.openDocument(std::filesystem::absolute(engine::ResolvePath(kLeaveDocument)));
    }
  }
}

void TMainForm::TimersStep() {
  for (const WindowTimers::Id timer : Timers.Due(engine::TickCount())) TimerFired(timer);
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
        if (GameState == gsPlaying) {
          GameState = gsPaused;
          iSpriteShow(Game->PauseSprite);
        }
        break;
      case engine::WindowEvent::kMaximiseRequested:
        // The maximise button, and the caption's double-click that the window
        // manager turns into the same request, switch the display mode.
        DisplaySwitch();
        break;
      case engine::WindowEvent::kCloseRequested:
        // Closing the window asks first, from the menus; in a level it waits.
        if (GameState == gsMainMenu || GameState == gsOptions || GameState == gsHelp ||
            GameState == gsOptionsCountry || GameState == gsOptionsBossKey ||
            GameState == gsRecords || GameState == gsAskClearRecords) {
          MainMenu->Hide();
          ExitMenu->Selected = TExitMenu::kNo;
          ExitMenu->Show();
          GameState = gsAskExitGame;
        }
        break;
      case engine::WindowEvent::kMinimised:
        if (GameState == gsPlaying) GameState = gsPaused;
        break;
      default:
        break;
    }
  }
}

void TMainForm::TimerFired(WindowTimers::Id timer) {
  switch (timer) {
    case WindowTimers::kTimer6:
      Timers.Enable(WindowTimers::kTimer7, kGameOverSecondMs, engine::TickCount());
      GameState = gsGameOver;
      Timers.Disable(WindowTimers::kTimer6);
      break;
    case WindowTimers::kTimer7:
      EndOfGameStep();
      break;
    default:
      // One of the interruptions: the window closes, and the program ends
      // or starts again as End() says.
      Timers.Disable(timer);
      windowClosed_ = true;
      break;
  }
}

void TMainForm::EnableGameOverTimer() {
  Timers.Enable(WindowTimers::kTimer6, kGameOverFirstMs, engine::TickCount());
}

void TMainForm::EndOfGameStep() {
  iSpriteHide(GameOverSprite);
  if (!OfferRecordEntry()) {
    StopMusic("1");
    PlayMusic("1");
  }
  Timers.Disable(WindowTimers::kTimer7);
  iSpriteShow(CursorSprite);
}

bool TMainForm::OfferRecordEntry() {
  // The best position whose score is beaten; an equal score beats nothing.
  int position = 0;
  for (int n = TRecordTable::kEntries; n >= 1; --n) {
    if (Game->Score() > RecordTable.Score(n - 1)) position = n;
  }
  if (position != 0) {
    RecordPosition = position;
    GameState = gsNameEntry;
    RecordInputMenu->PlayerCountry = Settings.Country();
    RecordInputMenu->Show();
    return true;
  }
  // The main menu prints nothing of its own, so the level's numbers and the
  // question's words would stay over it.
  iPrintsHide();
  HideLevelSprites();
  ShowMenuScenery(true);
  Game->NewGame();
  GameState = gsMainMenu;
  MainMenu->Show();
  MenuMode = 1;
  return false;
}

void TMainForm::StartScoreSubmission() {
  // A worker still waiting for an earlier answer is cancelled first.
  SubmissionWorker = std::make_unique<ConnThrd>(Publisher);
  GameState = gsSending;
  SubmissionWorker->Start({RecordInputMenu->PlayerName, Game->Score(), Settings.Country()});
}

// The worker only reports; what its end changes on screen happens here, on
// the first frame after it finished.
void TMainForm::SubmissionHandOver() {
  if (GameState != gsSending || !SubmissionWorker) return;
  switch (SubmissionWorker->outcome()) {
    case ConnThrd::Outcome::kFailed:
      GameState = gsSendFailed;
      break;
    case ConnThrd::Outcome::kDone:
      iPrintsHide();
      ExitMenu->Hide();
      MainMenu->Show();
      HideLevelSprites();
      Game->NewGame();
      GameState = gsMainMenu;
      MainMenu->Show();
      MenuMode = 1;
      break;
    default:
      break;
  }
}

void TMainForm::AskLeaveLevel() {
  GameState = gsAskExitToMenu;
  iSpriteShow(CursorSprite);
  LevelPriorityDialog();
  ExitMenu->Show();
}

void TMainForm::OpenLink(LinkKind kind) {
  // Without a program to open the link, stepping aside for it (or restarting
  // to do so) would only make the game vanish: the link does nothing.
  const bool canOpen =
      Desktop.openDocument && (!Desktop.canOpenDocuments || Desktop.canOpenDocuments());
  if (!canOpen) return;
  if (Settings.Display()) {
    if (Desktop.openDocument(LinkTarget(kind, Publisher))) {
      engine::CurrentBackend().MinimiseWindow();
    }
    return;
  }
  // Full screen is never left for another program: the restarted game
  // opens the link instead.
  RestartRecord.bytes[TRestartRecord::kGameState] = GameState;
  RestartRecord.bytes[TRestartRecord::kMenuMode] = 1;
  RestartRecord.bytes[LinkByte(kind)] = 1;
  if (!SaveRestartRecord(RestartRecord)) return;
  Interrupt(4);
}

void TMainForm::OpenRequestedLinks() {
  for (const LinkKind kind : {LinkKind::kPublisherSite, LinkKind::kSubscribe, LinkKind::kMailFriend,
                              LinkKind::kWorldTable}) {
    if (RestartRecord.bytes[LinkByte(kind)] != 0 && Desktop.openDocument) {
      Desktop.openDocument(LinkTarget(kind, Publisher));
    }
  }
}

void TMainForm::BossAction() {
  if (!Settings.Display()) {
    // Full screen is never left for another program: the game restarts,
    // waiting minimised with the running level saved.
    if (PrepareRestart(0)) Interrupt(1);
    return;
  }
  // In the window the game only steps aside, silent, until it is restored.
  RestorePending = true;
  SavedMusicOn = Settings.Music();
  SavedSoundOn = Settings.Sound();
  engine::CurrentBackend().MinimiseWindow();
  Settings.SetSound(false);
  Settings.SetMusic(false);
  StopMusic("");
  if (GameState == gsPlaying) GameState = gsPaused;
}

// The settings go to disk before the engine run ends: without them the
// restarted program would come back in the same display mode.
void TMainForm::DisplaySwitch() {
  if (!PrepareRestart(1)) return;
  TSettings switched = Settings;
  switched.SetDisplay(!Settings.Display());
  if (!SaveSettings(switched)) {
    RemoveRestartRecord();
    ShowNotice(kSettingsNotSaved);
    return;
  }
  Settings = switched;
  Interrupt(2);
}

void TMainForm::RecreateDialogPanels() {
  ExitMenu->RecreatePanel();
  RecordInputMenu->RecreatePanel();
}

std::string TMainForm::PlayerName() const {
  return RecordInputMenu->PlayerName;
}

void TMainForm::RestorePlayerName(const std::string& name) {
  RecordInputMenu->PlayerName = name;
  RecordInputMenu->PlayerCountry = Settings.Country();
}

void TMainForm::ShowLevelSprites() {
  Game->ShowLevelSprites();
}
void TMainForm::HideLevelSprites() {
  Game->HideLevelSprites();
}
void TMainForm::LevelPriorityPlay() {
  Game->LevelPriorityPlay();
}
void TMainForm::LevelPriorityDialog() {
  Game->LevelPriorityDialog();
}

// The new song is loaded and started before the old one is freed: the music
// never falls silent in between, and a song started again at its end follows
// on from its last sample.
void TMainForm::PlayMusic(const std::string& name) {
  if (!Settings.Music()) return;
  LastSongOrder = 0;
  const iHandle previous = MusicSong;
  MusicName = name;
  MusicSong = SongLoadFromFile(("sound\\" + name + ".xm").c_str());
  if (MusicSong != 0) SongPlay(MusicSong);
  if (previous != 0) SongFree(previous);
}

void TMainForm::StopMusic(const std::string&) {
  if (MusicSong != 0) SongFree(MusicSong);
  MusicSong = 0;
}

// A song that came back to its first order has ended: start it again from
// its file, or the other song if the menus came or went meanwhile.
void TMainForm::MusicLoopCheck() {
  if (MusicSong == 0) return;
  const int order = SongGetOrder(MusicSong);
  if (order != 0 || LastSongOrder == 0) {
    LastSongOrder = order;
  } else if (Settings.Music()) {
    PlayMusic(MenuMode ? "1" : "2");
  }
}

void TMainForm::BossReturn() {
  if (!RestorePending) return;
  engine::Backend& window = engine::CurrentBackend();
  if (window.WindowMinimised() || window.WindowMaximised()) return;
  Settings.SetSound(SavedSoundOn);
  Settings.SetMusic(SavedMusicOn);
  RestorePending = false;
  if (Settings.Music()) PlayMusic(MenuMode ? "1" : "2");
}

bool TMainForm::PrepareRestart(std::uint8_t startAtOnce) {
  if (LevelRunsIn(GameState) && Game->ResourcesLoaded && !Game->SaveGame()) {
    ShowNotice(kLevelNotSaved);
    return false;
  }
  if (!WriteRestartRecord(startAtOnce)) {
    RemoveRestartRecord();
    ShowNotice(kLevelNotSaved);
    return false;
  }
  return true;
}

bool TMainForm::WriteRestartRecord(std::uint8_t startAtOnce) {
  RestartRecord.bytes[TRestartRecord::kStartAtOnce] = startAtOnce;
  RestartRecord.bytes[TRestartRecord::kGameState] = GameState;
  RestartRecord.bytes[TRestartRecord::kMenuMode] = MenuMode;
  return SaveRestartRecord(RestartRecord);
}

void TMainForm::PlayMenuChangeSound(bool now) {
  if (!Settings.Sound()) return;
  if (now) {
    iSoundPlayNow(MenuChangeSound, 0);
  } else {
    iSoundPlay(MenuChangeSound, 0);
  }
}
