// The engine's state, the same for every backend: handles, sprites, textures,
// particles, fonts and prints, sounds, input and clocks. Backends decode
// pictures, draw, play and read the devices; everything the game can ask
// about lives here, so the headless backend and the SDL backend agree.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/font_file.h"
#include "engine/input_queue.h"
#include "engine/model.h"
#include "engine/particle_random.h"
#include "engine/particle_ring.h"
#include "engine/place_trail.h"

namespace engine {

class FrameTap;
enum class WindowEvent;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
};

// A decoded picture. Backends derive from it to keep their own texture.
struct Picture {
  virtual ~Picture() = default;
  int width = 0;
  int height = 0;
};

// Sound data as the backend loaded it.
struct SoundData {
  virtual ~SoundData() = default;
};

struct TextureEntry {
  std::shared_ptr<Picture> picture;
  std::int32_t id = 0;  // 0 for textures made from a file
};

struct SpriteState {
  iHandle texture = 0;
  std::shared_ptr<Picture> picture;  // keeps the picture alive while shown
  std::shared_ptr<const Model> model;
  Vector2 place;
  Vector2 scale{1, 1};
  float degrees = 0;
  Color color;
  int group = 0;
  bool shown = false;
  iHandle camera = 0;
  PlaceTrail trail;  // for drawing between two logic frames
};

struct ParticleSystemState {
  std::shared_ptr<Picture> picture;
  int maxParticles = 0;
  int renderMode = 0;
  Vector gravity;
  float airResistance = 0;
  Vector colorFrom{1, 1, 1};
  Vector colorTo{1, 1, 1};
  float lifeTime = 1;
  bool shown = false;
  ParticleRing live;  // oldest first
  // The particles born in logic frame `birthFrame`, oldest first, by how far
  // their emitter had moved in that frame when they were born (zero for an
  // emitter that snapped or jumped there): the newest particles of `live`.
  struct Births {
    std::size_t count = 0;
    Vector emitterStep;
  };
  std::vector<Births> births;
  std::uint64_t birthFrame = 0;
};

struct EmitterState {
  iHandle system = 0;
  Vector place;
  Vector directionFrom;
  Vector directionTo;
  float speedLow = 1;
  float speedHigh = 1;
  Vector2 scaleFrom{1, 1};
  Vector2 scaleTo{1, 1};
  PointTrail trail;  // for drawing the newest particles between two logic frames
};

struct FontState {
  FontFile file;
  std::shared_ptr<Picture> atlas;
};

struct PrintState {
  std::string text;
  Vector2 place;
  Vector2 size;
  float spacing = 0;
  iHandle font = 0;
  Color color;
};

// One glyph of a laid-out print, in screen units (y up).
struct GlyphQuad {
  float left = 0, bottom = 0, right = 0, top = 0;      // screen units
  int atlasX = 0, atlasY = 0, atlasW = 0, atlasH = 0;  // atlas pixels
};

struct SoundEntry {
  std::string path;
  std::shared_ptr<SoundData> data;
};

struct CameraState {
  Vector place{0, 0, -10};
  float fovDegrees = 45;
  PointTrail trail;  // for drawing between two logic frames
};

// Particles' world units per screen unit.
constexpr float kWorldPerScreenUnit = 5.5f / 16.0f;
// The camera or an emitter moving further than this (world units) in one
// logic frame has jumped, like a sprite moving further than kPlaceJump.
constexpr float kPointJump = kPlaceJump * kWorldPerScreenUnit;
// The sprite area: x -16..16, y -12..12.
constexpr float kScreenHalfWidth = 16;
constexpr float kScreenHalfHeight = 12;
// The run handler's rhythm.
constexpr int kFramesPerSecond = 75;

class Backend;

// Where each live item of one kind sits in its map, by handle: handles are
// small and counted up, so a frame's many calls find their item at once.
template <typename T>
class HandleIndex {
 public:
  T* Find(iHandle handle) const {
    return handle > 0 && static_cast<std::size_t>(handle) < items_.size() ? items_[handle]
                                                                          : nullptr;
  }
  void Add(iHandle handle, T* item) {
    if (static_cast<std::size_t>(handle) >= items_.size()) items_.resize(handle + 1, nullptr);
    items_[handle] = item;
  }
  void Remove(iHandle handle) {
    if (handle > 0 && static_cast<std::size_t>(handle) < items_.size()) items_[handle] = nullptr;
  }

 private:
  std::vector<T*> items_;
};

class World {
 public:
  explicit World(Backend& backend);
  ~World();

  Backend& backend() { return backend_; }

  // --- the operations of engine.h, one to one ---
  iHandle CameraCreate();
  void CameraLocationSet(iHandle camera, const Vector& place);
  void CameraFovSet(iHandle camera, float degrees);

  iHandle TextureCreate(const std::string& file);
  iHandle TextureCreateFromMemory(const void* bytes, std::int32_t size, std::int32_t id);
  void TexturePrepare(const std::string& file);
  void TexturePrepareFromMemory(const void* bytes, std::int32_t size, std::int32_t id);
  void TextureDestroy(iHandle texture);
  void TextureMipLevelsSet(int levels) { mipLevels_ = levels; }

  iHandle SpriteCreate(const std::string& model, iHandle camera);
  void SpriteTextureSwap(iHandle sprite, iHandle texture);
  void SpriteTextureSet(iHandle sprite, iHandle texture);
  void SpriteLocationSet(iHandle sprite, const Vector2& place);
  void SpriteScaleSet(iHandle sprite, const Vector2& scale);
  Vector2 SpriteLocation(iHandle sprite) const;
  void SpriteOrientationSet(iHandle sprite, float degrees);
  void SpriteColorSet(iHandle sprite, const Color& color);
  void SpritePrioritySet(iHandle sprite, int group);
  void SpriteShow(iHandle sprite, bool shown);
  void SpriteDestroy(iHandle sprite);
  void SpriteRender(iHandle sprite);

  iHandle ParticleCreate(const std::string& file, int maxParticles);
  ParticleSystemState* ParticleSystem(iHandle system);
  void ParticleDestroy(iHandle system);
  iHandle EmitterCreate(iHandle system);
  EmitterState* Emitter(iHandle emitter);
  void EmitterLocationSet(iHandle emitter, const Vector& place);
  void EmitterEmit(iHandle emitter, int count);
  void EmitterDestroy(iHandle emitter);

  iHandle SoundCreate(const std::string& file);
  void SoundPlay(iHandle sound, bool restart);
  bool SoundPlaying(iHandle sound);
  void SoundDestroy(iHandle sound);

  iHandle FontCreate(const std::string& file);
  void PrintColorSet(const Color& color) { printColor_ = color; }
  void Print(const std::string& text, const Vector2& place, const Vector2& size, float spacing,
             iHandle font);
  void PrintsHide() { prints_.clear(); }

  bool KeyDown(int code) const;
  bool KeyClick(int code) const;
  float MouseX() const { return mouse_.x; }
  float MouseY() const { return mouse_.y; }
  bool PointerInWindow() const { return pointerInWindow_; }
  bool MouseButtonClick(int button) const;
  void MouseReset(const Vector2& place);
  void WindowsMouseHide(bool hide) { systemPointerHidden_ = hide; }
  double SystemTimer() const { return systemSeconds_; }
  std::uint32_t TickCount() const { return tickMs_; }
  void EscEnable(bool enable) { escEnabled_ = enable; }
  void Exit() { exitRequested_ = true; }

  // --- what backends feed in ---
  void KeyPressed(int code);
  void KeyReleased(int code);
  void MouseMoved(float x, float y) { mouse_ = {x, y}; }
  // Whether the system pointer is over the game's window.
  void SetPointerInWindow(bool inside) { pointerInWindow_ = inside; }
  void MouseButtonPressed(int button);
  // Lets go of every key, after the presses and releases still queued.
  void ReleaseAllKeys() { input_.ReleaseAllKeys(); }
  // Takes every queued press and release at once, for a host that reads the
  // keys itself instead of handing them to frames (the watch of a recorded
  // game, whose frames get theirs from the recording): the keys pressed
  // since it last looked.
  std::array<bool, FrameInput::kKeyCount> TakeQueuedPresses();
  // Whether a key is held once the queued input has reached the frames.
  bool KeyHeldAfterQueue(int code) const { return input_.HeldAfterQueue(code); }
  void SetClocks(std::uint32_t tickMs, double systemSeconds);
  // Starts a frame: the next of the queued presses and releases reach it.
  void BeginFrame();
  // Hands what this frame sees of the outside (clocks, input, pointer and
  // the window's `events`) to `tap`, takes back what it left, and returns
  // the window's events the frame is to see.
  std::vector<WindowEvent> PassOutside(FrameTap& tap, std::vector<WindowEvent> events);
  // Where the world's counters stand: the handle the next object gets and
  // the particles' generator. A watched game puts them where the played one
  // had them, so that it draws the very same sprites and sparks; handles
  // only ever move forward.
  struct Counters {
    iHandle nextHandle = 1;
    std::uint32_t particleWord = 0;
  };
  Counters CountersNow() const { return {nextHandle_, particleRandom_.Word()}; }
  void PutCounters(const Counters& counters);
  // Ends a frame: particles age and move by one frame.
  void StepParticles(float seconds);
  // How far the coming presentation lies between the last two logic frames
  // (0..1): moving sprites are drawn that part of the way. 1, drawing every
  // sprite where the last frame left it, unless the host sets it.
  void SetDrawFraction(float fraction) { drawFraction_ = fraction; }

  // --- what backends and tests read ---
  const std::map<iHandle, SpriteState>& sprites() const { return sprites_; }
  const SpriteState* Sprite(iHandle sprite) const;
  // Where the coming presentation draws a sprite.
  Vector2 DrawnPlace(const SpriteState& sprite) const {
    return TrailDrawnPlace(sprite.trail, sprite.place, logicFrame_, drawFraction_);
  }
  float drawFraction() const { return drawFraction_; }
  // Where the coming presentation sees the particles from.
  Vector DrawnCameraPlace() const {
    return TrailDrawnPlace(camera_.trail, camera_.place, logicFrame_, drawFraction_, kPointJump);
  }
  // Calls `visit(particle, seat)` with each live particle of `system`,
  // oldest first, as the coming presentation draws it: as young as it was
  // and where it was that part of the way into the last logic frame. One born
  // in that frame is drawn from where its emitter was at that moment. `seat`
  // is the particle's place in its system, the same from frame to frame for
  // as long as it lives.
  template <typename Visit>
  void ForEachDrawnParticle(const ParticleSystemState& system, Visit visit) const;
  // Shown sprites in drawing order: group 2, then 0, then 1, each in
  // creation order.
  std::vector<iHandle> DrawList() const;
  const std::map<iHandle, TextureEntry>& textures() const { return textures_; }
  const std::map<iHandle, ParticleSystemState>& particleSystems() const { return particles_; }
  const std::map<iHandle, EmitterState>& emitters() const { return emitters_; }
  const std::map<iHandle, SoundEntry>& sounds() const { return sounds_; }
  const std::map<iHandle, FontState>& fonts() const { return fonts_; }
  const std::vector<PrintState>& prints() const { return prints_; }
  std::vector<GlyphQuad> LayoutPrint(const PrintState& print) const;
  const CameraState& camera() const { return camera_; }
  // Projects a world point through the camera to screen units; false when it
  // lies behind the camera. `unitsPerWorld` is the screen size of one world
  // unit at that depth.
  bool Project(const Vector& world, Vector2* screen, float* unitsPerWorld) const {
    return Project(world, camera_.place, screen, unitsPerWorld);
  }
  // The same through a camera at `camera` (where the presentation sees from).
  bool Project(const Vector& world, const Vector& camera, Vector2* screen,
               float* unitsPerWorld) const;
  bool exitRequested() const { return exitRequested_; }
  bool escEnabled() const { return escEnabled_; }
  bool systemPointerHidden() const { return systemPointerHidden_; }
  int mipLevels() const { return mipLevels_; }

 private:
  iHandle NextHandle() { return nextHandle_++; }
  // A particle drawn `back` seconds of motion earlier, and `emitterBack` of
  // its emitter's step in its birth frame further back.
  static Particle DrawnBack(const Particle& particle, float back, const Vector& emitterStep,
                            float emitterBack);
  std::shared_ptr<Picture> Decode(const std::uint8_t* bytes, std::size_t size);
  // The picture of a file, or of bytes under an id, from the pictures kept
  // for the run or decoded now; null when it is no picture.
  std::shared_ptr<Picture> FilePicture(const std::string& file);
  std::shared_ptr<Picture> MemoryPicture(const void* bytes, std::int32_t size, std::int32_t id);
  std::shared_ptr<const Model> LoadModel(const std::string& file);
  SpriteState* FindSprite(iHandle sprite);

  Backend& backend_;
  iHandle nextHandle_ = 1;
  CameraState camera_;
  std::map<iHandle, TextureEntry> textures_;
  // A picture is shared only by textures with the same id made from the same
  // bytes: a pack may give different pictures one id (the panels do).
  struct PictureKey {
    std::int32_t id;
    std::size_t size;
    std::uint64_t digest;
    auto operator<=>(const PictureKey&) const = default;
  };
  // Kept while the program runs: the enemies' frames, the panels and the
  // backgrounds come back at every level start and are never decoded twice.
  std::map<PictureKey, std::shared_ptr<Picture>> picturesById_;
  std::map<std::string, std::shared_ptr<Picture>> picturesByFile_;
  // Particle pictures by file: every enemy's puff shares one.
  std::map<std::string, std::weak_ptr<Picture>> particlePictures_;
  std::map<iHandle, SpriteState> sprites_;
  HandleIndex<SpriteState> spriteIndex_;
  std::map<std::string, std::shared_ptr<const Model>> models_;
  std::map<iHandle, ParticleSystemState> particles_;
  std::map<iHandle, EmitterState> emitters_;
  HandleIndex<ParticleSystemState> particleIndex_;
  HandleIndex<EmitterState> emitterIndex_;
  std::map<iHandle, SoundEntry> sounds_;
  // Kept while the program runs, by file: every enemy loads the same three
  // effects at every level start.
  std::map<std::string, std::shared_ptr<SoundData>> soundsByFile_;
  std::map<iHandle, FontState> fonts_;
  std::vector<PrintState> prints_;
  Color printColor_;
  InputQueue input_;
  FrameInput frameInput_;
  Vector2 mouse_{0.5f, 0.5f};
  bool pointerInWindow_ = true;
  std::uint32_t tickMs_ = 0;
  double systemSeconds_ = 0;
  bool escEnabled_ = true;
  bool exitRequested_ = false;
  bool systemPointerHidden_ = false;
  int mipLevels_ = 1;
  ParticleRandom particleRandom_;
  // Counts the logic frames begun, from 1 so that what the game sets up
  // before its first frame counts as a frame of its own.
  std::uint64_t logicFrame_ = 1;
  float drawFraction_ = 1;
  // How long the last logic frame moved the particles on.
  float particleStep_ = 0;
};

template <typename Visit>
void World::ForEachDrawnParticle(const ParticleSystemState& system, Visit visit) const {
  const ParticleRing& live = system.live;
  if (drawFraction_ >= 1.0f) {
    for (std::size_t i = 0; i < live.size(); ++i) visit(live[i], live.SeatOf(i));
    return;
  }
  // A particle moved on by its velocity over the last frame's step, at the
  // velocity it has now; those born in that frame (a single step old) are
  // the newest, and also came from where their emitter was.
  const float notYet = 1.0f - std::max(drawFraction_, 0.0f);
  const float back = notYet * particleStep_;
  std::size_t born = 0;
  if (system.birthFrame == logicFrame_) {
    for (const auto& births : system.births) born += births.count;
  }
  const std::size_t firstBorn = system.live.size() - std::min(born, system.live.size());
  // The births that reach the ring: a full ring kept only the newest.
  std::size_t skip = born - (system.live.size() - firstBorn);
  auto births = system.births.begin();
  std::size_t leftInBirths = births == system.births.end() ? 0 : births->count;
  for (std::size_t index = 0; index < live.size(); ++index) {
    const Particle& particle = live[index];
    const std::size_t seat = live.SeatOf(index);
    if (index < firstBorn || particle.age > particleStep_) {
      visit(DrawnBack(particle, back, {}, 0), seat);
      continue;
    }
    while (skip > 0 || leftInBirths == 0) {
      if (leftInBirths == 0) {
        ++births;
        leftInBirths = births->count;
        continue;
      }
      const std::size_t skipped = std::min(skip, leftInBirths);
      skip -= skipped;
      leftInBirths -= skipped;
    }
    --leftInBirths;
    visit(DrawnBack(particle, back, births->emitterStep, notYet), seat);
  }
}

}  // namespace engine
