#include "engine/sdl_picture.h"

#include <algorithm>

#include "engine/host.h"
#include "engine/picture_density.h"

namespace engine {

namespace {

bool TakesArgb(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  const auto* formats = info.texture_formats;
  return std::find(formats, formats + info.num_texture_formats, SDL_PIXELFORMAT_ARGB8888) !=
         formats + info.num_texture_formats;
}

}  // namespace

SdlTextureMaker::SdlTextureMaker(SDL_Renderer* renderer, int fullDensityHeight)
    : renderer_(renderer), fullDensityHeight_(fullDensityHeight), takesArgb_(TakesArgb(renderer)) {}

void SdlTextureMaker::FitOutput(int viewHeight) {
  const int halvings = HalvingsFor(viewHeight, fullDensityHeight_);
  if (halvings == halvings_) return;
  halvings_ = halvings;
  ++generation_;
}

void SdlTextureMaker::DecodeAhead(double cpuMsPerFrame) {
  if (!loader_) loader_ = std::make_unique<PictureLoader>(cpuMsPerFrame);
}

SDL_Texture* SdlTextureMaker::Make(const std::vector<std::uint8_t>& bytes, int* width, int* height,
                                   PictureBounds* bounds) const {
  return Make(DecodePicturePixels(bytes, halvings_), width, height, bounds);
}

SDL_Texture* SdlTextureMaker::Make(DecodedPicture decoded, int* width, int* height,
                                   PictureBounds* bounds) const {
  if (!decoded.ok) return nullptr;
  *width = decoded.width;
  *height = decoded.height;
  *bounds = decoded.bounds;
  ArgbPixels& pixels = decoded.pixels;
  const int pitch = pixels.width * static_cast<int>(sizeof(std::uint32_t));
  SDL_Texture* texture = nullptr;
  if (takesArgb_) {
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                pixels.width, pixels.height);
    if (texture != nullptr &&
        SDL_UpdateTexture(texture, nullptr, pixels.pixels.data(), pitch) != 0) {
      SDL_DestroyTexture(texture);
      texture = nullptr;
    }
  } else if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                 pixels.pixels.data(), pixels.width, pixels.height, 32, pitch,
                 SDL_PIXELFORMAT_ARGB8888)) {
    texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
  }
  if (texture == nullptr) return nullptr;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

SdlPicture::SdlPicture(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                       std::weak_ptr<SdlTextureMaker> maker)
    : bytes_(std::move(bytes)), maker_(std::move(maker)) {}

SdlPicture::~SdlPicture() {
  Release();
}

void SdlPicture::Release() {
  if (texture_ != nullptr && !maker_.expired()) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

void SdlPicture::DecodeAhead() {
  const auto maker = maker_.lock();
  if (!maker || maker->loader() == nullptr || texture_ != nullptr || ahead_) return;
  ahead_ = maker->loader()->Add(bytes_, maker->halvings());
}

bool SdlPicture::ReadyAhead() const {
  const auto maker = maker_.lock();
  return maker && ahead_ && maker->loader() != nullptr && maker->loader()->Done(*ahead_);
}

SDL_Texture* SdlPicture::Texture() {
  const auto maker = maker_.lock();
  if (!maker || failed_) return nullptr;
  // A picture first drawn after a termination signal is not decoded: the
  // frame is the last one.
  if (texture_ == nullptr && TerminationRequested()) return nullptr;
  if (texture_ != nullptr && generation_ == maker->generation()) return texture_;
  Release();
  generation_ = maker->generation();
  // Pixels the worker decoded at another density are of no use.
  const std::shared_ptr<PictureLoader::Job> ahead = std::move(ahead_);
  if (ahead && maker->loader() != nullptr && ahead->halvings() == maker->halvings()) {
    texture_ = maker->Make(maker->loader()->Take(*ahead), &width, &height, &bounds_);
  } else {
    texture_ = maker->Make(*bytes_, &width, &height, &bounds_);
  }
  failed_ = texture_ == nullptr;
  return texture_;
}

}  // namespace engine
