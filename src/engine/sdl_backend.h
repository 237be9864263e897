// The SDL backend: the game's window (or the desktop's full screen), its
// drawing, sound effects, music, keyboard, mouse and clocks.
//
// Offscreen it draws with SDL's software renderer into a window nobody sees,
// for the tools and the tests: no display, no sound device needed.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/frame_image.h"
#include "engine/gamepad.h"
#include "engine/half_size.h"

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;
union SDL_Event;

namespace engine {

class SdlAudio;
class SdlScene;
class SdlTextureMaker;
struct SdlPicture;

struct SdlOptions {
  enum class Video { kWindow, kFullScreen, kOffscreen };
  enum class Sound { kDevice, kDummy, kSilent };

  static constexpr int kWindowWidth = 800;
  static constexpr int kWindowHeight = 600;

  Video video = Video::kWindow;
  // The window's client area, or the offscreen picture's size.
  int width = kWindowWidth;
  int height = kWindowHeight;
  // A window as large as the desktop allows: `width` x `height` times the
  // whole multiple WindowScaleFor chooses.
  bool fitDesktop = false;
  // Where the window goes on the desktop; centred unless told.
  bool centred = true;
  int left = 0;
  int top = 0;
  Sound sound = Sound::kDevice;
  bool vsync = true;
  // The height of the sprite area, in output pixels, that the pictures are
  // made for (the game's art has 50 pixels a screen unit): in a smaller
  // output they are shrunk once at load. 0 keeps them as stored.
  int fullDensityHeight = 1200;
  // Pictures decoded on a worker thread in the frames after they are made,
  // instead of when made or first drawn, so that a screen that is built
  // shows its first frame sooner (picture_loader.h). Off, each picture is
  // decoded on the spot, as the tests and tools want.
  bool decodeAhead = false;
};

class SdlBackend : public Backend {
 public:
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  std::shared_ptr<Picture> DecodePicture(const std::uint8_t* bytes, std::size_t size) override;

  std::shared_ptr<SoundData> LoadSound(const std::string& path) override;
  void PlaySound(iHandle sound, SoundData& data, bool restart) override;
  bool SoundPlaying(iHandle sound) override;
  void StopSound(iHandle sound) override;

  iHandle SongLoad(const std::string& path) override;
  void SongPlay(iHandle song) override;
  void SongFree(iHandle song) override;
  int SongOrder(iHandle song) override;

  bool PumpEvents(World& world) override;
  std::vector<WindowEvent> TakeWindowEvents() override;
  void Present(const World& world) override;
  void PresentSingle(const World& world, iHandle sprite) override;
  double Now() override;
  double RefreshRate() override;

  void MinimiseWindow() override;
  void RestoreWindow() override;
  bool WindowMinimised() override;
  bool WindowMaximised() override;
  bool FullScreen() override;
  void CentrePointer() override;

  // Reading the picture back: the next presentation keeps a copy of what it
  // shows (the whole output, bars included).
  void CaptureNextFrame() { captureNext_ = true; }
  const FrameImage& capturedFrame() const { return captured_; }

  // Large glowing particles are summed in a half-size layer (on by default);
  // off draws them straight onto the frame, to compare the two.
  void SetGlowLayer(bool on);

  // What SDL chose: "opengl", "software", ...
  std::string rendererName() const;
  bool soundOpen() const;

 private:
  friend std::unique_ptr<SdlBackend> CreateSdlBackend(const SdlOptions& options,
                                                      std::string* error);
  SdlBackend() = default;
  bool Open(const SdlOptions& options, std::string* error);
  void HandleWindowEvent(int sdlWindowEvent);
  void HandleKey(World& world, int scancode, bool down);
  void HandleController(World& world, const SDL_Event& event);
  void CloseControllers();
  void FollowGamePointer(World& world);
  void FinishPresentation();
  // Makes the textures of the pictures the worker has decoded.
  void MakeDecodedPictures();
  std::shared_ptr<Picture> Decode(const std::uint8_t* bytes, std::size_t size);

  // Small pictures decoded before, by their bytes: every particle system
  // loads the same particle picture, and one texture for all lets their
  // particles be drawn together.
  struct KnownPicture {
    std::vector<std::uint8_t> bytes;
    std::weak_ptr<Picture> picture;
  };
  std::multimap<std::size_t, KnownPicture> smallPictures_;
  // Pictures the worker decodes, made into textures between frames once it
  // has them.
  std::vector<std::weak_ptr<SdlPicture>> decodingAhead_;
  // The game's pictures at half their size, read with the first picture.
  const HalfSizePictures& HalfSize();
  std::optional<HalfSizePictures> halfSize_;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoInitialised_ = false;
  bool controllersInitialised_ = false;
  // The open game controllers by their SDL instance id.
  std::map<int, _SDL_GameController*> controllers_;
  Gamepads gamepads_;
  // Goes with the renderer, so that pictures outliving it do not free
  // textures twice.
  std::shared_ptr<SdlTextureMaker> textureMaker_;
  std::unique_ptr<SdlScene> scene_;
  std::unique_ptr<SdlAudio> audio_;
  std::vector<WindowEvent> windowEvents_;
  double startSeconds_ = 0;
  Vector2 pointerFed_{0.5f, 0.5f};
  bool pointerHidden_ = false;
  bool captureNext_ = false;
  FrameImage captured_;
};

// Opens the window (or the full screen, or the offscreen picture) and the
// sound; null with a one-line reason in `error` when it cannot.
std::unique_ptr<SdlBackend> CreateSdlBackend(const SdlOptions& options, std::string* error);

}  // namespace engine
