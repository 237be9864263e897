#include "engine/sdl_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// A sprite without a model of its own is the unit quad: 1.6 units across at
// scale 1, so that scale (20, 15) fills the screen.
constexpr float kQuadHalf = 0.8f;
const Model kUnitQuad{{{-kQuadHalf, kQuadHalf, 0, 0},
                       {kQuadHalf, kQuadHalf, 1, 0},
                       {kQuadHalf, -kQuadHalf, 1, 1},
                       {-kQuadHalf, -kQuadHalf, 0, 1}},
                      {0, 1, 2, 0, 2, 3}};

constexpr int kGlowSize = 64;

// How each of the five particle render modes looks over a particle's life:
// opacity and size (times the particle's own) from birth to death, and how
// much of a white-hot core a young particle has.
struct ParticleLook {
  SDL_BlendMode blend;
  float opacityBorn, opacityDies;
  float sizeBorn, sizeDies;
  float whiteCore;
};

constexpr ParticleLook kParticleLooks[] = {
    // Mode 0, a puff of dust, spreading and thinning out. The landing dust starts
    // at the hero's feet and hardly moves, so it has to swell well past his
    // boots (1.7 to 4.6 units) to be seen at all.
    {SDL_BLENDMODE_BLEND, 0.6f, 0.0f, 6.0f, 16.0f, 0.0f},
    // Mode 1, glow, added light that fades and draws in (the swirl, the flames).
    {SDL_BLENDMODE_ADD, 0.7f, 0.0f, 1.0f, 0.55f, 0.0f},
    // Mode 2, steady glow, added light at full strength to the end.
    {SDL_BLENDMODE_ADD, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f},
    // Mode 3, smoke, covering light that fades.
    {SDL_BLENDMODE_BLEND, 0.8f, 0.0f, 1.0f, 1.0f, 0.0f},
    // Mode 4, sparks, white-hot at birth, shrinking to coloured embers. The game's
    // sparks are tiny; drawn three times their size they read as a ball of fire.
    {SDL_BLENDMODE_ADD, 1.0f, 0.3f, 3.0f, 1.0f, 0.6f},
};

Uint8 ColorByte(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const Color& color) {
  return {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
}

float Mix(float from, float to, float t) {
  return from + (to - from) * t;
}

// A round soft spot: white, its opacity falling off like a glow.
SDL_Texture* MakeGlowTexture(SDL_Renderer* renderer) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kGlowSize, kGlowSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  const float centre = (kGlowSize - 1) / 2.0f;
  for (int y = 0; y < kGlowSize; ++y) {
    auto* row = reinterpret_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < kGlowSize; ++x) {
      const float dx = (x - centre) / centre;
      const float dy = (y - centre) / centre;
      const float distance = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
      const float edge = 1.0f - distance;
      const float alpha = edge * edge * (0.35f + 0.65f * std::exp(-6.0f * distance * distance));
      Uint8* pixel = row + 4 * x;
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = ColorByte(alpha);
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (texture != nullptr) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

// SDL's software renderer draws a quad that is turned by a quarter turn to
// lie square to the screen as if it were not turned at all. A hundredth of a
// degree more (a tenth of a pixel across the whole screen) keeps it turned.
float AvoidQuarterTurns(float degrees, float radians) {
  constexpr float kNudgeDegrees = 0.01f;
  const float halfTurns = std::fmod(std::fabs(degrees), 180.0f);
  if (std::fabs(halfTurns - 90.0f) > kNudgeDegrees / 2) return radians;
  return radians + kNudgeDegrees * std::numbers::pi_v<float> / 180.0f;
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlPicture* SdlPictureOf(const std::shared_ptr<Picture>& picture) {
  return dynamic_cast<SdlPicture*>(picture.get());
}

SDL_Texture* TextureOf(const std::shared_ptr<Picture>& picture) {
  SdlPicture* sdlPicture = SdlPictureOf(picture);
  return sdlPicture == nullptr ? nullptr : sdlPicture->Texture();
}

// A quad model's corners with the pictures' corners: (0, 0), (1, 0), (0, 1).
struct QuadFrame {
  const ModelVertex* origin = nullptr;
  const ModelVertex* acrossEnd = nullptr;
  const ModelVertex* downEnd = nullptr;
};

QuadFrame FrameOf(const Model& model) {
  QuadFrame frame;
  if (model.vertices.size() != 4) return frame;
  for (const ModelVertex& corner : model.vertices) {
    if (corner.u == 0 && corner.v == 0) frame.origin = &corner;
    if (corner.u == 1 && corner.v == 0) frame.acrossEnd = &corner;
    if (corner.u == 0 && corner.v == 1) frame.downEnd = &corner;
  }
  return frame;
}

// The corner of a quad model moved in along the picture to where the
// picture shows anything: the clear margins of a figure cost no pixels.
ModelVertex TrimCorner(const ModelVertex& corner, const QuadFrame& frame,
                       const PictureBounds& bounds) {
  const float u = std::clamp(corner.u, bounds.left, bounds.right);
  const float v = std::clamp(corner.v, bounds.top, bounds.bottom);
  const ModelVertex& o = *frame.origin;
  return {o.x + u * (frame.acrossEnd->x - o.x) + v * (frame.downEnd->x - o.x),
          o.y + u * (frame.acrossEnd->y - o.y) + v * (frame.downEnd->y - o.y), u, v};
}

}  // namespace

SdlScene::SdlScene(SDL_Renderer* renderer)
    : renderer_(renderer),
      glow_(MakeGlowTexture(renderer)),
      softwareRenderer_(IsSoftware(renderer)) {
  constexpr int kExpectedQuads = 4096;
  vertices_.reserve(4 * kExpectedQuads);
  indices_.reserve(6 * kExpectedQuads);
}

SdlScene::~SdlScene() {
  if (glow_ != nullptr) SDL_DestroyTexture(glow_);
}

void SdlScene::Clear(const ScreenView& view) {
  view_ = view;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect area{view.left(), view.top(), view.width(), view.height()};
  SDL_RenderSetClipRect(renderer_, &area);
}

void SdlScene::DrawFrame(const World& world, const ScreenView& view) {
  Clear(view);
  constexpr int kBackGroup = 2;
  constexpr int kFrontGroup = 1;
  bool particlesDrawn = false;
  bool printsDrawn = false;
  for (const iHandle handle : world.DrawList()) {
    const SpriteState* sprite = world.Sprite(handle);
    if (sprite == nullptr) continue;
    if (!particlesDrawn && sprite->group != kBackGroup) {
      AddParticles(world);
      particlesDrawn = true;
    }
    if (!printsDrawn && sprite->group == kFrontGroup) {
      AddPrints(world);
      printsDrawn = true;
    }
    AddSprite(*sprite);
  }
  if (!particlesDrawn) AddParticles(world);
  if (!printsDrawn) AddPrints(world);
  Flush();
}

void SdlScene::DrawSingle(const World& world, iHandle handle, const ScreenView& view) {
  Clear(view);
  if (const SpriteState* sprite = world.Sprite(handle)) AddSprite(*sprite);
  Flush();
}

void SdlScene::AddSprite(const SpriteState& sprite) {
  SdlPicture* picture = SdlPictureOf(sprite.picture);
  SDL_Texture* texture = picture == nullptr ? nullptr : picture->Texture();
  if (texture == nullptr) return;  // a sprite without a picture shows nothing
  Use(texture, SDL_BLENDMODE_BLEND);

  const Model& model = sprite.model ? *sprite.model : kUnitQuad;
  const QuadFrame frame = FrameOf(model);
  const bool trim =
      frame.origin != nullptr && frame.acrossEnd != nullptr && frame.downEnd != nullptr;
  float radians = sprite.degrees * std::numbers::pi_v<float> / 180.0f;
  if (softwareRenderer_) radians = AvoidQuarterTurns(sprite.degrees, radians);
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  const SDL_Color color = ToSdl(sprite.color);
  const int base = static_cast<int>(vertices_.size());
  for (const ModelVertex& modelCorner : model.vertices) {
    const ModelVertex corner =
        trim ? TrimCorner(modelCorner, frame, picture->bounds()) : modelCorner;
    const float x = corner.x * sprite.scale.x;
    const float y = corner.y * sprite.scale.y;
    const float turnedX = x * cosine - y * sine;
    const float turnedY = x * sine + y * cosine;
    vertices_.push_back(
        {{view_.PixelX(sprite.place.x + turnedX), view_.PixelY(sprite.place.y + turnedY)},
         color,
         {corner.u, corner.v}});
  }
  const int vertexCount = static_cast<int>(model.vertices.size());
  for (const int index : model.triangles) {
    if (index >= 0 && index < vertexCount) indices_.push_back(base + index);
  }
  // A model with a broken triangle list leaves no half triangle behind.
  indices_.resize(indices_.size() - indices_.size() % 3);
}

void SdlScene::AddParticles(const World& world) {
  for (const auto& [handle, system] : world.particleSystems()) {
    if (!system.shown || system.live.empty()) continue;
    const int mode =
        std::clamp(system.renderMode, 0, static_cast<int>(std::size(kParticleLooks)) - 1);
    const ParticleLook& look = kParticleLooks[mode];
    SDL_Texture* texture = TextureOf(system.picture);
    Use(texture != nullptr ? texture : glow_, look.blend);
    for (const Particle& particle : system.live) {
      Vector2 centre;
      float unitsPerWorld = 0;
      if (!world.Project(particle.place, &centre, &unitsPerWorld)) continue;
      const float t = particle.life > 0 ? std::clamp(particle.age / particle.life, 0.0f, 1.0f) : 1;
      const float core = look.whiteCore * (1 - t);
      const Color color{Mix(Mix(system.colorFrom.x, system.colorTo.x, t), 1, core),
                        Mix(Mix(system.colorFrom.y, system.colorTo.y, t), 1, core),
                        Mix(Mix(system.colorFrom.z, system.colorTo.z, t), 1, core),
                        Mix(look.opacityBorn, look.opacityDies, t)};
      const float half =
          0.5f * particle.size * unitsPerWorld * Mix(look.sizeBorn, look.sizeDies, t);
      AddQuad(view_.PixelX(centre.x - half), view_.PixelY(centre.y + half),
              view_.PixelX(centre.x + half), view_.PixelY(centre.y - half), 0, 0, 1, 1,
              ToSdl(color));
    }
  }
}

void SdlScene::AddPrints(const World& world) {
  for (const PrintState& print : world.prints()) {
    const auto font = world.fonts().find(print.font);
    if (font == world.fonts().end() || !font->second.atlas) continue;
    const Picture& atlas = *font->second.atlas;
    SDL_Texture* texture = TextureOf(font->second.atlas);
    if (texture == nullptr || atlas.width <= 0 || atlas.height <= 0) continue;
    Use(texture, SDL_BLENDMODE_BLEND);
    const SDL_Color color = ToSdl(print.color);
    for (const GlyphQuad& glyph : world.LayoutPrint(print)) {
      AddQuad(view_.PixelX(glyph.left), view_.PixelY(glyph.top), view_.PixelX(glyph.right),
              view_.PixelY(glyph.bottom), static_cast<float>(glyph.atlasX) / atlas.width,
              static_cast<float>(glyph.atlasY) / atlas.height,
              static_cast<float>(glyph.atlasX + glyph.atlasW) / atlas.width,
              static_cast<float>(glyph.atlasY + glyph.atlasH) / atlas.height, color);
    }
  }
}

void SdlScene::AddQuad(float left, float top, float right, float bottom, float u0, float v0,
                       float u1, float v1, SDL_Color color) {
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back({{left, top}, color, {u0, v0}});
  vertices_.push_back({{right, top}, color, {u1, v0}});
  vertices_.push_back({{right, bottom}, color, {u1, v1}});
  vertices_.push_back({{left, bottom}, color, {u0, v1}});
  for (const int corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + corner);
}

void SdlScene::Use(SDL_Texture* texture, SDL_BlendMode blend) {
  if (texture == batchTexture_ && blend == batchBlend_) return;
  Flush();
  batchTexture_ = texture;
  batchBlend_ = blend;
}

void SdlScene::Flush() {
  if (!indices_.empty() && batchTexture_ != nullptr) {
    // The blend mode belongs to the texture, and one picture may be drawn in
    // several modes in a frame: set it for each batch.
    SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                       static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
