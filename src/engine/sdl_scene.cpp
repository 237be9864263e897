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
// The glow layer is this many times smaller across and down than the frame.
// At a quarter the edges of the swirl's glows showed steps.
constexpr int kGlowLayerShrink = 2;
constexpr float kShrink = kGlowLayerShrink;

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

// Whether a colour channel of `value` can be `times` as bright. Half of full
// brightness rounds up to 128, so twice that may lose one step of 255.
bool BrightensBy(int value, int times) {
  return value * times <= 256;
}

// A glow's colour `times` as bright, to stand for that many glows of added
// light; its opacity stays, as it scales the added light just the same.
SDL_Color Brighter(SDL_Color color, int times) {
  const auto brighter = [times](Uint8 value) {
    return static_cast<Uint8>(std::min(255, value * times));
  };
  return {brighter(color.r), brighter(color.g), brighter(color.b), color.a};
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
  if (glowLayer_ != nullptr) SDL_DestroyTexture(glowLayer_);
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
    AddSprite(*sprite, world.DrawnPlace(*sprite));
  }
  if (!particlesDrawn) AddParticles(world);
  if (!printsDrawn) AddPrints(world);
  Flush();
}

void SdlScene::DrawSingle(const World& world, iHandle handle, const ScreenView& view) {
  Clear(view);
  if (const SpriteState* sprite = world.Sprite(handle)) AddSprite(*sprite, sprite->place);
  Flush();
}

void SdlScene::AddSprite(const SpriteState& sprite, const Vector2& place) {
  SdlPicture* picture = SdlPictureOf(sprite.picture);
  SDL_Texture* texture = picture == nullptr ? nullptr : picture->Texture();
  if (texture == nullptr) return;  // a sprite without a picture shows nothing
  const SDL_Color color = ToSdl(sprite.color);
  // A wholly transparent sprite (the menu's highlights while they are off)
  // blends nothing into the frame, yet would cost every pixel it covers.
  if (color.a == 0) return;
  Use(texture, SDL_BLENDMODE_BLEND);

  const Model& model = sprite.model ? *sprite.model : kUnitQuad;
  const QuadFrame frame = FrameOf(model);
  const bool trim =
      frame.origin != nullptr && frame.acrossEnd != nullptr && frame.downEnd != nullptr;
  float radians = sprite.degrees * std::numbers::pi_v<float> / 180.0f;
  if (softwareRenderer_) radians = AvoidQuarterTurns(sprite.degrees, radians);
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  const int base = static_cast<int>(vertices_.size());
  for (const ModelVertex& modelCorner : model.vertices) {
    const ModelVertex corner =
        trim ? TrimCorner(modelCorner, frame, picture->bounds()) : modelCorner;
    const float x = corner.x * sprite.scale.x;
    const float y = corner.y * sprite.scale.y;
    const float turnedX = x * cosine - y * sine;
    const float turnedY = x * sine + y * cosine;
    vertices_.push_back({{view_.PixelX(place.x + turnedX), view_.PixelY(place.y + turnedY)},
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
  const Vector camera = world.DrawnCameraPlace();
  for (const auto& entry : world.particleSystems()) {
    // A named reference, not a structured binding: the drawing lambda below
    // captures it, which older compilers refuse for a binding.
    const auto& system = entry.second;
    if (!system.shown || system.live.empty()) continue;
    const int mode =
        std::clamp(system.renderMode, 0, static_cast<int>(std::size(kParticleLooks)) - 1);
    const ParticleLook& look = kParticleLooks[mode];
    SDL_Texture* texture = TextureOf(system.picture);
    if (texture == nullptr) texture = glow_;
    particleQuads_.clear();
    world.ForEachDrawnParticle(system, [&](const Particle& particle, std::size_t seat) {
      Vector2 centre;
      float unitsPerWorld = 0;
      if (!world.Project(particle.place, camera, &centre, &unitsPerWorld)) return;
      const float t = particle.life > 0 ? std::clamp(particle.age / particle.life, 0.0f, 1.0f) : 1;
      const float core = look.whiteCore * (1 - t);
      const Color color{Mix(Mix(system.colorFrom.x, system.colorTo.x, t), 1, core),
                        Mix(Mix(system.colorFrom.y, system.colorTo.y, t), 1, core),
                        Mix(Mix(system.colorFrom.z, system.colorTo.z, t), 1, core),
                        Mix(look.opacityBorn, look.opacityDies, t)};
      const float half =
          0.5f * particle.size * unitsPerWorld * Mix(look.sizeBorn, look.sizeDies, t);
      particleQuads_.push_back({view_.PixelX(centre.x - half), view_.PixelY(centre.y + half),
                                view_.PixelX(centre.x + half), view_.PixelY(centre.y - half),
                                ToSdl(color), seat});
    });
    // Added light is the same in any order, so a system of added light may
    // be summed apart and then added to the frame in one piece.
    if (look.blend == SDL_BLENDMODE_ADD && DrawThroughGlowLayer(texture)) continue;
    Use(texture, look.blend);
    for (const ParticleQuad& q : particleQuads_) {
      AddQuad(q.left, q.top, q.right, q.bottom, 0, 0, 1, 1, q.color);
    }
  }
}

// The opening swirl stacks two thousand glows, each some forty pixels
// across, on a small part of the screen: drawn at full size they are most of
// the frame's pixels. A glow is a soft spot, so at half the size across and
// down it looks the same once stretched back: the system's glows are added
// up in a layer of half the size, and the layer is added to the frame over
// the area they cover, for a quarter of the pixels. Glows are added light, so
// the sum is the same in any order, and the layer's channels fill up at
// white just as the frame's would. Small glows (the missiles' sparks) would
// blur, and glows spread thin over the screen cost more in the layer than
// they save: those are drawn straight onto the frame.
//
// Where dozens of glows stand on each spot (the swirl leaves a hundred on
// each place its emitter passes), one in two or one in four of them is drawn
// with its colour twice or four times as bright: the light they add up to is
// the same, for half or a quarter of the pixels.
bool SdlScene::DrawThroughGlowLayer(SDL_Texture* texture) {
  constexpr float kSmallestGlow = 24;  // pixels across
  constexpr float kLeastOverlap = 2;   // glow pixels per pixel of the area
  if (!glowLayerOn_ || particleQuads_.empty()) return false;
  const float viewLeft = static_cast<float>(view_.left());
  const float viewTop = static_cast<float>(view_.top());
  const float viewRight = viewLeft + static_cast<float>(view_.width());
  const float viewBottom = viewTop + static_cast<float>(view_.height());
  float left = viewRight, top = viewBottom, right = viewLeft, bottom = viewTop;
  double covered = 0, across = 0;
  for (const ParticleQuad& q : particleQuads_) {
    across += q.right - q.left;
    // Only the part on the frame costs pixels.
    const float shownLeft = std::max(q.left, viewLeft);
    const float shownTop = std::max(q.top, viewTop);
    const float shownRight = std::min(q.right, viewRight);
    const float shownBottom = std::min(q.bottom, viewBottom);
    if (shownRight <= shownLeft || shownBottom <= shownTop) continue;
    covered += static_cast<double>(shownRight - shownLeft) * (shownBottom - shownTop);
    left = std::min(left, shownLeft);
    top = std::min(top, shownTop);
    right = std::max(right, shownRight);
    bottom = std::max(bottom, shownBottom);
  }
  if (right <= left || bottom <= top) return false;
  // The layer costs a quarter of the glows' pixels, and a quarter of the
  // area to clear and the whole area to add to the frame.
  const double area = static_cast<double>(right - left) * (bottom - top);
  const auto glowSize = static_cast<float>(across / static_cast<double>(particleQuads_.size()));
  if (glowSize < kSmallestGlow || covered < kLeastOverlap * area) return false;
  if (!MakeGlowLayer()) return false;

  const int thinning = Thinning(glowSize, {left, top, right - left, bottom - top});

  // The covered area in layer pixels, and a cleared margin of one pixel
  // around it, so that stretching it back smoothly blends in no stale pixels.
  const int layerLeft = std::max(0, static_cast<int>(std::floor((left - viewLeft) / kShrink)));
  const int layerTop = std::max(0, static_cast<int>(std::floor((top - viewTop) / kShrink)));
  const int layerRight =
      std::min(glowLayerWidth_, static_cast<int>(std::ceil((right - viewLeft) / kShrink)));
  const int layerBottom =
      std::min(glowLayerHeight_, static_cast<int>(std::ceil((bottom - viewTop) / kShrink)));
  const SDL_Rect part{layerLeft, layerTop, layerRight - layerLeft, layerBottom - layerTop};
  const SDL_Rect cleared{part.x - 1, part.y - 1, part.w + 2, part.h + 2};

  Flush();
  if (SDL_SetRenderTarget(renderer_, glowLayer_) != 0) return false;
  // Black with full opacity: added light leaves the layer's opacity as it
  // is, and the layer is then added at full strength.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderFillRect(renderer_, &cleared);
  Use(texture, SDL_BLENDMODE_ADD);
  for (const ParticleQuad& q : particleQuads_) {
    if (thinning > 1 && !KeptWhenThinned(q.seat, thinning)) continue;
    AddQuad((q.left - viewLeft) / kShrink, (q.top - viewTop) / kShrink,
            (q.right - viewLeft) / kShrink, (q.bottom - viewTop) / kShrink, 0, 0, 1, 1,
            Brighter(q.color, thinning));
  }
  Flush();
  SDL_SetRenderTarget(renderer_, nullptr);
  const SDL_Rect viewArea{view_.left(), view_.top(), view_.width(), view_.height()};
  SDL_RenderSetClipRect(renderer_, &viewArea);
  const SDL_Rect onFrame{view_.left() + kGlowLayerShrink * part.x,
                         view_.top() + kGlowLayerShrink * part.y, kGlowLayerShrink * part.w,
                         kGlowLayerShrink * part.h};
  SDL_SetTextureBlendMode(glowLayer_, SDL_BLENDMODE_ADD);
  SDL_RenderCopy(renderer_, glowLayer_, &part, &onFrame);
  return true;
}

// One in how many of the glows need be drawn (1, 2 or 4): at least a dozen
// still drawn on each spot they light, and each one's colour bright enough
// to stand for that many. Glows on a spot: the glows over the cells, one
// glow across, of a grid over `area` that hold any glow's centre.
int SdlScene::Thinning(float glowSize, const SDL_FRect& area) {
  constexpr double kLeastGlowsOnASpot = 12;
  constexpr int kMostThinning = 4;
  const int columns = static_cast<int>(area.w / glowSize) + 1;
  const int rows = static_cast<int>(area.h / glowSize) + 1;
  litCells_.assign(static_cast<std::size_t>(columns) * rows, 0);
  int lit = 0;
  int brightest = 0;
  for (const ParticleQuad& q : particleQuads_) {
    const int column =
        std::clamp(static_cast<int>(((q.left + q.right) / 2 - area.x) / glowSize), 0, columns - 1);
    const int row =
        std::clamp(static_cast<int>(((q.top + q.bottom) / 2 - area.y) / glowSize), 0, rows - 1);
    std::uint8_t& cell = litCells_[static_cast<std::size_t>(row) * columns + column];
    lit += 1 - cell;
    cell = 1;
    brightest = std::max({brightest, int{q.color.r}, int{q.color.g}, int{q.color.b}});
  }
  const double glowsOnASpot = static_cast<double>(particleQuads_.size()) / lit;
  int thinning = 1;
  while (thinning < kMostThinning && glowsOnASpot / (2 * thinning) >= kLeastGlowsOnASpot &&
         BrightensBy(brightest, 2 * thinning)) {
    thinning *= 2;
  }
  return thinning;
}

// Whether the glow in `seat` is drawn when one in `thinning` is. The seat is
// mixed up first, so that no pattern in how the glows were emitted (four
// places taking turns, say) decides which are kept; a glow keeps its seat,
// so the same ones are drawn from frame to frame.
bool SdlScene::KeptWhenThinned(std::size_t seat, int thinning) {
  constexpr std::uint32_t kMixer = 0x9E3779B1u;  // 2^32 over the golden ratio
  const std::uint32_t mixed = static_cast<std::uint32_t>(seat) * kMixer;
  return (mixed >> 28) % static_cast<std::uint32_t>(thinning) == 0;
}

bool SdlScene::MakeGlowLayer() {
  const int width = (view_.width() + kGlowLayerShrink - 1) / kGlowLayerShrink;
  const int height = (view_.height() + kGlowLayerShrink - 1) / kGlowLayerShrink;
  if (glowLayer_ != nullptr && width == glowLayerWidth_ && height == glowLayerHeight_) return true;
  if (glowLayer_ != nullptr) SDL_DestroyTexture(glowLayer_);
  glowLayer_ = nullptr;
  if (width <= 0 || height <= 0 || !SDL_RenderTargetSupported(renderer_)) return false;
  glowLayer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 width, height);
  if (glowLayer_ == nullptr) return false;
  SDL_SetTextureScaleMode(glowLayer_, SDL_ScaleModeLinear);
  glowLayerWidth_ = width;
  glowLayerHeight_ = height;
  return true;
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
