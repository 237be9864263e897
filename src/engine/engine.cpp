// The engine operations: each forwards to the installed World. Without an
// installed backend they do nothing and return 0.
#include "engine/engine.h"

#include "engine/host.h"
#include "engine/music.h"
#include "engine/paths.h"

namespace {

// Looked up anew on every call and not kept, so an operation acts on the world installed at that
// moment. The result may be null, and callers test it before use.
engine::World* Current() {
  return engine::InstalledWorld();
}

// Runs `action` on the world's own record of one particle system, so the setters below write its
// fields in place instead of calling a World method. A null lookup skips the action. The action
// has finished when this returns, which lets the lambdas capture their caller's parameters by
// reference.
template <typename Action>
void WithSystem(iHandle system, Action action) {
  if (engine::World* world = Current()) {
    if (engine::ParticleSystemState* state = world->ParticleSystem(system)) action(*state);
  }
}

// The emitter counterpart of WithSystem, used for direction, speed and scale.
template <typename Action>
void WithEmitter(iHandle emitter, Action action) {
  if (engine::World* world = Current()) {
    if (engine::EmitterState* state = world->Emitter(emitter)) action(*state);
  }
}

}  // namespace

// The four numbers of the view are accepted but not used; the world makes its camera without them.
iHandle iCameraCreate(int, int, int, int) {
  engine::World* world = Current();
  return world ? world->CameraCreate() : 0;
}

// The pointer is dereferenced here, so a null place has to be turned away first; the call then
// changes nothing.
void iCameraLocationSet(iHandle camera, const Vector* place) {
  if (engine::World* world = Current(); world && place) world->CameraLocationSet(camera, *place);
}

void iCameraFovSet(iHandle camera, float degrees) {
  if (engine::World* world = Current()) world->CameraFovSet(camera, degrees);
}

// A null file name gives 0, the same answer as having no world, so a caller cannot tell the two
// apart.
iHandle iTextureCreate(const char* file) {
  engine::World* world = Current();
  return world && file ? world->TextureCreate(file) : 0;
}

iHandle iTextureCreateFromMemory(const void* bytes, std::int32_t size, std::int32_t id) {
  engine::World* world = Current();
  return world ? world->TextureCreateFromMemory(bytes, size, id) : 0;
}

void iTexturePrepare(const char* file) {
  engine::World* world = Current();
  if (world && file) world->TexturePrepare(file);
}

void iTexturePrepareFromMemory(const void* bytes, std::int32_t size, std::int32_t id) {
  if (engine::World* world = Current()) world->TexturePrepareFromMemory(bytes, size, id);
}

void iTextureDestroy(iHandle texture) {
  if (engine::World* world = Current()) world->TextureDestroy(texture);
}

void iTextureMipLevelsSet(int levels) {
  if (engine::World* world = Current()) world->TextureMipLevelsSet(levels);
}

iHandle iSpriteCreate(const char* model, iHandle camera) {
  engine::World* world = Current();
  return world && model ? world->SpriteCreate(model, camera) : 0;
}

void iSpriteTextureSwap(iHandle sprite, iHandle texture) {
  if (engine::World* world = Current()) world->SpriteTextureSwap(sprite, texture);
}

void iSpriteTextureSet(iHandle sprite, iHandle texture) {
  if (engine::World* world = Current()) world->SpriteTextureSet(sprite, texture);
}

void iSpriteLocationSet(iHandle sprite, const Vector2* place) {
  if (engine::World* world = Current(); world && place) world->SpriteLocationSet(sprite, *place);
}

void iSpriteScaleSet(iHandle sprite, const Vector2* scale) {
  if (engine::World* world = Current(); world && scale) world->SpriteScaleSet(sprite, *scale);
}

// Writes to `place` only when there is a world. Otherwise the caller's variable keeps its old
// value, so give it one before the call.
void iSpriteLocation(iHandle sprite, Vector2* place) {
  if (engine::World* world = Current(); world && place) *place = world->SpriteLocation(sprite);
}

void iSpriteOrientationSet(iHandle sprite, float degrees) {
  if (engine::World* world = Current()) world->SpriteOrientationSet(sprite, degrees);
}

void iSpriteColorSet(iHandle sprite, float r, float g, float b, float a) {
  if (engine::World* world = Current()) world->SpriteColorSet(sprite, {r, g, b, a});
}

void iSpritePrioritySet(iHandle sprite, int group) {
  if (engine::World* world = Current()) world->SpritePrioritySet(sprite, group);
}

// Show and hide are one World operation, told apart by the flag.
void iSpriteShow(iHandle sprite) {
  if (engine::World* world = Current()) world->SpriteShow(sprite, true);
}

void iSpriteHide(iHandle sprite) {
  if (engine::World* world = Current()) world->SpriteShow(sprite, false);
}

void iSpriteDestroy(iHandle sprite) {
  if (engine::World* world = Current()) world->SpriteDestroy(sprite);
}

// The flags are ignored: one value draws the same as another.
void iSpriteRender(iHandle sprite, int) {
  if (engine::World* world = Current()) world->SpriteRender(sprite);
}

iHandle iParticleCreate(const char* file, int maxParticles) {
  engine::World* world = Current();
  return world && file ? world->ParticleCreate(file, maxParticles) : 0;
}

void iParticleRenderModeSet(iHandle system, int mode) {
  WithSystem(system, [&](auto& s) { s.renderMode = mode; });
}

// The null test has to come before WithSystem, because the lambda dereferences the pointer.
void iParticleGravitySet(iHandle system, const Vector* gravity) {
  if (gravity) WithSystem(system, [&](auto& s) { s.gravity = *gravity; });
}

void iParticleAirResistanceSet(iHandle system, float resistance) {
  WithSystem(system, [&](auto& s) { s.airResistance = resistance; });
}

// Both ends are required. With either one null neither is changed, so a system never mixes a new
// start colour with an old end colour.
void iParticleColorSet(iHandle system, const Vector* from, const Vector* to) {
  if (from && to) {
    WithSystem(system, [&](auto& s) {
      s.colorFrom = *from;
      s.colorTo = *to;
    });
  }
}

void iParticleLifeTimeSet(iHandle system, float seconds) {
  WithSystem(system, [&](auto& s) { s.lifeTime = seconds; });
}

// Only the flag changes here; the system's other settings stay as they were.
void iParticleShow(iHandle system) {
  WithSystem(system, [](auto& s) { s.shown = true; });
}

void iParticleHide(iHandle system) {
  WithSystem(system, [](auto& s) { s.shown = false; });
}

iHandle iParticleEmitterCreate(iHandle system) {
  engine::World* world = Current();
  return world ? world->EmitterCreate(system) : 0;
}

// Goes through a World method, unlike the emitter setters below that write the state's fields
// directly.
void iParticleEmitterLocationSet(iHandle emitter, const Vector* place) {
  if (engine::World* world = Current(); world && place) world->EmitterLocationSet(emitter, *place);
}

// As with the colours, one null end leaves both directions unchanged.
void iParticleEmitterDirectionSet(iHandle emitter, const Vector* from, const Vector* to) {
  if (from && to) {
    WithEmitter(emitter, [&](auto& e) {
      e.directionFrom = *from;
      e.directionTo = *to;
    });
  }
}

// The bounds are stored as given, without sorting: a call with 5 and 2 leaves speedLow at 5 and
// speedHigh at 2.
void iParticleEmitterSpeedSet(iHandle emitter, float low, float high) {
  WithEmitter(emitter, [&](auto& e) {
    e.speedLow = low;
    e.speedHigh = high;
  });
}

// Either scale being null leaves the pair as it was.
void iParticleEmitterScaleSet(iHandle emitter, const Vector2* from, const Vector2* to) {
  if (from && to) {
    WithEmitter(emitter, [&](auto& e) {
      e.scaleFrom = *from;
      e.scaleTo = *to;
    });
  }
}

// The count is passed on unchanged and the flags are dropped.
void iParticleEmitterEmit(iHandle emitter, int count, int) {
  if (engine::World* world = Current()) world->EmitterEmit(emitter, count);
}

void iParticleEmitterDestroy(iHandle emitter) {
  if (engine::World* world = Current()) world->EmitterDestroy(emitter);
}

void iParticleDestroy(iHandle system) {
  if (engine::World* world = Current()) world->ParticleDestroy(system);
}

iHandle iSoundCreate(const char* file, int) {
  engine::World* world = Current();
  return world && file ? world->SoundCreate(file) : 0;
}

// The false passed here, against the true in iSoundPlayNow, is the whole difference between the
// two calls; the flags play no part in either.
void iSoundPlay(iHandle sound, int) {
  if (engine::World* world = Current()) world->SoundPlay(sound, false);
}

void iSoundPlayNow(iHandle sound, int) {
  if (engine::World* world = Current()) world->SoundPlay(sound, true);
}

// Turns the world's answer into exactly 1 or 0; no world counts as not playing.
int iSoundPlaying(iHandle sound) {
  engine::World* world = Current();
  return world && world->SoundPlaying(sound) ? 1 : 0;
}

void iSoundDestroy(iHandle sound) {
  if (engine::World* world = Current()) world->SoundDestroy(sound);
}

// The camera handle is ignored, so fonts made for different cameras are requested alike.
iHandle iFontCreate(const char* file, iHandle) {
  engine::World* world = Current();
  return world && file ? world->FontCreate(file) : 0;
}

void iPrintColorSet(float r, float g, float b, float a) {
  if (engine::World* world = Current()) world->PrintColorSet({r, g, b, a});
}

// Text, place and size are all needed, and one null among them drops the whole print. The font
// handle is not tested here, so 0 reaches the world too.
void iPrint(const char* text, const Vector2* place, const Vector2* size, float spacing,
            iHandle font) {
  if (engine::World* world = Current(); world && text && place && size) {
    world->Print(text, *place, *size, spacing, font);
  }
}

void iPrintsHide() {
  if (engine::World* world = Current()) world->PrintsHide();
}

int iKeyDown(int code) {
  engine::World* world = Current();
  return world && world->KeyDown(code) ? 1 : 0;
}

int iKeyClick(int code) {
  engine::World* world = Current();
  return world && world->KeyClick(code) ? 1 : 0;
}

// Without a world the pointer rests in the middle of its 0..1 range, since 0 would mean the left
// edge.
float iMouseX() {
  engine::World* world = Current();
  return world ? world->MouseX() : 0.5f;
}

// Falls back to the middle for the same reason as iMouseX.
float iMouseY() {
  engine::World* world = Current();
  return world ? world->MouseY() : 0.5f;
}

int iMouseButtonClick(int button) {
  engine::World* world = Current();
  return world && world->MouseButtonClick(button) ? 1 : 0;
}

void iMouseReset(const Vector2* place) {
  if (engine::World* world = Current(); world && place) world->MouseReset(*place);
}

// Any nonzero number hides the pointer, so 1 and -1 act alike.
void iWindowsMouseHide(int hide) {
  if (engine::World* world = Current()) world->WindowsMouseHide(hide != 0);
}

// The cast to float limits the resolution as the value grows: from 16384 seconds, about four and a
// half hours, neighbouring values lie 1/512 of a second apart, about 2 ms. Time short spans with
// that in mind.
float iSystemTimer() {
  engine::World* world = Current();
  return world ? static_cast<float>(world->SystemTimer()) : 0.0f;
}

void iEscEnable(int enable) {
  if (engine::World* world = Current()) world->EscEnable(enable != 0);
}

void iExit() {
  if (engine::World* world = Current()) world->Exit();
}

// Songs go to the backend itself and not to the World. Installed() is tested first, so
// CurrentBackend() is reached only with a backend in place. Once termination has been requested no
// further song is loaded, and the caller gets 0, which the song calls below ignore. The path is
// resolved here, before the backend sees it.
iHandle SongLoadFromFile(const char* path) {
  if (!engine::Installed() || path == nullptr || engine::TerminationRequested()) return 0;
  return engine::CurrentBackend().SongLoad(engine::ResolvePath(path));
}

// Stops handle 0 here, so the result of a failed SongLoadFromFile can be passed on without a test.
void SongPlay(iHandle song) {
  if (engine::Installed() && song != 0) engine::CurrentBackend().SongPlay(song);
}

// Still works after termination has been requested, unlike loading, so songs can be freed on the
// way out.
void SongFree(iHandle song) {
  if (engine::Installed() && song != 0) engine::CurrentBackend().SongFree(song);
}

// A result of 0 may be the backend's own answer, or may mean that there is no backend or no song.
int SongGetOrder(iHandle song) {
  return engine::Installed() && song != 0 ? engine::CurrentBackend().SongOrder(song) : 0;
}
