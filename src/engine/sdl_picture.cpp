/*
 * Turns stored picture bytes into SDL textures at the density the output calls for. FitOutput
 * raises a generation number when that density changes, and a picture whose texture carries an
 * older number replaces it at the next call of Texture. The pixels come from the loader's worker
 * if DecodeAhead queued them for the same density, or else from a decode on the spot; Make uploads
 * them in both cases. A picture holds the maker only weakly, so one that outlives it gives no
 * texture.
 */
#include "engine/sdl_picture.h"

#include <algorithm>

#include "engine/host.h"
#include "engine/picture_density.h"

namespace engine {

namespace {

// A failed query counts as no, which sends Make through the surface path, where SDL converts the
// pixels.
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
  // Compares halvings, not heights, so a resize that needs the same density keeps the textures.
  if (halvings == halvings_) return;
  halvings_ = halvings;
  ++generation_;
}

void SdlTextureMaker::DecodeAhead(double cpuMsPerFrame) {
  // A second call keeps the first worker and its time per frame.
  if (!loader_) loader_ = std::make_unique<PictureLoader>(cpuMsPerFrame);
}

SDL_Texture* SdlTextureMaker::Make(DecodedPicture decoded, int* width, int* height,
                                   PictureBounds* bounds) const {
  // Undecoded pixels leave the outputs untouched; a failed upload further down returns null with
  // them already set.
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
    // The surface only borrows the decoded pixels, which must live until this call has copied
    // them.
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

void SdlPicture::UseHalfSize(std::shared_ptr<const std::vector<std::uint8_t>> half,
                             int fullWidth, int fullHeight) {
  half_ = std::move(half);
  fullWidth_ = fullWidth;
  fullHeight_ = fullHeight;
}

SdlPicture::Source SdlPicture::SourceFor(int halvings) const {
  // The copy already counts as one halving: for 2 the copy is halved once more, for 0 the full
  // bytes are used. The result refers to the members themselves, so it must not outlive the
  // picture.
  if (half_ && halvings >= 1) return {half_, halvings - 1};
  return {bytes_, halvings};
}

void SdlPicture::DecodeAhead() {
  const auto maker = maker_.lock();
  if (!maker || maker->loader() == nullptr || texture_ != nullptr || ahead_) return;
  // Kept so that Texture can tell whether the job's pixels still fit.
  aheadHalvings_ = maker->halvings();
  const Source source = SourceFor(aheadHalvings_);
  ahead_ = maker->loader()->Add(source.bytes, source.halvings);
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
  const int halvings = maker->halvings();
  DecodedPicture decoded;
  if (ahead && maker->loader() != nullptr && aheadHalvings_ == halvings) {
    decoded = maker->loader()->Take(*ahead);
  } else {
    const Source source = SourceFor(halvings);
    decoded = DecodePicturePixels(*source.bytes, source.halvings);
  }
  // The half-size copy stands for the picture at its own size.
  if (half_ && halvings >= 1) {
    // Without this a 400 by 300 picture decoded from its 200 by 150 copy would report the smaller
    // size.
    decoded.width = fullWidth_;
    decoded.height = fullHeight_;
  }
  texture_ = maker->Make(std::move(decoded), &width, &height, &bounds_);
  // A failure is final: later calls return null, even at another density.
  failed_ = texture_ == nullptr;
  return texture_;
}

}  // namespace engine
