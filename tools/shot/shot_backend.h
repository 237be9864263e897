// The shot tool's engine backend: the headless backend's scripted keys,
// pointer, clocks and sounds, with the SDL backend's pictures and drawing
// when screenshots are wanted. The same script thus plays the same frames
// with or without pictures.
#pragma once

#include <memory>

#include "engine/headless_backend.h"
#include "engine/sdl_backend.h"

namespace shot {

class ShotBackend : public engine::Backend {
 public:
  // `screen` null: headless only, nothing is drawn.
  explicit ShotBackend(std::unique_ptr<engine::SdlBackend> screen);

  engine::HeadlessBackend& script() { return script_; }
  engine::SdlBackend* screen() { return screen_.get(); }

  std::shared_ptr<engine::Picture> DecodePicture(const std::uint8_t* bytes,
                                                 std::size_t size) override;
  std::shared_ptr<engine::SoundData> LoadSound(const std::string& path) override {
    return script_.LoadSound(path);
  }
  void PlaySound(iHandle sound, engine::SoundData& data, bool restart) override {
    script_.PlaySound(sound, data, restart);
  }
  bool SoundPlaying(iHandle sound) override { return script_.SoundPlaying(sound); }
  void StopSound(iHandle sound) override { script_.StopSound(sound); }
  iHandle SongLoad(const std::string& path) override { return script_.SongLoad(path); }
  void SongPlay(iHandle song) override { script_.SongPlay(song); }
  void SongFree(iHandle song) override { script_.SongFree(song); }
  int SongOrder(iHandle song) override { return script_.SongOrder(song); }
  bool PumpEvents(engine::World& world) override { return script_.PumpEvents(world); }
  std::vector<engine::WindowEvent> TakeWindowEvents() override {
    return script_.TakeWindowEvents();
  }
  // Drawing happens only when a shot is taken (see Shoot).
  void Present(const engine::World& world) override { script_.Present(world); }
  void PresentSingle(const engine::World& world, iHandle sprite) override;
  double Now() override { return script_.Now(); }
  void MinimiseWindow() override { script_.MinimiseWindow(); }
  void RestoreWindow() override { script_.RestoreWindow(); }
  bool WindowMinimised() override { return script_.WindowMinimised(); }
  bool WindowMaximised() override { return script_.WindowMaximised(); }
  bool FullScreen() override { return script_.FullScreen(); }
  void CentrePointer() override { script_.CentrePointer(); }

  // Draws the world as it stands and saves the picture; false without a
  // screen or when the file cannot be written.
  bool Shoot(const engine::World& world, const std::string& path);

 private:
  engine::HeadlessBackend script_;
  std::unique_ptr<engine::SdlBackend> screen_;
};

}  // namespace shot
