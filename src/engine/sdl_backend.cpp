#include "engine/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "engine/keys.h"
#include "engine/paths.h"
#include "engine/picture_header.h"
#include "engine/screen_view.h"
#include "engine/sdl_audio.h"
#include "engine/sdl_keys.h"
#include "engine/sdl_picture.h"
#include "engine/sdl_scene.h"

namespace engine {

namespace {

constexpr char kCaption[] = "Tolvenyx";
constexpr int kBytesPerPixel = 4;
// The worker's share of each frame when pictures are decoded ahead: the
// opening swirl, the busiest frame, leaves about this much of a 75 Hz
// frame's processor time unused on a machine without a GPU.
constexpr double kDecodeAheadMsPerFrame = 2;
// Pictures of at least this many stored pixels (the backgrounds, the
// loading picture, the help pages) become textures only when first drawn.
constexpr long kLargePicture = 1024 * 1024;

bool IsLarge(const Picture& picture) {
  return long{picture.width} * picture.height >= kLargePicture;
}

// How long a frame spends making textures of pictures the worker has ready;
// the others wait for the next frames. A full-screen texture alone can take
// ten milliseconds on llvmpipe (most of it clearing fresh memory), so the
// level's three backgrounds made in one frame would stall the menu.
constexpr double kMakeTexturesMsPerFrame = 3;

// The drivers that draw into memory: right for the tools and the tests, but
// a game played on them runs invisibly.
bool DrawsNowhere(const char* driver) {
  return driver == nullptr || SDL_strcasecmp(driver, "offscreen") == 0 ||
         SDL_strcasecmp(driver, "dummy") == 0;
}

// Names the display the player asked for, for a message that says which one
// could not be opened.
std::string NoDisplayMessage(const std::string& why) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::string asked;
  if (x11 != nullptr && *x11 != '\0') asked = std::string("DISPLAY=") + x11;
  if (wayland != nullptr && *wayland != '\0') {
    asked += (asked.empty() ? "" : ", ") + std::string("WAYLAND_DISPLAY=") + wayland;
  }
  if (asked.empty()) asked = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  return "Tolvenyx needs a graphical display and could not open one (" + asked + "): " + why;
}

// Starts SDL's video with the named driver, or with SDL's own choice when
// `driver` is null.
bool StartVideo(const char* driver) {
  if (driver != nullptr) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (driver != nullptr) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return started;
}

// The size a PNG's header gives, without decoding it; false for anything else.
bool PngSize(const std::uint8_t* bytes, std::size_t size, int* width, int* height) {
  constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  constexpr std::size_t kHeaderEnd = 24;
  if (size < kHeaderEnd || !std::equal(std::begin(kSignature), std::end(kSignature), bytes) ||
      !std::equal(bytes + 12, bytes + 16, "IHDR")) {
    return false;
  }
  const auto bigEndian = [](const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
  };
  const std::uint32_t w = bigEndian(bytes + 16);
  const std::uint32_t h = bigEndian(bytes + 20);
  constexpr std::uint32_t kLargest = 1 << 14;
  if (w == 0 || h == 0 || w > kLargest || h > kLargest) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

// The window's icon, drawn here: a little flying saucer with a green dome.
void SetWindowIcon(SDL_Window* window) {
  constexpr int kSize = 32;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  for (int y = 0; y < kSize; ++y) {
    auto* row = static_cast<Uint8*>(icon->pixels) + y * icon->pitch;
    for (int x = 0; x < kSize; ++x) {
      const float px = x + 0.5f - kSize / 2.0f;
      const float py = y + 0.5f;
      Uint8 rgba[4] = {0, 0, 0, 0};
      const float domeX = px / 8.0f;
      const float domeY = (py - 15.0f) / 9.0f;
      const float hullX = px / 15.0f;
      const float hullY = (py - 19.0f) / 5.0f;
      const float flameX = px / 4.0f;
      const float flameY = (py - 26.0f) / 5.0f;
      if (domeX * domeX + domeY * domeY <= 1.0f && py <= 16.0f) {
        const Uint8 shine = domeX < -0.3f && domeY < -0.3f ? 255 : 0;
        rgba[0] = shine;
        rgba[1] = static_cast<Uint8>(std::max<int>(shine, 200 - static_cast<int>(60 * domeY)));
        rgba[2] = static_cast<Uint8>(std::max<int>(shine, 80));
        rgba[3] = 255;
      } else if (hullX * hullX + hullY * hullY <= 1.0f) {
        const Uint8 grey = static_cast<Uint8>(210 - 70 * (hullY + 1.0f));
        const bool light = std::fmod(std::fabs(px) + 2.0f, 7.0f) < 2.0f && std::fabs(hullY) < 0.35f;
        rgba[0] = light ? 255 : grey;
        rgba[1] = light ? 220 : grey;
        rgba[2] = light ? 60 : static_cast<Uint8>(grey + 20);
        rgba[3] = 255;
      } else if (flameX * flameX + flameY * flameY <= 1.0f && py > 23.0f) {
        rgba[0] = 255;
        rgba[1] = static_cast<Uint8>(200 - 100 * flameY);
        rgba[2] = 40;
        rgba[3] = 220;
      }
      std::copy(std::begin(rgba), std::end(rgba), row + kBytesPerPixel * x);
    }
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

int MouseButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

SdlAudio::Device AudioDevice(SdlOptions::Sound sound) {
  switch (sound) {
    case SdlOptions::Sound::kDevice:
      return SdlAudio::Device::kSystem;
    case SdlOptions::Sound::kDummy:
      return SdlAudio::Device::kDummy;
    case SdlOptions::Sound::kSilent:
      break;
  }
  return SdlAudio::Device::kNone;
}

}  // namespace

std::unique_ptr<SdlBackend> CreateSdlBackend(const SdlOptions& options, std::string* error) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  std::string reason;
  if (!backend->Open(options, &reason)) {
    if (error != nullptr) *error = reason;
    return nullptr;
  }
  return backend;
}

bool SdlBackend::Open(const SdlOptions& options, std::string* error) {
  const bool offscreen = options.video == SdlOptions::Video::kOffscreen;
  if (offscreen) {
    // Chosen explicitly, so that tools and tests never open a real window.
    videoInitialised_ = StartVideo("offscreen") || StartVideo("dummy");
  } else {
    // The program catches the termination signals itself (host.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The display is known to be there only once it has been opened: the
    // variables alone may name one that does not exist, and SDL would then
    // fall back to drawing into memory.
    videoInitialised_ = StartVideo(nullptr);
    if (!videoInitialised_) {
      *error = NoDisplayMessage(SDL_GetError());
      return false;
    }
    if (DrawsNowhere(SDL_GetCurrentVideoDriver())) {
      *error = NoDisplayMessage(std::string("only SDL's \"") +
                                (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") +
                                "\" driver started, which shows nothing.");
      return false;
    }
  }
  if (!videoInitialised_) {
    *error = std::string("Tolvenyx could not start its display: ") + SDL_GetError();
    return false;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  // Game controllers, with the mappings SDL carries; tools and tests
  // offscreen leave the player's pads alone.
  if (!offscreen) controllersInitialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // The close button asks the game, which may well say no.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");

  Uint32 windowFlags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.video == SdlOptions::Video::kFullScreen) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The player may size the window at will; the picture keeps its
  // proportions inside it, with bars where the shape differs.
  if (options.video == SdlOptions::Video::kWindow) windowFlags |= SDL_WINDOW_RESIZABLE;
  if (offscreen) windowFlags |= SDL_WINDOW_HIDDEN;
  const int left = options.centred ? SDL_WINDOWPOS_CENTERED : options.left;
  const int top = options.centred ? SDL_WINDOWPOS_CENTERED : options.top;
  int scale = 1;
  SDL_Rect usable;
  if (options.fitDesktop && !offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    scale = WindowScaleFor(usable.w, usable.h);
  }
  window_ = SDL_CreateWindow(kCaption, left, top, options.width * scale, options.height * scale,
                             windowFlags);
  if (window_ == nullptr) {
    *error = std::string("Tolvenyx could not open its window: ") + SDL_GetError();
    return false;
  }
  SetWindowIcon(window_);
  SDL_SetWindowMinimumSize(window_, options.width / 2, options.height / 2);

  Uint32 rendererFlags = offscreen ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (options.vsync && !offscreen) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
  if (renderer_ == nullptr && !offscreen) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    *error = std::string("Tolvenyx could not draw into its window: ") + SDL_GetError();
    return false;
  }
  textureMaker_ = std::make_shared<SdlTextureMaker>(renderer_, options.fullDensityHeight);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  textureMaker_->FitOutput(ScreenView(width, height).height());
  if (options.decodeAhead) textureMaker_->DecodeAhead(kDecodeAheadMsPerFrame);
  scene_ = std::make_unique<SdlScene>(renderer_);
  audio_ = std::make_unique<SdlAudio>(AudioDevice(options.sound));
  startSeconds_ = Now();
  return true;
}

void SdlBackend::SetGlowLayer(bool on) {
  if (scene_) scene_->SetGlowLayer(on);
}

SdlBackend::~SdlBackend() {
  CloseControllers();
  if (controllersInitialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  audio_.reset();
  scene_.reset();
  textureMaker_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlBackend::rendererName() const {
  SDL_RendererInfo info;
  if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0) return "";
  return info.name;
}

bool SdlBackend::soundOpen() const {
  return audio_ && audio_->open();
}

// --- pictures ---

std::shared_ptr<Picture> SdlBackend::DecodePicture(const std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr || size == 0) return nullptr;
  constexpr std::size_t kSmallPicture = 256 * 1024;
  if (size > kSmallPicture) return Decode(bytes, size);
  std::erase_if(smallPictures_, [](const auto& known) { return known.second.picture.expired(); });
  const auto [first, last] = smallPictures_.equal_range(size);
  for (auto known = first; known != last; ++known) {
    if (std::equal(bytes, bytes + size, known->second.bytes.begin())) {
      if (auto picture = known->second.picture.lock()) return picture;
    }
  }
  auto picture = Decode(bytes, size);
  if (picture) smallPictures_.emplace(size, KnownPicture{{bytes, bytes + size}, picture});
  return picture;
}

// The picture keeps its bytes and makes its texture when first drawn, at the
// density of the output then. When pictures are decoded ahead, every PNG
// goes to the worker; a smaller one is made when it is ready or drawn,
// whichever comes first, a full-screen one (backgrounds, help pages) when
// drawn. Otherwise full-screen pictures wait to be drawn, so that only those
// a screen shows are ever decoded, and the others are made at once, so that
// a figure's first steps do not stall.
std::shared_ptr<Picture> SdlBackend::Decode(const std::uint8_t* bytes, std::size_t size) {
  auto picture = std::make_shared<SdlPicture>(
      std::make_shared<const std::vector<std::uint8_t>>(bytes, bytes + size), textureMaker_);
  if (auto half = HalfSize().Find(bytes, size)) {
    // A copy of another size than the picture's halved is not its copy.
    const auto full = DeclaredPictureSize(bytes, size);
    const auto halved = DeclaredPictureSize(half->data(), half->size());
    if (full && halved && halved->width == (full->width + 1) / 2 &&
        halved->height == (full->height + 1) / 2) {
      picture->UseHalfSize(std::move(half), full->width, full->height);
    }
  }
  int width = 0, height = 0;
  const bool png = PngSize(bytes, size, &width, &height);
  if (png) {
    picture->width = width;
    picture->height = height;
  }
  if (png && textureMaker_->loader() != nullptr) {
    picture->DecodeAhead();
    decodingAhead_.push_back(picture);
    return picture;
  }
  if (png && IsLarge(*picture)) return picture;
  if (picture->Texture() == nullptr) return nullptr;
  return picture;
}

const HalfSizePictures& SdlBackend::HalfSize() {
  if (!halfSize_) {
    auto file = ReadWholeFile(kHalfSizeFile);
    halfSize_ = file ? HalfSizePictures(std::move(*file)) : HalfSizePictures();
  }
  return *halfSize_;
}

void SdlBackend::MakeDecodedPictures() {
  const auto start = std::chrono::steady_clock::now();
  const auto budget = std::chrono::duration<double, std::milli>(kMakeTexturesMsPerFrame);
  bool spent = false;
  std::erase_if(decodingAhead_, [&](const std::weak_ptr<SdlPicture>& ahead) {
    const auto picture = ahead.lock();
    if (!picture) return true;
    // A full-screen picture waits for its first drawing, at a change of
    // screen or a level start, rather than costing a frame of the screen
    // shown now.
    if (spent || IsLarge(*picture) || !picture->ReadyAhead()) return !picture->DecodingAhead();
    picture->Texture();
    spent = std::chrono::steady_clock::now() - start >= budget;
    return true;
  });
}

// --- sound and music ---

std::shared_ptr<SoundData> SdlBackend::LoadSound(const std::string& path) {
  return audio_->LoadSound(path);
}
void SdlBackend::PlaySound(iHandle sound, SoundData& data, bool restart) {
  audio_->PlaySound(sound, data, restart);
}
bool SdlBackend::SoundPlaying(iHandle sound) {
  return audio_->SoundPlaying(sound);
}
void SdlBackend::StopSound(iHandle sound) {
  audio_->StopSound(sound);
}
iHandle SdlBackend::SongLoad(const std::string& path) {
  return audio_->SongLoad(path);
}
void SdlBackend::SongPlay(iHandle song) {
  audio_->SongPlay(song);
}
void SdlBackend::SongFree(iHandle song) {
  audio_->SongFree(song);
}
int SdlBackend::SongOrder(iHandle song) {
  return audio_->SongOrder(song);
}

// --- input and the window ---

bool SdlBackend::PumpEvents(World& world) {
  FollowGamePointer(world);
  bool running = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        // Only a signal gets here (the close button is a window event).
        running = false;
        break;
      case SDL_WINDOWEVENT:
        // Keys let go while another window has the keyboard never report
        // their release here: a key held at the moment of leaving would stick.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          world.ReleaseAllKeys();
          gamepads_.Forget();
        }
        if (event.window.event == SDL_WINDOWEVENT_ENTER) world.SetPointerInWindow(true);
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) world.SetPointerInWindow(false);
        HandleWindowEvent(event.window.event);
        break;
      case SDL_KEYDOWN:
        if (event.key.repeat != 0) break;
        HandleKey(world, event.key.keysym.scancode, true);
        if (world.escEnabled() && GameKeyFromScancode(event.key.keysym.scancode) == keys::kEscape) {
          running = false;
        }
        break;
      case SDL_KEYUP:
        HandleKey(world, event.key.keysym.scancode, false);
        break;
      case SDL_MOUSEMOTION: {
        int width = 0, height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        const Vector2 pointer = ScreenView(width, height)
                                    .PointerFromPixel(static_cast<float>(event.motion.x),
                                                      static_cast<float>(event.motion.y));
        world.MouseMoved(pointer.x, pointer.y);
        world.SetPointerInWindow(true);
        pointerFed_ = pointer;
        break;
      }
      case SDL_MOUSEBUTTONDOWN: {
        const int button = MouseButtonOf(event.button.button);
        if (button >= 0) world.MouseButtonPressed(button);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
      case SDL_CONTROLLERAXISMOTION:
        HandleController(world, event);
        break;
      default:
        break;
    }
  }
  if (world.systemPointerHidden() != pointerHidden_) {
    pointerHidden_ = world.systemPointerHidden();
    SDL_ShowCursor(pointerHidden_ ? SDL_DISABLE : SDL_ENABLE);
  }
  world.SetClocks(SDL_GetTicks(), Now() - startSeconds_);
  return running;
}

void SdlBackend::HandleKey(World& world, int scancode, bool down) {
  const int code = GameKeyFromScancode(scancode);
  if (code == 0) return;
  if (down) {
    world.KeyPressed(code);
  } else {
    world.KeyReleased(code);
  }
}

// A pad plugged in is opened at once and one pulled out is dropped, both
// while the game runs; its buttons and stick become the game's keys.
void SdlBackend::HandleController(World& world, const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (controller == nullptr) return;
      const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      if (controllers_.contains(id)) {
        SDL_GameControllerClose(controller);  // already open: SDL counts the opens
        return;
      }
      controllers_[id] = controller;
      gamepads_.Added(id);
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto found = controllers_.find(event.cdevice.which);
      if (found == controllers_.end()) return;
      SDL_GameControllerClose(found->second);
      controllers_.erase(found);
      gamepads_.Removed(event.cdevice.which, world);
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      static const std::map<int, PadButton> kButtons = {
          {SDL_CONTROLLER_BUTTON_A, PadButton::kA},
          {SDL_CONTROLLER_BUTTON_B, PadButton::kB},
          {SDL_CONTROLLER_BUTTON_X, PadButton::kX},
          {SDL_CONTROLLER_BUTTON_Y, PadButton::kY},
          {SDL_CONTROLLER_BUTTON_BACK, PadButton::kBack},
          {SDL_CONTROLLER_BUTTON_START, PadButton::kStart},
          {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::kDpadUp},
          {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::kDpadDown},
          {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::kDpadLeft},
          {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::kDpadRight},
      };
      const auto button = kButtons.find(event.cbutton.button);
      if (button == kButtons.end()) return;
      gamepads_.Button(event.cbutton.which, button->second, event.type == SDL_CONTROLLERBUTTONDOWN,
                       world);
      return;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        gamepads_.Axis(event.caxis.which, PadAxis::kLeftX, event.caxis.value, world);
      } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        gamepads_.Axis(event.caxis.which, PadAxis::kLeftY, event.caxis.value, world);
      }
      return;
    default:
      return;
  }
}

void SdlBackend::CloseControllers() {
  for (const auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  controllers_.clear();
}

// The game moved its pointer (iMouseReset): put the system pointer there too,
// so that the next movement goes on from where the game put it.
void SdlBackend::FollowGamePointer(World& world) {
  const Vector2 wanted{world.MouseX(), world.MouseY()};
  if (wanted.x == pointerFed_.x && wanted.y == pointerFed_.y) return;
  pointerFed_ = wanted;
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) == 0) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  float x = 0, y = 0;
  ScreenView(width, height).PixelFromPointer(wanted, &x, &y);
  SDL_WarpMouseInWindow(window_, static_cast<int>(std::lround(x)),
                        static_cast<int>(std::lround(y)));
}

void SdlBackend::HandleWindowEvent(int sdlWindowEvent) {
  switch (sdlWindowEvent) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      windowEvents_.push_back(WindowEvent::kFocusGained);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      windowEvents_.push_back(WindowEvent::kFocusLost);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      windowEvents_.push_back(WindowEvent::kMinimised);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      windowEvents_.push_back(WindowEvent::kRestored);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      windowEvents_.push_back(WindowEvent::kCloseRequested);
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      // The window keeps its size; the game turns the request into a switch
      // of display mode.
      SDL_RestoreWindow(window_);
      windowEvents_.push_back(WindowEvent::kMaximiseRequested);
      break;
    default:
      break;
  }
}

std::vector<WindowEvent> SdlBackend::TakeWindowEvents() {
  std::vector<WindowEvent> events;
  events.swap(windowEvents_);
  return events;
}

void SdlBackend::MinimiseWindow() {
  SDL_MinimizeWindow(window_);
}

void SdlBackend::RestoreWindow() {
  SDL_RestoreWindow(window_);
  SDL_RaiseWindow(window_);
}

bool SdlBackend::WindowMinimised() {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SdlBackend::WindowMaximised() {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
}

bool SdlBackend::FullScreen() {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::CentrePointer() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  SDL_WarpMouseInWindow(window_, width / 2, height / 2);
}

double SdlBackend::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

double SdlBackend::RefreshRate() {
  // SDL keeps the displays' modes: asking costs no trip to the display.
  const int display = SDL_GetWindowDisplayIndex(window_);
  SDL_DisplayMode mode;
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

// --- drawing ---

void SdlBackend::Present(const World& world) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  textureMaker_->FitOutput(ScreenView(width, height).height());
  MakeDecodedPictures();
  scene_->DrawFrame(world, ScreenView(width, height));
  FinishPresentation();
  if (PictureLoader* loader = textureMaker_->loader()) loader->FramePresented();
}

void SdlBackend::PresentSingle(const World& world, iHandle sprite) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  textureMaker_->FitOutput(ScreenView(width, height).height());
  scene_->DrawSingle(world, sprite, ScreenView(width, height));
  FinishPresentation();
}

void SdlBackend::FinishPresentation() {
  if (captureNext_) {
    captureNext_ = false;
    // Whatever is still batched inside SDL must reach the pixels first.
    SDL_RenderFlush(renderer_);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    captured_.width = width;
    captured_.height = height;
    captured_.rgba.assign(static_cast<std::size_t>(width) * height * kBytesPerPixel, 0);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, captured_.rgba.data(),
                             width * kBytesPerPixel) != 0) {
      captured_ = FrameImage{};
    }
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace engine
