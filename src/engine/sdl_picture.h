// A picture decoded into a texture of the SDL renderer.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/world.h"

namespace engine {

struct SdlPicture : Picture {
  // `rendererAlive` expires when the renderer goes: its textures go with it.
  SdlPicture(SDL_Texture* texture, std::weak_ptr<void> rendererAlive)
      : texture(texture), rendererAlive_(std::move(rendererAlive)) {}
  ~SdlPicture() override {
    if (!rendererAlive_.expired()) SDL_DestroyTexture(texture);
  }
  SdlPicture(const SdlPicture&) = delete;
  SdlPicture& operator=(const SdlPicture&) = delete;

  SDL_Texture* texture;

 private:
  std::weak_ptr<void> rendererAlive_;
};

}  // namespace engine
