// What a backend provides: decoding, drawing, playing, the devices and the
// window. The World keeps all state; a backend only turns it into pixels and
// sound, and feeds input and clocks back into it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/world.h"

namespace engine {

// What the window did since the last frame, in the order it happened.
enum class WindowEvent {
  kFocusGained,
  kFocusLost,
  kMinimised,
  kRestored,
  kMaximiseRequested,
  kCloseRequested,
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Pictures: PNG or JPEG recognised by content; null for anything else.
  virtual std::shared_ptr<Picture> DecodePicture(const std::uint8_t* bytes, std::size_t size) = 0;

  // Sound effects; null when the file is missing or unreadable.
  virtual std::shared_ptr<SoundData> LoadSound(const std::string& path) = 0;
  virtual void PlaySound(iHandle sound, SoundData& data, bool restart) = 0;
  virtual bool SoundPlaying(iHandle sound) = 0;
  virtual void StopSound(iHandle sound) = 0;

  // Music: one XM song at a time; handles are the backend's own.
  virtual iHandle SongLoad(const std::string& path) = 0;
  virtual void SongPlay(iHandle song) = 0;
  virtual void SongFree(iHandle song) = 0;
  virtual int SongOrder(iHandle song) = 0;

  // Reads the devices into the world (keys, mouse, clocks) and collects the
  // window's events; false once the program should end.
  virtual bool PumpEvents(World& world) = 0;
  virtual std::vector<WindowEvent> TakeWindowEvents() = 0;
  // Draws the world's shown sprites, particles and prints and presents them.
  virtual void Present(const World& world) = 0;
  // Draws one sprite alone and presents it at once.
  virtual void PresentSingle(const World& world, iHandle sprite) = 0;
  // Seconds on a steady clock, for the frame rhythm.
  virtual double Now() = 0;
  // How many pictures a second the display shows the window at; 0 when
  // unknown (or when there is no display).
  virtual double RefreshRate() { return 0; }

  // The window.
  virtual void MinimiseWindow() = 0;
  virtual void RestoreWindow() = 0;
  virtual bool WindowMinimised() = 0;
  virtual bool WindowMaximised() = 0;
  virtual bool FullScreen() = 0;
  virtual void CentrePointer() = 0;
};

}  // namespace engine
