// The demo scene: everything the engine draws, on one screen.
#include <cairo.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "art_toolkit/canvas.h"
#include "art_toolkit/paint.h"
#include "engine/engine.h"
#include "scenes.h"

namespace shot {

namespace {

constexpr const char* kModel = "data\\sprite.x";
constexpr const char* kParticlePicture = "data\\particle_clot.dds";
constexpr const char* kFont = "data\\_font\\BubbleGum.wid";
// Converts screen units to world units for the particles: the screen's corner (16, 12) becomes
// (5.5, 4.125).
constexpr float kWorldPerUnit = 5.5f / 16.0f;

iHandle TextureOf(const art::Canvas& canvas) {
  // Held in a local so that the bytes outlive the call that reads them through a bare pointer.
  const std::vector<std::uint8_t> png = canvas.Png();
  return iTextureCreateFromMemory(png.data(), static_cast<std::int32_t>(png.size()), 0);
}

// Scale 20 x 15 makes a picture of 32 x 24 units, as large as the screen, so y = -12 is its lower
// edge and the ground reaches up to -9.
art::Canvas Sky() {
  art::Canvas canvas = art::Canvas::ForSprite(20, 15);
  cairo_t* cr = canvas.cr();
  art::SetLinearGradient(cr, 0, 12, 0, -12, art::palette::kNavy, art::palette::kSky);
  cairo_paint(cr);
  cairo_set_source_rgba(cr, 0.2, 0.55, 0.25, 1);
  cairo_rectangle(cr, -16, -12, 32, 3);
  cairo_fill(cr);
  return canvas;
}

// The picture is 4.8 units wide and the box 4.4, which leaves 0.2 on each side for the outline.
art::Canvas Box(const art::Rgb& colour) {
  art::Canvas canvas = art::Canvas::ForSprite(3, 3);
  art::RoundedRect(canvas.cr(), -2.2, -2.2, 4.4, 4.4, 0.5);
  art::PaintShape(canvas.cr(), colour);
  return canvas;
}

art::Canvas Ball(const art::Rgb& colour) {
  art::Canvas canvas = art::Canvas::ForSprite(1, 1);
  art::Circle(canvas.cr(), 0, 0, 0.7);
  art::PaintShape(canvas.cr(), colour, {.outline = 0.05});
  return canvas;
}

art::Canvas Sun() {
  art::Canvas canvas = art::Canvas::ForSprite(4, 4);
  cairo_t* cr = canvas.cr();
  constexpr int kRays = 12;
  for (int i = 0; i < kRays; ++i) {
    const double a = 2 * std::numbers::pi * i / kRays;
    // The rays' feet lie at radius 1.6, inside the disc of 1.8 painted afterwards, so their inner
    // edges are hidden. Their tips at 3.0 stay within the picture's half width of 3.2.
    cairo_move_to(cr, 1.6 * std::cos(a - 0.12), 1.6 * std::sin(a - 0.12));
    cairo_line_to(cr, 3.0 * std::cos(a), 3.0 * std::sin(a));
    cairo_line_to(cr, 1.6 * std::cos(a + 0.12), 1.6 * std::sin(a + 0.12));
    cairo_close_path(cr);
  }
  // One call paints the twelve closed rays together, as they were gathered into a single path.
  art::PaintShape(cr, art::palette::kOrange, {.outline = 0.06, .shade = false});
  art::Circle(cr, 0, 0, 1.8);
  art::PaintShape(cr, art::palette::kYellow);
  return canvas;
}

art::Canvas Saucer() {
  art::Canvas canvas = art::Canvas::ForSprite(4, 2.5);
  cairo_t* cr = canvas.cr();
  // The dome comes first so that the hull covers its lower part.
  art::Ellipse(cr, 0, 0.5, 1.4, 1.2);
  art::PaintShape(cr, art::palette::kLime);
  art::Ellipse(cr, 0, -0.2, 3.0, 0.8);
  art::PaintShape(cr, {0.7, 0.72, 0.8});
  return canvas;
}

art::Canvas Platform() {
  art::Canvas canvas = art::Canvas::ForSprite(5, 1);
  art::RoundedRect(canvas.cr(), -3.8, -0.6, 7.6, 1.2, 0.4);
  art::PaintShape(canvas.cr(), art::palette::kBrown);
  return canvas;
}

art::Canvas Arrow() {
  art::Canvas canvas = art::Canvas::ForSprite(1, 1);
  cairo_t* cr = canvas.cr();
  // The tip lies up and to the left of the picture's centre, which is why FollowPointer shifts the
  // sprite.
  cairo_move_to(cr, -0.7, 0.7);
  cairo_line_to(cr, 0.5, 0.1);
  cairo_line_to(cr, 0.0, 0.0);
  cairo_line_to(cr, -0.3, -0.6);
  cairo_close_path(cr);
  art::PaintShape(cr, art::palette::kWhite, {.outline = 0.08, .shade = false});
  return canvas;
}

// The demo's state: what it created and how far its animations are.
class DemoScene {
 public:
  // Has to run before Run, which uses the handles stored here. The camera comes first because the
  // sprites and the font are created with it.
  void Init() {
    camera_ = iCameraCreate(0, 0, 1, 1);
    const Vector cameraPlace{0, 0, -10};
    iCameraLocationSet(camera_, &cameraPlace);
    iCameraFovSet(camera_, 45);

    Make(TextureOf(Sky()), {0, 0}, {20, 15}, 2);
    sun_ = Make(TextureOf(Sun()), {11, 7.5f}, {4, 4}, 2);
    // The three groups, created front group first: 2 stays at the back.
    Make(TextureOf(Box(art::palette::kRed)), {-11, 1}, {3, 3}, 1);
    Make(TextureOf(Box(art::palette::kGreen)), {-9.5f, 0}, {3, 3}, 0);
    Make(TextureOf(Box(art::palette::kBlue)), {-8, -1}, {3, 3}, 2);
    // Sizes 0.5 to 2.5 and fading colours.
    const iHandle ball = TextureOf(Ball(art::palette::kPink));
    // The five balls share one texture. The last, i = 4, stands at x = 8.4 with scale 2.5 and an
    // alpha of 0.28.
    for (int i = 0; i < 5; ++i) {
      const iHandle sprite =
          Make(ball, {-2.0f + 2.6f * i, 5}, {0.5f + 0.5f * i, 0.5f + 0.5f * i}, 0);
      iSpriteColorSet(sprite, 1, 1, 1, 1.0f - 0.18f * i);
    }
    spinner_ = Make(TextureOf(Box(art::palette::kPurple)), {4, -2}, {2, 2}, 0);
    iSpriteColorSet(spinner_, 1, 1, 1, 0.7f);
    saucer_ = Make(TextureOf(Saucer()), {-11, 8}, {4, 2.5f}, 0);
    platform_ = Make(TextureOf(Platform()), {8, -6}, {5, 1}, 0);
    cursor_ = Make(TextureOf(Arrow()), {0, 0}, {1, 1}, 1);

    font_ = iFontCreate(kFont, camera_);
    MakeParticles();
  }

  void Run() {
    // Motion is counted in frames, not seconds, so a given frame number places the scene's sprites
    // the same way in each run; the pointer is the exception.
    ++frame_;
    // Half a degree a frame is a full turn in 720 frames, against 180 for the spinner. The
    // remainder keeps the angle below 360.
    iSpriteOrientationSet(sun_, std::fmod(frame_ * 0.5f, 360.0f));
    iSpriteOrientationSet(spinner_, std::fmod(frame_ * 2.0f, 360.0f));
    FollowPointer();
    Swirl();
    Flame();
    Dust();
    Sparks();
    Texts();
  }

 private:
  // Creates a sprite and sets it up fully before showing it. Callers keep the handle when they
  // need to move or turn the sprite later.
  iHandle Make(iHandle texture, Vector2 place, Vector2 scale, int group) {
    const iHandle sprite = iSpriteCreate(kModel, camera_);
    iSpriteTextureSet(sprite, texture);
    iSpriteLocationSet(sprite, &place);
    iSpriteScaleSet(sprite, &scale);
    iSpritePrioritySet(sprite, group);
    iSpriteShow(sprite);
    return sprite;
  }

  // Sets up a particle system with one emitter. The emitter goes out through the pointer, since
  // emitting needs it; the system is returned for callers that change it later, as Flame does with
  // the gravity.
  iHandle System(int maxParticles, int mode, Vector gravity, Vector from, Vector to, float life,
                 Vector2 scaleFrom, Vector2 scaleTo, iHandle* emitter) {
    const iHandle system = iParticleCreate(kParticlePicture, maxParticles);
    iParticleRenderModeSet(system, mode);
    iParticleGravitySet(system, &gravity);
    iParticleAirResistanceSet(system, -10);
    iParticleColorSet(system, &from, &to);
    iParticleLifeTimeSet(system, life);
    *emitter = iParticleEmitterCreate(system);
    const Vector none{0, 0, 0};
    iParticleEmitterDirectionSet(*emitter, &none, &none);
    iParticleEmitterSpeedSet(*emitter, 1, 1);
    iParticleEmitterScaleSet(*emitter, &scaleFrom, &scaleTo);
    iParticleShow(system);
    return system;
  }

  // The same settings as the game's swirl, flame, dust and missile sparks.
  void MakeParticles() {
    // Swirl asks for 100 particles a frame, which adds up to this system's 2000 in 20 frames.
    System(2000, 1, {0, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}, 3.5f, {6, 6}, {6, 6}, &swirl_);
    flameSystem_ =
        System(100, 1, {0, 3, 8}, {1, 0.5f, 0}, {1, 0, 0}, 0.5f, {2, 4}, {2, 4}, &flame_);
    System(50, 0, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, 0.5f, {1, 1.5f}, {1, 1.5f}, &dust_);
    const Vector sparkColours[] = {{0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1}};
    // Index k ties a colour to its emitter, and Sparks uses the same k, so each spark keeps its
    // colour while circling.
    for (int k = 0; k < 4; ++k) {
      System(100, 4, {0, 0, 0}, sparkColours[k], {1, 0, 0}, 0.1f, {0.4f, 0.4f}, {0.4f, 0.4f},
             &sparks_[k]);
    }
  }

  void Emit(iHandle emitter, Vector2 screenPlace, int count) {
    // Particles live in world space, unlike the sprites, so the place is converted here and
    // callers can pass screen units. They start on the plane z = 0, ten units from the camera.
    const Vector place{screenPlace.x * kWorldPerUnit, screenPlace.y * kWorldPerUnit, 0};
    iParticleEmitterLocationSet(emitter, &place);
    iParticleEmitterEmit(emitter, count, 1);
  }

  void FollowPointer() {
    // A mouse reading of (0.5, 0.5) is the middle of the screen; y is flipped because it grows
    // downwards in the reading and upwards on the screen. The 0.4 moves the picture right and
    // down, bringing the arrow's tip nearer the pointer.
    const Vector2 place{iMouseX() * 32 - 16 + 0.4f, 12 - iMouseY() * 24 - 0.4f};
    iSpriteLocationSet(cursor_, &place);
  }

  // A spiral drawn out from the middle of the screen, as the opening does.
  void Swirl() {
    constexpr int kSwirlFrames = 150;
    const int step = frame_ % kSwirlFrames;
    // The angle also sets the distance from the centre, which gives the spiral. At the last step,
    // 149, it is 22.35 radians, about three and a half turns, at a distance of 11.2; then it
    // starts again at (0, -2).
    const float a = 0.15f * step;
    const float reach = 0.5f;
    Emit(swirl_, {std::cos(a) * a * reach, std::sin(a) * a * reach - 2}, 100);
  }

  void Flame() {
    // The saucer bobs one unit above and below y = 8, once in about 126 frames.
    const Vector2 place{-11, 8 + std::sin(frame_ * 0.05f)};
    iSpriteLocationSet(saucer_, &place);
    // As the game steers its flame: away from the camera and out from the middle.
    const Vector gravity{4.4f * place.x / 16, 4.4f * place.y / 16 - 0.7f, 8};
    iParticleGravitySet(flameSystem_, &gravity);
    // Starts two units below the saucer's centre, using this frame's place so that the flame keeps
    // up with the bobbing.
    Emit(flame_, {place.x, place.y - 2}, 10);
  }

  void Dust() {
    constexpr int kEveryFrames = 60;
    // Dust rises for 38 frames and rests for 22. The source sways between x = 6 and 10, just above
    // the platform, whose top edge is at -5.4.
    if (frame_ % kEveryFrames < 38) Emit(dust_, {8 + 2 * std::sin(frame_ * 0.1f), -5.3f}, 10);
  }

  // A missile crossing the screen with four sparks circling it.
  void Sparks() {
    // Crosses from -14 towards 14 in 70 frames, then jumps back to the left.
    const float x = -14 + std::fmod(frame_ * 0.4f, 28.0f);
    const float y = -9;
    const float spin = frame_ * 0.6f;
    for (int k = 0; k < 4; ++k) {
      // 1.57075 is about a quarter turn, so the four sparks are evenly spaced on a circle of
      // radius 0.2.
      const float a = spin + k * 1.57075f;
      Emit(sparks_[k], {x + 0.2f * std::cos(a), y + 0.2f * std::sin(a)}, 10);
    }
  }

  void Texts() {
    // The texts are printed anew each frame, so the previous ones are hidden before the first
    // print.
    iPrintsHide();
    const Vector2 title{-9, 10.5f}, titleSize{0.8f, 0.8f};
    // The colour is set ahead of the print it is meant for; the last two texts share the white set
    // for the counter.
    iPrintColorSet(1, 0.2f, 0.2f, 1);
    iPrint("TOLVENYX ENGINE DEMO", &title, &titleSize, 0.1f, font_);
    const Vector2 item{-5, -7}, itemSize{0.5f, 0.5f};
    iPrintColorSet(0.65f, 0.2f, 0.6f, 1);
    iPrint("PREVIOUS", &item, &itemSize, 0.1f, font_);
    const std::string counter = "Frame " + std::to_string(frame_);
    const Vector2 corner{7, -10.8f}, small{0.4f, 0.4f};
    iPrintColorSet(1, 1, 1, 1);
    iPrint(counter.c_str(), &corner, &small, 0.1f, font_);
    const std::string keys = iKeyDown(205) ? "Right held" : "";
    const Vector2 keysPlace{-15, -10.8f};
    iPrint(keys.c_str(), &keysPlace, &small, 0.1f, font_);
  }

  int frame_ = 0;
  iHandle camera_ = 0, font_ = 0;
  iHandle sun_ = 0, spinner_ = 0, saucer_ = 0, platform_ = 0, cursor_ = 0;
  iHandle swirl_ = 0, flame_ = 0, flameSystem_ = 0, dust_ = 0;
  iHandle sparks_[4] = {};
};

}  // namespace

Scene MakeDemoScene(std::uint32_t seed) {
  // The demo draws no random numbers: every run shows the same frames.
  (void)seed;
  auto demo = std::make_shared<DemoScene>();
  Scene scene;
  // Both handlers hold a share of the demo, so it stays alive after this function returns, for as
  // long as either handler does.
  scene.handlers.init = [demo] { demo->Init(); };
  scene.handlers.run = [demo] { demo->Run(); };
  scene.owner = demo;
  return scene;
}

}  // namespace shot
