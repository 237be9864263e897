/*
 * Holds what the game creates in maps ordered by handle and changes it through calls that look the
 * handle up first and mostly ignore one they don't find. A frame runs from BeginFrame, which
 * raises the frame count and takes queued input, through the game's calls to StepParticles. Moves
 * are stamped with that count in a trail, so that drawing can place things between two logic
 * frames. Pictures, models and sounds are shared between the objects that use them, and most stay
 * cached after those objects are gone.
 */
#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/backend.h"
#include "engine/digest.h"
#include "engine/frame_tap.h"
#include "engine/host.h"
#include "engine/paths.h"

namespace engine {

namespace {

// A particle of emitter scale 1 is this many world units across.
constexpr float kParticleSizePerScale = 0.1f;
// Draw-order groups from the back to the front.
constexpr int kGroupsBackToFront[] = {2, 0, 1};

}  // namespace

World::World(Backend& backend) : backend_(backend) {}

// The backend knows playing sounds by handle, so they are stopped while the handles are still
// listed. The backend must outlive the world.
World::~World() {
  for (const auto& [handle, sound] : sounds_) backend_.StopSound(handle);
}

// There is a single camera state. Each handle given out here stands for it, and the setters only
// check that the handle is not 0.
iHandle World::CameraCreate() {
  return NextHandle();
}

void World::CameraLocationSet(iHandle camera, const Vector& place) {
  if (camera == 0) return;
  // The trail needs the old place, so it is updated before the new one overwrites it.
  TrailMove(camera_.trail, camera_.place, logicFrame_);
  camera_.place = place;
}

void World::CameraFovSet(iHandle camera, float degrees) {
  // Project takes the tangent of half this angle and divides by the result: 0 degrees would give a
  // zero height, and 180 has no finite tangent.
  if (camera != 0 && degrees > 0 && degrees < 180) camera_.fovDegrees = degrees;
}

std::shared_ptr<Picture> World::Decode(const std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr || size == 0) return nullptr;
  // Once a termination signal came the run ends at the next turn of the
  // frame loop: a load under way (a menu, a level) runs on without making
  // its pictures, so that the program ends at once instead of seconds later.
  if (TerminationRequested()) return nullptr;
  return backend_.DecodePicture(bytes, size);
}

std::shared_ptr<Picture> World::FilePicture(const std::string& file) {
  // This adds an empty entry when the file is new. The reference stays valid because map entries
  // don't move, and a failed load erases the entry again, so the next call tries the file once
  // more.
  std::shared_ptr<Picture>& known = picturesByFile_[file];
  if (!known) {
    const auto bytes = ReadWholeFile(file);
    if (bytes) known = Decode(bytes->data(), bytes->size());
  }
  if (!known) {
    picturesByFile_.erase(file);
    return nullptr;
  }
  return known;
}

std::shared_ptr<Picture> World::MemoryPicture(const void* bytes, std::int32_t size,
                                              std::int32_t id) {
  if (bytes == nullptr || size <= 0) return nullptr;
  const auto* data = static_cast<const std::uint8_t*>(bytes);
  const auto length = static_cast<std::size_t>(size);
  // The digest is worked out only for a nonzero id. Bytes with id 0 are neither looked up nor
  // kept, so each call decodes them anew.
  const PictureKey key{id, length, id != 0 ? Digest(data, length) : 0};
  if (id != 0) {
    const auto known = picturesById_.find(key);
    if (known != picturesById_.end()) return known->second;
  }
  std::shared_ptr<Picture> picture = Decode(data, length);
  // A failed decode is not stored, so a later call with the same bytes tries again.
  if (picture && id != 0) picturesById_[key] = picture;
  return picture;
}

iHandle World::TextureCreate(const std::string& file) {
  std::shared_ptr<Picture> picture = FilePicture(file);
  if (!picture) return 0;
  const iHandle handle = NextHandle();
  textures_[handle] = TextureEntry{std::move(picture), 0};
  return handle;
}

iHandle World::TextureCreateFromMemory(const void* bytes, std::int32_t size, std::int32_t id) {
  std::shared_ptr<Picture> picture = MemoryPicture(bytes, size, id);
  if (!picture) return 0;
  const iHandle handle = NextHandle();
  textures_[handle] = TextureEntry{std::move(picture), id};
  return handle;
}

void World::TexturePrepare(const std::string& file) {
  FilePicture(file);
}

void World::TexturePrepareFromMemory(const void* bytes, std::int32_t size, std::int32_t id) {
  // With id 0 the decoded picture would not be kept, so preparing it would be wasted work.
  if (id != 0) MemoryPicture(bytes, size, id);
}

void World::TextureDestroy(iHandle texture) {
  // Sprites that wear this texture hold the picture themselves and go on showing it.
  textures_.erase(texture);
}

std::shared_ptr<const Model> World::LoadModel(const std::string& file) {
  const auto known = models_.find(file);
  if (known != models_.end()) return known->second;
  const auto bytes = ReadWholeFile(file);
  if (!bytes) return nullptr;
  auto model = ParseModel(std::string(bytes->begin(), bytes->end()));
  if (!model) return nullptr;
  auto shared = std::make_shared<const Model>(std::move(*model));
  // Only a model that parsed is kept; a missing or broken file is read again at the next call.
  models_[file] = shared;
  return shared;
}

iHandle World::SpriteCreate(const std::string& model, iHandle camera) {
  auto loaded = LoadModel(model);
  if (!loaded) return 0;
  const iHandle handle = NextHandle();
  SpriteState& sprite = sprites_[handle];
  sprite.model = std::move(loaded);
  sprite.camera = camera;
  // The index stores a plain pointer into the map. That holds because map entries keep their
  // address until they are erased.
  spriteIndex_.Add(handle, &sprite);
  return handle;
}

SpriteState* World::FindSprite(iHandle sprite) {
  return spriteIndex_.Find(sprite);
}

const SpriteState* World::Sprite(iHandle sprite) const {
  return spriteIndex_.Find(sprite);
}

void World::SpriteTextureSet(iHandle sprite, iHandle texture) {
  SpriteState* state = FindSprite(sprite);
  if (state == nullptr) return;
  const auto found = textures_.find(texture);
  // An unknown handle, 0 included, takes the texture off the sprite instead of leaving the old
  // one.
  if (found == textures_.end()) {
    state->texture = 0;
    state->picture.reset();
    return;
  }
  state->texture = texture;
  state->picture = found->second.picture;
}

void World::SpriteTextureSwap(iHandle sprite, iHandle texture) {
  SpriteState* state = FindSprite(sprite);
  if (state == nullptr) return;
  // Swapping in the texture already worn takes it off: with texture 7 on, a swap to 7 leaves 0,
  // and the next swap to 7 puts it back.
  if (state->texture == texture) {
    state->texture = 0;
    state->picture.reset();
  } else {
    SpriteTextureSet(sprite, texture);
  }
}

void World::SpriteLocationSet(iHandle sprite, const Vector2& place) {
  if (SpriteState* state = FindSprite(sprite)) {
    // As with the camera, the trail must see the old place first.
    TrailMove(state->trail, state->place, logicFrame_);
    state->place = place;
  }
}

void World::SpriteScaleSet(iHandle sprite, const Vector2& scale) {
  if (SpriteState* state = FindSprite(sprite)) state->scale = scale;
}

Vector2 World::SpriteLocation(iHandle sprite) const {
  const SpriteState* state = Sprite(sprite);
  return state == nullptr ? Vector2{} : state->place;
}

void World::SpriteOrientationSet(iHandle sprite, float degrees) {
  if (SpriteState* state = FindSprite(sprite)) state->degrees = degrees;
}

void World::SpriteColorSet(iHandle sprite, const Color& color) {
  if (SpriteState* state = FindSprite(sprite)) state->color = color;
}

void World::SpritePrioritySet(iHandle sprite, int group) {
  // DrawList visits groups 0 to 2 only, so a sprite in another group would never be listed. A
  // group of 5 becomes 2, the backmost.
  if (SpriteState* state = FindSprite(sprite)) state->group = std::clamp(group, 0, 2);
}

void World::SpriteShow(iHandle sprite, bool shown) {
  SpriteState* state = FindSprite(sprite);
  if (state == nullptr) return;
  // Only a real change snaps the trail; showing a sprite that is already shown leaves its movement
  // between frames alone.
  if (state->shown != shown) TrailSnap(state->trail, logicFrame_);
  state->shown = shown;
}

void World::SpriteDestroy(iHandle sprite) {
  // The index entry goes first, so that no pointer to an erased sprite is left behind.
  spriteIndex_.Remove(sprite);
  sprites_.erase(sprite);
}

void World::SpriteRender(iHandle sprite) {
  // A hidden sprite is passed on too; only an unknown handle is ignored.
  if (Sprite(sprite) != nullptr) backend_.PresentSingle(*this, sprite);
}

std::vector<iHandle> World::DrawList() const {
  std::vector<iHandle> list;
  for (const int group : kGroupsBackToFront) {
    // The map runs in handle order, which is creation order. Sprites 1 (group 0), 2 (group 2) and
    // 3 (group 0), all shown, come out as 2, 1, 3.
    for (const auto& [handle, sprite] : sprites_) {
      if (sprite.shown && sprite.group == group) list.push_back(handle);
    }
  }
  return list;
}

iHandle World::ParticleCreate(const std::string& file, int maxParticles) {
  const iHandle handle = NextHandle();
  ParticleSystemState& system = particles_[handle];
  // The cache holds weak pointers: the picture lives as long as some system uses it, and after the
  // last one is gone the file is read again.
  system.picture = particlePictures_[file].lock();
  if (!system.picture) {
    // A file that is missing or cannot be decoded still gives a working system, only without a
    // picture, unlike TextureCreate, which returns 0.
    if (const auto bytes = ReadWholeFile(file)) {
      system.picture = Decode(bytes->data(), bytes->size());
      particlePictures_[file] = system.picture;
    }
  }
  // A negative count must become 0 before the cast below, which would turn it into a huge ring
  // size.
  system.maxParticles = std::max(0, maxParticles);
  system.live = ParticleRing(static_cast<std::size_t>(system.maxParticles));
  particleIndex_.Add(handle, &system);
  return handle;
}

ParticleSystemState* World::ParticleSystem(iHandle system) {
  return particleIndex_.Find(system);
}

void World::ParticleDestroy(iHandle system) {
  particleIndex_.Remove(system);
  particles_.erase(system);
  // Emitters go with their system. Each one leaves the index inside the test, just before its map
  // entry is erased.
  std::erase_if(emitters_, [this, system](const auto& entry) {
    if (entry.second.system != system) return false;
    emitterIndex_.Remove(entry.first);
    return true;
  });
}

iHandle World::EmitterCreate(iHandle system) {
  if (ParticleSystem(system) == nullptr) return 0;
  const iHandle handle = NextHandle();
  EmitterState& emitter = emitters_[handle];
  emitter.system = system;
  emitterIndex_.Add(handle, &emitter);
  return handle;
}

EmitterState* World::Emitter(iHandle emitter) {
  return emitterIndex_.Find(emitter);
}

void World::EmitterLocationSet(iHandle emitter, const Vector& place) {
  if (EmitterState* state = Emitter(emitter)) {
    TrailMove(state->trail, state->place, logicFrame_);
    state->place = place;
  }
}

void World::EmitterEmit(iHandle emitter, int count) {
  const EmitterState* source = Emitter(emitter);
  if (source == nullptr) return;
  ParticleSystemState* system = ParticleSystem(source->system);
  if (system == nullptr) return;
  // A full system gives its oldest particles to the new ones, so a moving
  // emitter always leaves a fresh trail; more than a system holds would only
  // replace each other.
  const int fresh = std::min(count, system->maxParticles);
  const EmitterState from = *source;
  // Each particle carries the lifetime its system has now, so a later change of the system's value
  // applies to particles born after it.
  const float life = system->lifeTime;
  // How far the emitter has moved in this logic frame, kept with the births so that drawing can
  // set new particles back along its path. It is zero when the trail does not slide.
  const Vector emitterStep =
      TrailSlides(from.trail, from.place, logicFrame_, kPointJump)
          ? Vector{from.place.x - from.trail.from.x, from.place.y - from.trail.from.y,
                   from.place.z - from.trail.from.z}
          : Vector{};
  // Most emitters give every particle the same speed and size.
  const bool sameSpeed = from.speedLow == from.speedHigh;
  // Only the x parts of the two scales count; y is not read here.
  const bool sameScale = from.scaleFrom.x == from.scaleTo.x;
  const bool directed = std::abs(from.directionFrom.x) + std::abs(from.directionFrom.y) +
                            std::abs(from.directionFrom.z) + std::abs(from.directionTo.x) +
                            std::abs(from.directionTo.y) + std::abs(from.directionTo.z) >
                        1e-6f;
  // The generator is worked on as a copy and must be stored back after the loop, or the next burst
  // would repeat the same numbers.
  ParticleRandom random = particleRandom_;
  system->live.PushBack(static_cast<std::size_t>(std::max(fresh, 0)), [&] {
    Vector direction;
    if (directed) {
      // Braces fix the order of the draws: x, y, z, then speed, then size. The same generator word
      // gives the same sparks only while this order, and the skipping of equal ranges, stays as it
      // is.
      direction = {random.Between(from.directionFrom.x, from.directionTo.x),
                   random.Between(from.directionFrom.y, from.directionTo.y),
                   random.Between(from.directionFrom.z, from.directionTo.z)};
    } else {
      // No direction given: the particles burst out every way.
      direction = random.Direction();
    }
    const float speed = sameSpeed ? from.speedLow : random.Between(from.speedLow, from.speedHigh);
    const float scale =
        sameScale ? from.scaleFrom.x : random.Between(from.scaleFrom.x, from.scaleTo.x);
    return Particle{
        .place = from.place,
        .velocity = {direction.x * speed, direction.y * speed, direction.z * speed},
        .age = 0,
        .life = life,
        .size = scale * kParticleSizePerScale,
    };
  });
  particleRandom_ = random;
  if (fresh <= 0) return;
  // Births are kept for one frame only; the first burst of a new frame drops the older records.
  if (system->birthFrame != logicFrame_) {
    system->births.clear();
    system->birthFrame = logicFrame_;
  }
  auto& births = system->births;
  // Bursts with the same emitter step share a record: 5 and then 3 particles become one record of
  // 8. Only the last record is compared, because the records must stay in the order of the ring.
  if (!births.empty() && births.back().emitterStep.x == emitterStep.x &&
      births.back().emitterStep.y == emitterStep.y &&
      births.back().emitterStep.z == emitterStep.z) {
    births.back().count += static_cast<std::size_t>(fresh);
  } else {
    births.push_back({static_cast<std::size_t>(fresh), emitterStep});
  }
}

void World::EmitterDestroy(iHandle emitter) {
  emitterIndex_.Remove(emitter);
  emitters_.erase(emitter);
}

void World::StepParticles(float seconds) {
  // ForEachDrawnParticle needs this step to work out how far back to draw.
  particleStep_ = seconds;
  for (auto& [handle, system] : particles_) {
    // The exponential makes the slowing independent of the frame length: two half steps slow as
    // much as a whole one. Resistance 0.5 over 0.1 seconds leaves about 0.951 of the speed, and
    // the sign of the resistance does not matter.
    const float drag = std::exp(-std::abs(system.airResistance) * seconds);
    system.live.Age(seconds);
    const Vector pull{system.gravity.x * seconds, system.gravity.y * seconds,
                      system.gravity.z * seconds};
    system.live.ForEach([&](Particle& p) {
      // Velocity changes before place does. DrawnBack relies on this: taking the new velocity
      // times the step away from the place gives exactly the place before the step.
      p.velocity.x = (p.velocity.x + pull.x) * drag;
      p.velocity.y = (p.velocity.y + pull.y) * drag;
      p.velocity.z = (p.velocity.z + pull.z) * drag;
      p.place.x += p.velocity.x * seconds;
      p.place.y += p.velocity.y * seconds;
      p.place.z += p.velocity.z * seconds;
    });
  }
}

iHandle World::SoundCreate(const std::string& file) {
  if (TerminationRequested()) return 0;
  // Works like the picture cache: the entry is made empty, filled by the load, and erased if that
  // fails, so a later call can try again.
  std::shared_ptr<SoundData>& known = soundsByFile_[file];
  if (!known) known = backend_.LoadSound(ResolvePath(file));
  if (!known) {
    soundsByFile_.erase(file);
    return 0;
  }
  const iHandle handle = NextHandle();
  // Each call gives a handle of its own, so one effect can be played and stopped separately by
  // several owners while the data is shared.
  sounds_[handle] = SoundEntry{file, known};
  return handle;
}

void World::SoundPlay(iHandle sound, bool restart) {
  const auto found = sounds_.find(sound);
  if (found != sounds_.end()) backend_.PlaySound(sound, *found->second.data, restart);
}

bool World::SoundPlaying(iHandle sound) {
  return sounds_.contains(sound) && backend_.SoundPlaying(sound);
}

void World::SoundDestroy(iHandle sound) {
  // The file cache still owns the data after the entry is erased, so the backend does not lose it
  // before the sound is stopped.
  if (sounds_.erase(sound) > 0) backend_.StopSound(sound);
}

iHandle World::FontCreate(const std::string& file) {
  const auto bytes = ReadWholeFile(file);
  if (!bytes) return 0;
  auto font = ParseFontFile(*bytes);
  if (!font) return 0;
  auto atlas = Decode(font->atlasPng.data(), font->atlasPng.size());
  if (!atlas) return 0;
  // The packed atlas is dropped only now, after the decode has read it and before the font moves
  // into its entry.
  font->atlasPng.clear();
  const iHandle handle = NextHandle();
  fonts_[handle] = FontState{std::move(*font), std::move(atlas)};
  return handle;
}

void World::Print(const std::string& text, const Vector2& place, const Vector2& size, float spacing,
                  iHandle font) {
  // The colour is copied at this moment, so changing it later affects only later prints. Prints
  // pile up until PrintsHide clears them.
  prints_.push_back(PrintState{text, place, size, spacing, font, printColor_});
}

std::vector<GlyphQuad> World::LayoutPrint(const PrintState& print) const {
  std::vector<GlyphQuad> quads;
  const auto found = fonts_.find(print.font);
  if (found == fonts_.end()) return quads;
  const FontFile& font = found->second.file;
  // Capitals are 2 x size tall, and their middle sits on place.y.
  const float unitsPerPixelX = 2 * print.size.x / font.capHeight;
  const float unitsPerPixelY = 2 * print.size.y / font.capHeight;
  const float baseline = print.place.y - print.size.y;
  float pen = print.place.x;
  for (const char c : print.text) {
    // The cast matters where char is signed: bytes from 128 up would otherwise index before the
    // table.
    const Glyph* glyph = &font.glyphs[static_cast<unsigned char>(c)];
    // Glyph 0 stands in for a character the font lacks. If that is missing too, the character is
    // skipped and the pen stays put.
    if (!glyph->present) glyph = &font.glyphs[0];
    if (!glyph->present) continue;
    // A glyph without area, such as a blank, gives no quad but still moves the pen.
    if (glyph->w > 0 && glyph->h > 0) {
      GlyphQuad quad;
      quad.left = pen + glyph->left * unitsPerPixelX;
      quad.right = quad.left + glyph->w * unitsPerPixelX;
      quad.top = baseline + glyph->top * unitsPerPixelY;
      // Screen y points up while the glyph's height counts down from its top, hence the minus.
      quad.bottom = quad.top - glyph->h * unitsPerPixelY;
      quad.atlasX = glyph->x;
      quad.atlasY = glyph->y;
      quad.atlasW = glyph->w;
      quad.atlasH = glyph->h;
      quads.push_back(quad);
    }
    pen += glyph->advance * unitsPerPixelX + print.spacing * print.size.x;
  }
  return quads;
}

Particle World::DrawnBack(const Particle& particle, float back, const Vector& emitterStep,
                          float emitterBack) {
  Particle drawn = particle;
  // With velocity 2 and 0.01 seconds back, the particle moves back 0.02; an emitter step of 0.3
  // taken back by half adds 0.15, which makes 0.17.
  drawn.place.x -= particle.velocity.x * back + emitterStep.x * emitterBack;
  drawn.place.y -= particle.velocity.y * back + emitterStep.y * emitterBack;
  drawn.place.z -= particle.velocity.z * back + emitterStep.z * emitterBack;
  // A particle younger than the time taken back is drawn at age 0, never below.
  drawn.age = std::max(0.0f, particle.age - back);
  return drawn;
}

bool World::Project(const Vector& world, const Vector& camera, Vector2* screen,
                    float* unitsPerWorld) const {
  const float depth = world.z - camera.z;
  // Points behind the camera or almost on it are refused before the division, and the outputs are
  // left unset.
  if (depth < 0.01f) return false;
  const float halfHeight =
      depth * std::tan(camera_.fovDegrees * 0.5f * std::numbers::pi_v<float> / 180.0f);
  // At 45 degrees and depth 10 the half height is about 4.14 world units, so one world unit covers
  // 12 / 4.14, or about 2.9 screen units.
  const float scale = kScreenHalfHeight / halfHeight;
  screen->x = (world.x - camera.x) * scale;
  screen->y = (world.y - camera.y) * scale;
  if (unitsPerWorld != nullptr) *unitsPerWorld = scale;
  return true;
}

bool World::KeyDown(int code) const {
  // Key code 0 counts as no key, while mouse buttons below start at 0. The range check keeps odd
  // codes out of the array.
  return code > 0 && code < FrameInput::kKeyCount && frameInput_.keyDown[code];
}

bool World::KeyClick(int code) const {
  return code > 0 && code < FrameInput::kKeyCount && frameInput_.keyClick[code];
}

bool World::MouseButtonClick(int button) const {
  return button >= 0 && button < FrameInput::kButtonCount && frameInput_.buttonClick[button];
}

void World::MouseReset(const Vector2& place) {
  mouse_ = place;
}

void World::KeyPressed(int code) {
  // Presses are only queued here; KeyDown and KeyClick don't see them until a BeginFrame hands
  // them over.
  input_.KeyPressed(code);
}

void World::KeyReleased(int code) {
  input_.KeyReleased(code);
}

void World::MouseButtonPressed(int button) {
  input_.ButtonPressed(button);
}

void World::SetClocks(std::uint32_t tickMs, double systemSeconds) {
  tickMs_ = tickMs;
  systemSeconds_ = systemSeconds;
}

void World::BeginFrame() {
  // The count must rise before the game moves anything, because trails and births are matched
  // against it.
  ++logicFrame_;
  input_.NextFrame(frameInput_);
}

std::array<bool, FrameInput::kKeyCount> World::TakeQueuedPresses() {
  std::array<bool, FrameInput::kKeyCount> pressed{};
  // Working on a copy leaves the input of the current frame as it was. Clicks are gathered over
  // all the turns, since a single turn need not empty the queue.
  FrameInput taken = frameInput_;
  while (input_.pending() > 0) {
    input_.NextFrame(taken);
    for (int code = 0; code < FrameInput::kKeyCount; ++code) pressed[code] |= taken.keyClick[code];
  }
  return pressed;
}

void World::PutCounters(const Counters& counters) {
  // Going back would hand out handles that are already in use: at 40, a stored 25 leaves the
  // counter at 40.
  nextHandle_ = std::max(nextHandle_, counters.nextHandle);
  particleRandom_.SetWord(counters.particleWord);
}

std::vector<WindowEvent> World::PassOutside(FrameTap& tap, std::vector<WindowEvent> events) {
  FrameOutside outside{tickMs_, systemSeconds_,   frameInput_,
                       mouse_,  pointerInWindow_, std::move(events)};
  tap.Frame(outside);
  // Each value is copied back, so whatever the tap replaced is what the game sees for the rest of
  // the frame.
  tickMs_ = outside.tickMs;
  systemSeconds_ = outside.systemSeconds;
  frameInput_ = outside.input;
  mouse_ = outside.pointer;
  pointerInWindow_ = outside.pointerInWindow;
  // A member of a local is not moved on return by itself; without the move the events would be
  // copied.
  return std::move(outside.windowEvents);
}

}  // namespace engine
