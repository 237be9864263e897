#include "engine/frame_image.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {
constexpr int kBytesPerPixel = 4;
}  // namespace

std::array<std::uint8_t, 4> FrameImage::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || empty()) return {0, 0, 0, 0};
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * kBytesPerPixel;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

bool FrameImage::SavePng(const std::string& path) const {
  if (empty()) return false;
  // SDL only reads the bytes while saving.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                         width * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return false;
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace engine
