// The real SDL engine without a window, for tests that look at the pixels
// it draws or listen to what it mixes.
#pragma once

#include "engine/sdl_backend.h"

namespace testsupport {

// Creates an offscreen SDL backend of the given output size and installs it
// as the engine. Returns it (still owned by the engine), or nullptr with a
// test failure that says why. `decodeAhead` decodes its pictures on the
// worker thread, as the game's window does.
engine::SdlBackend* InstallOffscreenSdl(
    int width = engine::SdlOptions{}.width, int height = engine::SdlOptions{}.height,
    engine::SdlOptions::Sound sound = engine::SdlOptions::Sound::kSilent, bool decodeAhead = false);

// Shows `texture` over the whole sprite area on a sprite of its own (sprite
// model data\sprite.x) and presents a frame, captured.
const engine::FrameImage& PresentFullScreen(engine::SdlBackend& backend, iHandle texture);

}  // namespace testsupport
