// The drawing cost of the game's busiest frames, through our engine and as the
// same quads handed straight to SDL by a minimal loop, in the same run:
//   busiest: a full-screen background, 80 sprites of mixed sizes with opacity
//            and rotation, and the opening swirl's 2000 live particles;
//   sparks:  50 missiles with four spark emitters each (10 a frame, 0.1 s
//            of life) and the UFO's flame over a level background.
// Once with the renderer SDL picks in a window (run under `xvfb-run -a` on a
// machine without a screen) and once with the software renderer offscreen.
// Prints the median milliseconds per frame of each and their ratio.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/frame_image.h"
#include "engine/host.h"
#include "engine/paths.h"
#include "engine/sdl_backend.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// This comes to 25 pixels a unit, so the 800 by 600 picture spans 32 by 24 units. The raw loop's
// offsets of 16 and 12 put the origin at its centre.
constexpr float kPixelsPerUnit = kWidth / 32.0f;
// Emit multiplies screen units by this to get world units on the z = 0 plane: x = 16 becomes 5.5.
constexpr float kWorldPerUnit = 5.5f / 16.0f;
constexpr int kSpriteCount = 80;
constexpr float kFigureScales[] = {1, 1.6f, 2.4f, 3.2f, 4};
constexpr int kMissiles = 50;
constexpr int kSparksPerMissile = 4;
// These frames are stepped and drawn but not timed. The swirl gets 100 particles a frame, so it
// needs 20 frames to reach its 2000.
constexpr int kWarmUpFrames = 40;
// Both paths are relative to the game folder, which main makes the current directory before
// anything loads them.
constexpr const char* kModel = "data\\sprite.x";
constexpr const char* kParticlePicture = "data\\particle_clot.dds";

// --- pictures, made here so the benchmark needs no art ---

std::vector<std::uint8_t> Png(
    int width, int height, const std::function<std::array<std::uint8_t, 4>(float, float)>& paint) {
  engine::FrameImage image;
  image.width = width;
  image.height = height;
  image.rgba.reserve(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Colours are taken at pixel centres, so u and v stay strictly between 0 and 1: at width 160
      // they run from 0.003125 to 0.996875.
      const auto c = paint((x + 0.5f) / width, (y + 0.5f) / height);
      image.rgba.insert(image.rgba.end(), c.begin(), c.end());
    }
  }
  // SavePng writes to a path, so the encoded bytes are read back from a temporary file, which is
  // then deleted.
  const fs::path file = fs::temp_directory_path() / "tolvenyx-bench-picture.png";
  image.SavePng(file.string());
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
  fs::remove(file);
  return bytes;
}

// Holds encoded PNG bytes, not pixels. A Scene keeps pointers to these vectors, so a Pictures must
// outlive the scenes built from it and must not change meanwhile.
struct Pictures {
  std::vector<std::uint8_t> background;
  std::vector<std::vector<std::uint8_t>> figures;
};

Pictures MakePictures() {
  Pictures pictures;
  // A full-screen picture at the game's 50 pixels per unit.
  pictures.background = Png(1600, 1200, [](float u, float v) {
    return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(40 + 80 * u),
                                       static_cast<std::uint8_t>(60 + 120 * v),
                                       static_cast<std::uint8_t>(200 - 100 * v), 255};
  });
  // Eight round figures with soft edges, as enemies and bonuses are.
  for (int i = 0; i < 8; ++i) {
    pictures.figures.push_back(Png(160, 160, [i](float u, float v) {
      // The distance is scaled to be 0 at the centre, 1 at the middle of a side and about 1.41 in
      // a corner.
      const float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
      // Opaque up to d = 0.875, then fading to nothing at d = 1; d = 0.95 gives 0.4. In a
      // 160-pixel picture that edge is 10 pixels wide, and the clamp keeps the corners clear.
      const float alpha = std::clamp((1 - d) * 8, 0.0f, 1.0f);
      return std::array<std::uint8_t, 4>{
          static_cast<std::uint8_t>(60 + 25 * i), static_cast<std::uint8_t>(220 - 20 * i),
          static_cast<std::uint8_t>(120 + 15 * (i % 3)), static_cast<std::uint8_t>(255 * alpha)};
    }));
  }
  return pictures;
}

// --- the two scenes, built and stepped through the engine operations ---

struct Scene {
  // Each texture with the picture it was made from.
  std::map<iHandle, const std::vector<std::uint8_t>*> pictures;
  // Only the sprites that a step function changes; the background is made without being stored
  // here.
  std::vector<iHandle> sprites;
  // Degrees a frame, index for index with sprites. Only the busiest scene fills it.
  std::vector<float> spins;
  // The order matters to StepSparks: emitter k of missile m is at m * kSparksPerMissile + k, and
  // the flame's is last.
  std::vector<iHandle> emitters;
  iHandle flameSystem = 0;
  int frame = 0;
};

// Makes the engine's texture and remembers the address of its bytes, from which RawRenderer later
// decodes its own copy. The vector passed in must therefore stay where it is for the scene's life.
iHandle TextureOf(Scene& scene, const std::vector<std::uint8_t>& png) {
  const iHandle texture =
      iTextureCreateFromMemory(png.data(), static_cast<std::int32_t>(png.size()), 0);
  scene.pictures[texture] = &png;
  return texture;
}

// The group decides the layer in the raw loop: group 2 goes behind the particles, the others in
// front.
iHandle MakeSprite(iHandle texture, Vector2 place, Vector2 scale, int group, float opacity) {
  const iHandle sprite = iSpriteCreate(kModel, 0);
  iSpriteTextureSet(sprite, texture);
  iSpriteLocationSet(sprite, &place);
  iSpriteScaleSet(sprite, &scale);
  iSpritePrioritySet(sprite, group);
  iSpriteColorSet(sprite, 1, 1, 1, opacity);
  iSpriteShow(sprite);
  return sprite;
}

// Returns the system and hands its one emitter back through the pointer. The mode must be one that
// LookOf describes, or the raw loop will not draw the same look.
iHandle MakeSystem(int maxParticles, int mode, Vector from, Vector to, float life, Vector2 scale,
                   iHandle* emitter) {
  const iHandle system = iParticleCreate(kParticlePicture, maxParticles);
  iParticleRenderModeSet(system, mode);
  iParticleAirResistanceSet(system, -10);
  iParticleColorSet(system, &from, &to);
  iParticleLifeTimeSet(system, life);
  *emitter = iParticleEmitterCreate(system);
  iParticleEmitterScaleSet(*emitter, &scale, &scale);
  iParticleShow(system);
  return system;
}

// Takes screen units, as sprites do, and moves the emitter before emitting, so the new particles
// start at this frame's place.
void Emit(iHandle emitter, float x, float y, int count) {
  const Vector place{x * kWorldPerUnit, y * kWorldPerUnit, 0};
  iParticleEmitterLocationSet(emitter, &place);
  iParticleEmitterEmit(emitter, count, 1);
}

Scene BuildBusiest(const Pictures& pictures) {
  Scene scene;
  const iHandle camera = iCameraCreate(0, 0, 1, 1);
  const Vector cameraPlace{0, 0, -10};
  iCameraLocationSet(camera, &cameraPlace);
  // A sprite reaches 0.8 units from its centre for each unit of scale, so 20 by 15 gives 16 by 12
  // and covers the screen exactly.
  MakeSprite(TextureOf(scene, pictures.background), {0, 0}, {20, 15}, 2, 1);
  std::vector<iHandle> figures;
  for (const auto& png : pictures.figures) figures.push_back(TextureOf(scene, png));
  for (int i = 0; i < kSpriteCount; ++i) {
    // A fixed scatter, the same in each run: x falls in -14 to 14 and y in -10 to 10. Sprite 1
    // lands at (-6, 1), since 37 % 29 is 8 and 53 % 21 is 11.
    const float x = -14 + static_cast<float>((i * 37) % 29);
    const float y = -10 + static_cast<float>((i * 53) % 21);
    // The sizes of the game's figures: bonuses 1.6, the hero and enemies 3.2,
    // ravens up to 4.
    const float size = kFigureScales[i % std::size(kFigureScales)];
    // Cycling the groups puts 26 of the 80 sprites in group 2, behind the swirl, and the rest in
    // front. Opacity steps through 0.5, 0.67, 0.83 and 1.
    scene.sprites.push_back(MakeSprite(figures[i % figures.size()], {x, y}, {size, size}, i % 3,
                                       0.5f + 0.5f * static_cast<float>(i % 4) / 3));
    // From -0.9 to 0.9 degrees a frame; every seventh sprite, starting with the fourth, hardly
    // turns.
    scene.spins.push_back(0.3f * static_cast<float>(i % 7) - 0.9f);
  }
  iHandle swirl = 0;
  MakeSystem(2000, 1, {0, 0.5f, 0}, {0, 0, 0.5f}, 3.5f, {6, 6}, &swirl);
  scene.emitters.push_back(swirl);
  return scene;
}

void StepBusiest(Scene& scene) {
  ++scene.frame;
  for (std::size_t i = 0; i < scene.sprites.size(); ++i) {
    // The angle is worked out afresh from the frame number, so rounding does not build up. fmod
    // keeps the sign, so negative spins stay between -360 and 0.
    iSpriteOrientationSet(scene.sprites[i], std::fmod(scene.frame * scene.spins[i], 360.0f));
  }
  // The same value serves as angle and radius, which traces a spiral outwards to 22.35 units, past
  // the screen's side, before it restarts at the centre after 150 frames.
  const float a = 0.15f * static_cast<float>(scene.frame % 150);
  Emit(scene.emitters[0], std::cos(a) * a, std::sin(a) * a, 100);
}

Scene BuildSparks(const Pictures& pictures) {
  Scene scene;
  const iHandle camera = iCameraCreate(0, 0, 1, 1);
  const Vector cameraPlace{0, 0, -10};
  iCameraLocationSet(camera, &cameraPlace);
  MakeSprite(TextureOf(scene, pictures.background), {0, 0}, {25.6f, 25.6f}, 2, 1);
  // The UFO must be the first entry in sprites, because StepSparks moves sprites[0].
  scene.sprites.push_back(
      MakeSprite(TextureOf(scene, pictures.figures[0]), {-11, 0}, {4, 2.5f}, 0, 1));
  const Vector colours[] = {{0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1}};
  // Each emitter has a system of its own, which makes 200 systems. Ten particles a frame living
  // 0.1 s, about 7.5 frames, stay below the limit of 100.
  for (int m = 0; m < kMissiles; ++m) {
    for (int k = 0; k < kSparksPerMissile; ++k) {
      iHandle emitter = 0;
      MakeSystem(100, 4, colours[k], {1, 0, 0}, 0.1f, {0.4f, 0.4f}, &emitter);
      scene.emitters.push_back(emitter);
    }
  }
  iHandle flame = 0;
  scene.flameSystem = MakeSystem(100, 1, {1, 0.5f, 0}, {1, 0, 0}, 0.5f, {2, 4}, &flame);
  // Added after the missiles' emitters, as StepSparks finds the flame with back().
  scene.emitters.push_back(flame);
  return scene;
}

void StepSparks(Scene& scene) {
  ++scene.frame;
  const float spin = 0.6f * static_cast<float>(scene.frame);
  for (int m = 0; m < kMissiles; ++m) {
    // Missiles move 0.4 units a frame and wrap from 15 back to -15. Neighbours in number start 2.8
    // units apart: at frame 0 missile 1 would be at -12.2.
    const float x = -15 + std::fmod(static_cast<float>(m * 7 + scene.frame) * 0.4f, 30.0f);
    const float y = -10 + static_cast<float>(m % 10) * 2.2f;
    for (int k = 0; k < kSparksPerMissile; ++k) {
      // The step is about a quarter turn, so the four emitters sit evenly on a circle of radius
      // 0.2 that turns 0.6 radians a frame.
      const float a = spin + static_cast<float>(k) * 1.57075f;
      Emit(scene.emitters[m * kSparksPerMissile + k], x + 0.2f * std::cos(a),
           y + 0.2f * std::sin(a), 10);
    }
  }
  // Sinks from 6 to 0.02 over 300 frames, then jumps back to the top.
  const Vector2 ufo{-11, 6 - 0.02f * static_cast<float>(scene.frame % 300)};
  iSpriteLocationSet(scene.sprites[0], &ufo);
  // The pull depends on the UFO's place, so it is set again every frame. At the top, (-11, 6), it
  // is (-3.025, 0.95, 8).
  const Vector gravity{4.4f * ufo.x / 16, 4.4f * ufo.y / 16 - 0.7f, 8};
  iParticleGravitySet(scene.flameSystem, &gravity);
  Emit(scene.emitters.back(), ufo.x, ufo.y - 2, 10);
}

// Build and step belong together: a step function relies on the order in which its own build
// function filled the sprites and emitters.
struct SceneKind {
  const char* name;
  Scene (*build)(const Pictures&);
  void (*step)(Scene&);
};

constexpr SceneKind kScenes[] = {{"busiest frame", &BuildBusiest, &StepBusiest},
                                 {"missile sparks", &BuildSparks, &StepSparks}};

// Sorts its own copy, so the caller's order is kept. An even count gives the upper of the two
// middle values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// --- the same quads straight to SDL ---

// How the engine draws render modes 1 and 4; the minimal loop draws the same.
struct RawLook {
  SDL_BlendMode blend;
  // Opacity and size run linearly from birth to death, size as a factor on the particle's own.
  // whiteCore is the share of white mixed in at birth, fading to none at death.
  float opacityBorn, opacityDies, sizeBorn, sizeDies, whiteCore;
};
RawLook LookOf(int mode) {
  return mode == 4 ? RawLook{SDL_BLENDMODE_ADD, 1.0f, 0.3f, 3.0f, 1.0f, 0.6f}
                   : RawLook{SDL_BLENDMODE_ADD, 0.7f, 0.0f, 1.0f, 0.55f, 0.0f};
}

// Rounds to the nearest step, so 0.5 gives 128. Clamping first keeps the cast within a byte.
Uint8 Byte(float v) {
  return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

// Gathers quads into one vertex and index list and sends them to SDL only when the texture or
// blend mode changes, or the frame ends. It reads the engine's world each frame but owns its
// sprite textures.
class RawRenderer {
 public:
  RawRenderer(SDL_Renderer* renderer, const engine::World& world, const Scene& scene,
              SDL_Texture* particle)
      : renderer_(renderer), particle_(particle) {
    // The minimal loop keeps its own textures, decoded from the same bytes.
    for (const auto& [handle, png] : scene.pictures) {
      // SDL reads the PNG bytes in place, without copying them; the 1 passed to IMG_Load_RW makes
      // it close the stream.
      SDL_RWops* rw = SDL_RWFromConstMem(png->data(), static_cast<int>(png->size()));
      SDL_Surface* surface = IMG_Load_RW(rw, 1);
      textures_[handle] = SDL_CreateTextureFromSurface(renderer, surface);
      SDL_SetTextureScaleMode(textures_[handle], SDL_ScaleModeLinear);
      SDL_FreeSurface(surface);
    }
    // The order is taken once, so sprites shown, hidden or regrouped later would not be followed.
    // The step functions do none of these.
    order_ = world.DrawList();
  }
  ~RawRenderer() {
    for (auto& [handle, texture] : textures_) SDL_DestroyTexture(texture);
  }

  void Draw(const engine::World& world) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const iHandle handle : order_) {
      const engine::SpriteState& s = *world.Sprite(handle);
      // Particles go in just before the first sprite outside group 2, and the flag keeps them to
      // once a frame.
      if (s.group != 2 && !particlesDrawn_) DrawParticles(world);
      Begin(textures_[s.texture], SDL_BLENDMODE_BLEND);
      const float r = s.degrees * std::numbers::pi_v<float> / 180;
      const float c = std::cos(r), n = std::sin(r);
      // Half the drawn size: a scale of 4 gives a quad 6.4 units, or 160 pixels, across, which
      // matches the figures' pictures pixel for pixel.
      const float hx = 0.8f * s.scale.x, hy = 0.8f * s.scale.y;
      const SDL_Color colour{255, 255, 255, Byte(s.color.a)};
      // Each row is an offset from the centre with y upwards, then a texture coordinate with v
      // downwards, so the top corners take v = 0.
      const float corners[4][4] = {
          {-hx, hy, 0, 0}, {hx, hy, 1, 0}, {hx, -hy, 1, 1}, {-hx, -hy, 0, 1}};
      const int base = static_cast<int>(vertices_.size());
      for (const auto& k : corners) {
        const float x = s.place.x + k[0] * c - k[1] * n;
        const float y = s.place.y + k[0] * n + k[1] * c;
        // Screen units to pixels, with y turned over because SDL counts downwards: (0, 0) becomes
        // (400, 300).
        vertices_.push_back(
            {{(x + 16) * kPixelsPerUnit, (12 - y) * kPixelsPerUnit}, colour, {k[2], k[3]}});
      }
      for (const int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    }
    // Covers a draw list that is empty or holds only group 2 sprites, where the loop never reached
    // the particles.
    if (!particlesDrawn_) DrawParticles(world);
    // The last batch is still waiting here; without this it would be missing from the picture
    // presented.
    Flush();
    particlesDrawn_ = false;
    SDL_RenderPresent(renderer_);
  }

 private:
  void DrawParticles(const engine::World& world) {
    particlesDrawn_ = true;
    for (const auto& [handle, system] : world.particleSystems()) {
      const RawLook look = LookOf(system.renderMode);
      Begin(particle_, look.blend);
      for (const engine::Particle& p : system.live) {
        Vector2 centre;
        float unitsPerWorld = 0;
        if (!world.Project(p.place, &centre, &unitsPerWorld)) continue;
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        const float core = look.whiteCore * (1 - t);
        // Blends the channel by age, then moves it towards white by core. In mode 4 a channel that
        // is 0 at both ends starts at 0.6, byte 153, and has lost the white by the end of its
        // life.
        const auto mix = [t, core](float from, float to) {
          return Byte(from + (to - from) * t + (1 - (from + (to - from) * t)) * core);
        };
        const SDL_Color colour{mix(system.colorFrom.x, system.colorTo.x),
                               mix(system.colorFrom.y, system.colorTo.y),
                               mix(system.colorFrom.z, system.colorTo.z),
                               Byte(look.opacityBorn + (look.opacityDies - look.opacityBorn) * t)};
        const float half = 0.5f * p.size * unitsPerWorld *
                           (look.sizeBorn + (look.sizeDies - look.sizeBorn) * t) * kPixelsPerUnit;
        const float x = (centre.x + 16) * kPixelsPerUnit, y = (12 - centre.y) * kPixelsPerUnit;
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back({{x - half, y - half}, colour, {0, 0}});
        vertices_.push_back({{x + half, y - half}, colour, {1, 0}});
        vertices_.push_back({{x + half, y + half}, colour, {1, 1}});
        vertices_.push_back({{x - half, y + half}, colour, {0, 1}});
        for (const int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
      }
    }
  }
  // The waiting quads must go out before the texture and blend change, because Flush draws with
  // the stored pair. Particle systems share one texture and additive blending, so all of them end
  // up in a single call.
  void Begin(SDL_Texture* texture, SDL_BlendMode blend) {
    if (texture == texture_ && blend == blend_) return;
    Flush();
    texture_ = texture;
    blend_ = blend;
  }
  void Flush() {
    if (!indices_.empty()) {
      SDL_SetTextureBlendMode(texture_, blend_);
      SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices_.data(), static_cast<int>(indices_.size()));
    }
    // Clearing keeps the vectors' capacity, so later frames of a similar size need no new memory.
    vertices_.clear();
    indices_.clear();
  }

  SDL_Renderer* renderer_;
  // Borrowed: Measure creates and destroys it, unlike the textures in the map below.
  SDL_Texture* particle_;
  std::map<iHandle, SDL_Texture*> textures_;
  std::vector<iHandle> order_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* texture_ = nullptr;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  bool particlesDrawn_ = false;
};

double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The -1 values mean that no backend could be made; Compare tests ours for this.
struct Timings {
  double ours = -1;
  double raw = -1;
  // Processor time of this program's threads (the renderer's included) per
  // frame of ours: what the frame costs when the machine is busy elsewhere.
  double oursCpu = -1;
  std::string renderer;
};

// Both loops draw every frame of one scene, taking turns, so that whatever
// else the machine does weighs on both alike.
Timings Measure(const SceneKind& kind, const Pictures& pictures, bool window, int frames) {
  Timings timings;
  engine::SdlOptions options;
  options.video =
      window ? engine::SdlOptions::Video::kWindow : engine::SdlOptions::Video::kOffscreen;
  options.sound = engine::SdlOptions::Sound::kSilent;
  // With vsync on, presenting would wait for the display and the times would show its refresh
  // rate.
  options.vsync = false;
  std::string error;
  auto backend = engine::CreateSdlBackend(options, &error);
  if (!backend) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return timings;
  }
  // Taken before the move below, which leaves backend empty; the object itself lives on until
  // Uninstall.
  engine::SdlBackend& sdl = *backend;
  timings.renderer = sdl.rendererName();
  engine::Install(std::move(backend));
  engine::World& world = engine::CurrentWorld();
  Scene scene = kind.build(pictures);

  // The minimal loop's own window and renderer, of the same kind.
  SDL_Window* rawWindow = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           kWidth, kHeight, window ? 0 : SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer =
      SDL_CreateRenderer(rawWindow, -1, window ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
  // Dereferenced without a test because main has already made sure the file can be read.
  const auto glowBytes = engine::ReadWholeFile(kParticlePicture);
  SDL_Surface* glowSurface =
      IMG_Load_RW(SDL_RWFromConstMem(glowBytes->data(), static_cast<int>(glowBytes->size())), 1);
  SDL_Texture* glow = SDL_CreateTextureFromSurface(renderer, glowSurface);
  SDL_SetTextureScaleMode(glow, SDL_ScaleModeLinear);
  SDL_FreeSurface(glowSurface);
  std::vector<double> ours, raw, oursCpu;
  {
    // The inner block ends the RawRenderer's life, and so frees its textures, before their SDL
    // renderer is destroyed.
    RawRenderer rawRenderer(renderer, world, scene, glow);
    for (int frame = 0; frame < kWarmUpFrames + frames; ++frame) {
      // Stepping, particle movement and event handling come before the clocks are read, so only
      // drawing and presenting are timed. Both loops then draw the same state of the world.
      kind.step(scene);
      world.StepParticles(1.0f / engine::kFramesPerSecond);
      sdl.PumpEvents(world);
      const double cpuStart = ProcessCpuMs();
      const auto start = Clock::now();
      sdl.Present(world);
      const auto middle = Clock::now();
      const double cpuTaken = ProcessCpuMs() - cpuStart;
      rawRenderer.Draw(world);
      const auto end = Clock::now();
      if (frame < kWarmUpFrames) continue;
      ours.push_back(std::chrono::duration<double, std::milli>(middle - start).count());
      raw.push_back(std::chrono::duration<double, std::milli>(end - middle).count());
      oursCpu.push_back(cpuTaken);
    }
  }
  SDL_DestroyTexture(glow);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(rawWindow);
  engine::Uninstall();
  timings.ours = Median(ours);
  timings.raw = Median(raw);
  timings.oursCpu = Median(oursCpu);
  return timings;
}

void Compare(bool window, int frames, const Pictures& pictures) {
  for (const SceneKind& kind : kScenes) {
    const Timings t = Measure(kind, pictures, window, frames);
    // One failure to make the backend ends this mode, since the next scene would ask for the same
    // one.
    if (t.ours < 0) return;
    std::printf(
        "%-9s %-10s %-15s ours %7.2f ms   raw SDL %7.2f ms   ratio %.3f   (ours: %.2f ms cpu)\n",
        window ? "window" : "offscreen", t.renderer.c_str(), kind.name, t.ours, t.raw,
        t.raw > 0 ? t.ours / t.raw : 0.0, t.oursCpu);
    // Shows each row as soon as its scene is done, even when the output goes to a pipe.
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // atoi turns text that is not a number into 0, which leaves no timed frames and prints zeros.
  const int windowFrames = argc > 1 ? std::atoi(argv[1]) : 300;
  const int softwareFrames = argc > 2 ? std::atoi(argv[2]) : 60;
  std::error_code failed;
  // With the error code a missing folder is reported below instead of throwing.
  fs::current_path(TOLVENYX_GAME_DIR, failed);
  if (failed || !engine::ReadWholeFile(kParticlePicture) || !engine::ReadWholeFile(kModel)) {
    std::fprintf(stderr, "bench: build the assets first (data/sprite.x, data/particle_clot.dds)\n");
    return 1;
  }
  const Pictures pictures = MakePictures();
  std::printf("median ms per frame (draw and present), %dx%d\n", kWidth, kHeight);
  double load[1] = {0};
  if (getloadavg(load, 1) == 1) std::printf("machine load average %.1f\n", load[0]);
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && *display != '\0') {
    Compare(true, windowFrames, pictures);
  } else {
    std::printf("window: skipped, no display (run under xvfb-run -a)\n");
  }
  Compare(false, softwareFrames, pictures);
  return 0;
}
