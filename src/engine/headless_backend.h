// The headless backend: no window and no sound. It keeps what would be drawn
// and played, and lets tests and tools script the keys, the pointer and the
// clocks. Unless a test sets them, the clocks follow the frame count: one
// frame is 1/75 of a second.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/gamepad.h"

namespace engine {

class HeadlessBackend : public Backend {
 public:
  struct SoundStart {
    iHandle sound;
    std::string path;
    std::uint64_t frame;
  };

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

  void MinimiseWindow() override { minimised_ = true; }
  void RestoreWindow() override { minimised_ = false; }
  bool WindowMinimised() override { return minimised_; }
  bool WindowMaximised() override { return false; }
  bool FullScreen() override { return fullScreen_; }
  void CentrePointer() override {}

  // --- scripting ---
  void SetKey(int code, bool down);
  // A press and release between two frames: a click without a hold.
  void TapKey(int code);
  void SetMouse(float x, float y);
  void SetPointerInWindow(bool inside) { pointerInWindow_ = inside; }
  void ClickMouse(int button = 0);
  // Gamepads, by an id of the test's choosing: plugged in, pulled out, a
  // button pressed or let go, a stick moved (-32768..32767). Like keys they
  // reach the game at the next frame, in the order given.
  void PlugPad(int pad);
  void UnplugPad(int pad);
  void SetPadButton(int pad, PadButton button, bool down);
  // A press and release between two frames.
  void TapPadButton(int pad, PadButton button);
  void SetPadStick(int pad, PadAxis axis, int value);
  // Fixes the clocks from now on instead of following the frame count.
  void SetTickCount(std::uint32_t ms);
  void SetSystemTimer(double seconds);
  void SetSongOrder(iHandle song, int order);
  void PushWindowEvent(WindowEvent event) { windowEvents_.push_back(event); }
  void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }
  // How long a started sound keeps sounding, in frames.
  void SetSoundFrames(int frames) { soundFrames_ = frames; }

  // --- what was asked for ---
  const std::vector<SoundStart>& soundsStarted() const { return soundsStarted_; }
  void ClearSoundsStarted() { soundsStarted_.clear(); }
  iHandle songPlaying() const { return songPlaying_; }
  const std::map<iHandle, std::string>& songs() const { return songs_; }
  std::uint64_t frames() const { return frames_; }
  std::uint64_t presentations() const { return presentations_; }
  std::uint64_t singlePresentations() const { return singlePresentations_; }

 private:
  struct PendingInput {
    enum class Kind { kKey, kMouseButton, kPadPlugged, kPadUnplugged, kPadButton, kPadStick };
    int key = 0;  // key code, mouse button, pad button or pad axis
    bool down = false;
    Kind kind = Kind::kKey;
    int pad = 0;
    int value = 0;
  };
  World* world_ = nullptr;
  std::vector<PendingInput> pending_;
  Gamepads gamepads_;
  std::vector<WindowEvent> windowEvents_;
  std::vector<SoundStart> soundsStarted_;
  std::map<iHandle, std::uint64_t> soundEndsAtFrame_;
  std::map<iHandle, std::string> songs_;
  std::map<iHandle, int> songOrders_;
  iHandle songPlaying_ = 0;
  iHandle nextSong_ = 1;
  std::uint64_t frames_ = 0;
  std::uint64_t presentations_ = 0;
  std::uint64_t singlePresentations_ = 0;
  bool tickFixed_ = false;
  std::uint32_t tickMs_ = 0;
  bool timerFixed_ = false;
  double systemSeconds_ = 0;
  bool minimised_ = false;
  bool fullScreen_ = false;
  int soundFrames_ = 30;
  Vector2 mouse_{0.5f, 0.5f};
  bool mouseMoved_ = false;
  bool pointerInWindow_ = true;
};

}  // namespace engine
