/*
 * Sets up the real SDL engine offscreen and draws a texture through it for pixel checks.
 * InstallOffscreenSdl has to succeed first, because PresentFullScreen works on the installed
 * engine's current world.
 */
#include "support/offscreen_sdl.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/host.h"

namespace testsupport {

engine::SdlBackend* InstallOffscreenSdl(int width, int height, engine::SdlOptions::Sound sound,
                                        bool decodeAhead) {
  engine::SdlOptions options;
  options.video = engine::SdlOptions::Video::kOffscreen;
  options.sound = sound;
  options.width = width;
  options.height = height;
  options.decodeAhead = decodeAhead;
  std::string error;
  auto backend = engine::CreateSdlBackend(options, &error);
  if (backend == nullptr) {
    // Marks the test as failed without ending it, so callers have to check for nullptr.
    ADD_FAILURE() << error;
    return nullptr;
  }
  engine::SdlBackend* const installed = backend.get();
  engine::Install(std::move(backend));
  return installed;
}

const engine::FrameImage& PresentFullScreen(engine::SdlBackend& backend, iHandle texture) {
  const iHandle sprite = iSpriteCreate("data\\sprite.x", 0);
  iSpriteTextureSet(sprite, texture);
  // With model corners at 0.8, as in kSpriteModel, this scale reaches 16 across and 12 up.
  const Vector2 whole{20, 15};
  iSpriteScaleSet(sprite, &whole);
  iSpriteShow(sprite);
  // Asked for before Present, since it applies to the next frame presented.
  backend.CaptureNextFrame();
  backend.Present(engine::CurrentWorld());
  return backend.capturedFrame();
}

}  // namespace testsupport
