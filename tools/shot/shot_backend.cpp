/*
 * Sends picture decoding to the SDL screen if there is one and to the headless script otherwise,
 * and draws a whole frame only when a shot is taken.
 */
#include "shot_backend.h"

namespace shot {

ShotBackend::ShotBackend(std::unique_ptr<engine::SdlBackend> screen) : screen_(std::move(screen)) {}

std::shared_ptr<engine::Picture> ShotBackend::DecodePicture(const std::uint8_t* bytes,
                                                            std::size_t size) {
  return screen_ ? screen_->DecodePicture(bytes, size) : script_.DecodePicture(bytes, size);
}

void ShotBackend::PresentSingle(const engine::World& world, iHandle sprite) {
  script_.PresentSingle(world, sprite);
  if (screen_) screen_->PresentSingle(world, sprite);
}

bool ShotBackend::Shoot(const engine::World& world, const std::string& path) {
  if (!screen_) return false;
  // The capture is requested before Present because it applies to the next frame drawn.
  screen_->CaptureNextFrame();
  screen_->Present(world);
  return screen_->capturedFrame().SavePng(path);
}

}  // namespace shot
