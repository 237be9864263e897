#include "engine/sdl_picture.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/host.h"
#include "engine/picture_density.h"
#include "engine/picture_header.h"

namespace engine {

namespace {

bool IsPng(const std::vector<std::uint8_t>& bytes) {
  constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= sizeof kSignature &&
         std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

bool IsJpeg(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

SDL_Surface* DecodeSurface(const std::vector<std::uint8_t>& bytes) {
  const bool png = IsPng(bytes);
  if (!png && !IsJpeg(bytes)) return nullptr;
  // A header claiming a size beyond any picture's is damaged: refused before
  // the decoder allocates for it.
  if (!DeclaredPictureSize(bytes.data(), bytes.size())) return nullptr;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) return nullptr;
  SDL_Surface* decoded = png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream);
  SDL_RWclose(stream);
  if (decoded == nullptr) return nullptr;
  // Opaque pictures come as 3 bytes a pixel, the others as 4; anything else
  // (a palette, grey) is turned into 4 first.
  if (decoded->format->format == SDL_PIXELFORMAT_RGB24 ||
      decoded->format->format == SDL_PIXELFORMAT_RGBA32) {
    return decoded;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  return converted;
}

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

SDL_Texture* SdlTextureMaker::Make(const std::vector<std::uint8_t>& bytes, int* width, int* height,
                                   PictureBounds* bounds) const {
  SDL_Surface* decoded = DecodeSurface(bytes);
  if (decoded == nullptr) return nullptr;
  *width = decoded->w;
  *height = decoded->h;
  SDL_LockSurface(decoded);
  ArgbPixels pixels =
      ShrinkPicture(static_cast<const std::uint8_t*>(decoded->pixels), decoded->w, decoded->h,
                    decoded->pitch, decoded->format->BytesPerPixel, halvings_);
  SDL_UnlockSurface(decoded);
  SDL_FreeSurface(decoded);
  *bounds = MeasureBounds(pixels);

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

SDL_Texture* SdlPicture::Texture() {
  const auto maker = maker_.lock();
  if (!maker || failed_) return nullptr;
  // A picture first drawn after a termination signal is not decoded: the
  // frame is the last one.
  if (texture_ == nullptr && TerminationRequested()) return nullptr;
  if (texture_ != nullptr && generation_ == maker->generation()) return texture_;
  Release();
  generation_ = maker->generation();
  texture_ = maker->Make(*bytes_, &width, &height, &bounds_);
  failed_ = texture_ == nullptr;
  return texture_;
}

}  // namespace engine
