// Pictures as textures of the SDL renderer, made at the density the output
// needs: the picture keeps its stored bytes and makes its texture again when
// the output's size calls for another density.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/picture_density.h"
#include "engine/picture_loader.h"
#include "engine/world.h"

namespace engine {

// Makes textures from picture bytes (PNG or JPEG) for one renderer.
class SdlTextureMaker {
 public:
  // `fullDensityHeight`: the output height, in pixels, of the sprite area
  // that the pictures were made for; 0 keeps every picture as stored.
  SdlTextureMaker(SDL_Renderer* renderer, int fullDensityHeight);

  // Decodes pictures ahead on a worker thread from now on (see
  // picture_loader.h), `cpuMsPerFrame` of its time after each frame.
  void DecodeAhead(double cpuMsPerFrame);
  // The worker, or null when pictures are decoded when first drawn.
  PictureLoader* loader() const { return loader_.get(); }

  // The sprite area is now `viewHeight` pixels tall. When that calls for
  // another density, textures made before are made again when next drawn.
  void FitOutput(int viewHeight);
  int halvings() const { return halvings_; }
  // Counts the changes of density.
  std::uint64_t generation() const { return generation_; }

  // A texture of pixels decoded at the present density; null when they are
  // no picture. `width`, `height` receive the stored size, `bounds` where
  // the picture shows anything.
  SDL_Texture* Make(DecodedPicture decoded, int* width, int* height, PictureBounds* bounds) const;

 private:
  SDL_Renderer* renderer_;
  int fullDensityHeight_;
  int halvings_ = 0;
  std::uint64_t generation_ = 0;
  // The renderer's own pixel layout, when it takes 32-bit ARGB words as
  // they are.
  bool takesArgb_ = false;
  std::unique_ptr<PictureLoader> loader_;
};

struct SdlPicture : Picture {
  // `maker` expires with the renderer: its textures go with it.
  SdlPicture(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
             std::weak_ptr<SdlTextureMaker> maker);
  ~SdlPicture() override;
  SdlPicture(const SdlPicture&) = delete;
  SdlPicture& operator=(const SdlPicture&) = delete;

  // Gives the picture its copy at half the size (see half_size.h), decoded
  // instead of its own bytes whenever the output wants it halved.
  // `fullWidth` x `fullHeight` is the picture's own size.
  void UseHalfSize(std::shared_ptr<const std::vector<std::uint8_t>> half, int fullWidth,
                   int fullHeight);

  // Hands the picture to the maker's worker, to be decoded before it is
  // first drawn.
  void DecodeAhead();
  // Whether the worker has the picture ready to become a texture.
  bool ReadyAhead() const;
  // Whether the picture waits for the worker still.
  bool DecodingAhead() const { return ahead_ != nullptr; }

  // The texture at the output's density, made now if there is none yet or
  // the density changed; null when the picture cannot be made.
  SDL_Texture* Texture();
  // Where the picture shows anything; known once the texture is made.
  const PictureBounds& bounds() const { return bounds_; }

 private:
  // Bytes to decode and how often to halve them.
  struct Source {
    const std::shared_ptr<const std::vector<std::uint8_t>>& bytes;
    int halvings;
  };
  Source SourceFor(int halvings) const;
  void Release();

  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  std::shared_ptr<const std::vector<std::uint8_t>> half_;
  int fullWidth_ = 0, fullHeight_ = 0;
  // The density the worker decodes for.
  int aheadHalvings_ = 0;
  std::weak_ptr<SdlTextureMaker> maker_;
  std::shared_ptr<PictureLoader::Job> ahead_;
  SDL_Texture* texture_ = nullptr;
  std::uint64_t generation_ = 0;
  bool failed_ = false;
  PictureBounds bounds_;
};

}  // namespace engine
