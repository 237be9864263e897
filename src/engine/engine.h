// The engine: the game's only way to the screen, the speakers and the input.
//
// Every operation forwards to the backend installed at start-up (SDL in the
// game, headless in tests and tools). Handles are 32-bit integers; 0 means
// "nothing" and every operation accepts 0 (and unknown handles) quietly.
#pragma once

#include <cstdint>

using iHandle = std::int32_t;

struct Vector {
  float x = 0, y = 0, z = 0;
};

struct Vector2 {
  float x = 0, y = 0;
};

// Cameras. The game has one, at (0, 0, -10) with a 45 degree field of view;
// it looks at the particles. Sprites are screen pictures and ignore it.
iHandle iCameraCreate(int left, int top, int width, int height);
void iCameraLocationSet(iHandle camera, const Vector* place);
void iCameraFovSet(iHandle camera, float degrees);

// Textures. Pictures are PNG or JPEG, recognised by their bytes. Textures
// created from memory with the same id and the same bytes share one decoded
// picture; different bytes under one id stay different pictures.
iHandle iTextureCreate(const char* file);
iHandle iTextureCreateFromMemory(const void* bytes, std::int32_t size, std::int32_t id);
void iTextureDestroy(iHandle texture);
// Makes the picture of a file, or of bytes under a nonzero id, without a
// texture yet: where the pictures are decoded on a worker thread, a screen
// or level to come gets its pictures ready while another shows, and its
// iTextureCreate... calls with the same file or id and bytes find them made.
void iTexturePrepare(const char* file);
void iTexturePrepareFromMemory(const void* bytes, std::int32_t size, std::int32_t id);
void iTextureMipLevelsSet(int levels);

// Sprites: a picture of scale (sx, sy) covers 1.6 sx by 1.6 sy screen units
// centred on its place; x runs -16..16 left to right, y -12..12 bottom to top.
// New sprites are hidden. Draw-order group 2 is at the back, then 0, then 1.
iHandle iSpriteCreate(const char* model, iHandle camera);
// Shows `texture`, or nothing if the sprite already shows `texture`.
void iSpriteTextureSwap(iHandle sprite, iHandle texture);
void iSpriteTextureSet(iHandle sprite, iHandle texture);
void iSpriteLocationSet(iHandle sprite, const Vector2* place);
void iSpriteScaleSet(iHandle sprite, const Vector2* scale);
void iSpriteLocation(iHandle sprite, Vector2* place);
void iSpriteOrientationSet(iHandle sprite, float degrees);
void iSpriteColorSet(iHandle sprite, float r, float g, float b, float a);
void iSpritePrioritySet(iHandle sprite, int group);
void iSpriteShow(iHandle sprite);
void iSpriteHide(iHandle sprite);
void iSpriteDestroy(iHandle sprite);
// Draws the sprite alone on a cleared screen and presents it at once (the
// loading picture while the game loads).
void iSpriteRender(iHandle sprite, int flags);

// Particles live in world units (screen units x 5.5 / 16, z = 0 is the
// sprite plane) and are seen through the camera.
iHandle iParticleCreate(const char* file, int maxParticles);
void iParticleRenderModeSet(iHandle system, int mode);
void iParticleGravitySet(iHandle system, const Vector* gravity);
void iParticleAirResistanceSet(iHandle system, float resistance);
void iParticleColorSet(iHandle system, const Vector* from, const Vector* to);
void iParticleLifeTimeSet(iHandle system, float seconds);
// A hidden system's particles go on living and moving, unseen.
void iParticleShow(iHandle system);
void iParticleHide(iHandle system);
iHandle iParticleEmitterCreate(iHandle system);
void iParticleEmitterLocationSet(iHandle emitter, const Vector* place);
void iParticleEmitterDirectionSet(iHandle emitter, const Vector* from, const Vector* to);
void iParticleEmitterSpeedSet(iHandle emitter, float low, float high);
void iParticleEmitterScaleSet(iHandle emitter, const Vector2* from, const Vector2* to);
void iParticleEmitterEmit(iHandle emitter, int count, int flags);
void iParticleEmitterDestroy(iHandle emitter);
void iParticleDestroy(iHandle system);

// Sound effects. Play starts a sound unless it is already sounding; PlayNow
// starts it again from the beginning.
iHandle iSoundCreate(const char* file, int flags);
void iSoundPlay(iHandle sound, int flags);
void iSoundPlayNow(iHandle sound, int flags);
int iSoundPlaying(iHandle sound);
void iSoundDestroy(iHandle sound);

// Text. A print stays on screen until iPrintsHide; its left end is at
// place.x and its vertical middle at place.y. At size 0.5 a capital letter
// is about 0.6 units wide and 1 unit tall.
iHandle iFontCreate(const char* file, iHandle camera);
void iPrintColorSet(float r, float g, float b, float a);
void iPrint(const char* text, const Vector2* place, const Vector2* size, float spacing,
            iHandle font);
void iPrintsHide();

// Input, polled once per frame. Key codes are the keyboard scan codes of
// keys.h. iKeyClick is nonzero in the one frame after a press, however short
// the press was. The mouse runs 0..1 left to right and top to bottom.
int iKeyDown(int code);
int iKeyClick(int code);
float iMouseX();
float iMouseY();
int iMouseButtonClick(int button);
void iMouseReset(const Vector2* place);
void iWindowsMouseHide(int hide);

// System.
float iSystemTimer();  // seconds
void iEscEnable(int enable);
void iExit();
