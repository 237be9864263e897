// Draws the world into an SDL renderer: sprites, particles and prints, in
// as few geometry calls as the pictures allow.
//
// Layers, back to front: sprites of group 2 (backgrounds, level inhabitants),
// the particles, sprites of group 0 (platforms, the hero, panels), the prints,
// sprites of group 1 (the pointer, the loading and game-over pictures).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/screen_view.h"
#include "engine/sdl_picture.h"
#include "engine/world.h"

namespace engine {

class SdlScene {
 public:
  explicit SdlScene(SDL_Renderer* renderer);
  ~SdlScene();
  SdlScene(const SdlScene&) = delete;
  SdlScene& operator=(const SdlScene&) = delete;

  // Clears the output to black and draws the world's frame into `view`.
  void DrawFrame(const World& world, const ScreenView& view);
  // Clears the output and draws one sprite alone, shown or not.
  void DrawSingle(const World& world, iHandle sprite, const ScreenView& view);

  // The glow picture particles use when their system has none.
  SDL_Texture* glowTexture() const { return glow_; }

  // Whether large glowing particles go through the half-size layer (on by
  // default; off draws every particle straight onto the output).
  void SetGlowLayer(bool on) { glowLayerOn_ = on; }

 private:
  void Clear(const ScreenView& view);
  void AddSprite(const SpriteState& sprite, const Vector2& place);
  void AddParticles(const World& world);
  bool DrawThroughGlowLayer(SDL_Texture* texture);
  int Thinning(float glowSize, const SDL_FRect& area);
  static bool KeptWhenThinned(std::size_t seat, int thinning);
  bool MakeGlowLayer();
  void AddPrints(const World& world);
  void AddQuad(float left, float top, float right, float bottom, float u0, float v0, float u1,
               float v1, SDL_Color color);
  void Use(SDL_Texture* texture, SDL_BlendMode blend);
  void Flush();

  SDL_Renderer* renderer_;
  SDL_Texture* glow_ = nullptr;
  bool softwareRenderer_ = false;
  ScreenView view_;
  SDL_Texture* batchTexture_ = nullptr;
  SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;

  // One particle system's quads in output pixels, before they are drawn.
  struct ParticleQuad {
    float left, top, right, bottom;
    SDL_Color color;
    std::size_t seat;  // the particle's place in its system
  };
  std::vector<ParticleQuad> particleQuads_;
  std::vector<std::uint8_t> litCells_;  // a grid over the glows, for Thinning
  // The glow layer: half the sprite area's size across and down.
  SDL_Texture* glowLayer_ = nullptr;
  int glowLayerWidth_ = 0, glowLayerHeight_ = 0;
  bool glowLayerOn_ = true;
};

}  // namespace engine
