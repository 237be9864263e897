#include "engine/place_trail.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/headless_world.h"

namespace {

using testsupport::HeadlessWorldTest;

class PlaceTrailTest : public HeadlessWorldTest {};

void Place(iHandle sprite, float x, float y) {
  const Vector2 place{x, y};
  iSpriteLocationSet(sprite, &place);
}

// One sprite through a few logic frames, then drawn a quarter of the way
// into the last one.
struct TrailCase {
  std::string name;
  // What the game does to the sprite in each logic frame, the last one last.
  std::vector<std::function<void(PlaceTrailTest&, iHandle)>> frames;
  Vector2 drawn;
};

TEST_F(PlaceTrailTest, SpritesBlendBetweenTheirLastTwoPlacesUnlessTheyJump) {
  using Step = std::function<void(PlaceTrailTest&, iHandle)>;
  const auto at = [](float x, float y) -> Step {
    return [x, y](PlaceTrailTest&, iHandle sprite) { Place(sprite, x, y); };
  };
  const auto show = [](float x, float y) -> Step {
    return [x, y](PlaceTrailTest&, iHandle sprite) {
      iSpriteShow(sprite);
      Place(sprite, x, y);
    };
  };
  const auto placeThenShow = [](float x, float y) -> Step {
    return [x, y](PlaceTrailTest&, iHandle sprite) {
      Place(sprite, x, y);
      iSpriteShow(sprite);
    };
  };
  const auto twice = [](float x1, float x2) -> Step {
    return [x1, x2](PlaceTrailTest&, iHandle sprite) {
      Place(sprite, x1, 0);
      Place(sprite, x2, 0);
    };
  };
  const Step still = [](PlaceTrailTest&, iHandle) {};
  const Step hide = [](PlaceTrailTest&, iHandle sprite) { iSpriteHide(sprite); };

  const std::vector<TrailCase> cases = {
      {"steady motion blends", {show(0, 0), at(1, 0), at(2, 0)}, {1.25f, 0}},
      {"both axes blend", {show(0, 0), at(0.4f, -0.8f)}, {0.1f, -0.2f}},
      {"first place snaps", {placeThenShow(2, 1)}, {2, 1}},
      {"first place after a still frame snaps",
       {[](PlaceTrailTest&, iHandle sprite) { iSpriteShow(sprite); }, at(2, 1)},
       {2, 1}},
      {"a large jump snaps", {show(0, 0), at(10, 0)}, {10, 0}},
      {"a jump just below the limit blends", {show(0, 0), at(2.8f, 0)}, {0.7f, 0}},
      {"shown again snaps", {show(0, 0), hide, show(1, 0)}, {1, 0}},
      {"placed then shown again snaps", {show(0, 0), hide, placeThenShow(1, 0)}, {1, 0}},
      {"a sprite that stood still is where it is", {show(0, 0), at(1, 0), still}, {1, 0}},
      {"two moves in a frame blend from where it began", {show(0, 0), twice(0.5f, 1)}, {0.25f, 0}},
      {"snapped then moved blends the move", {show(0, 0), at(1, 0)}, {0.25f, 0}},
  };
  for (const TrailCase& c : cases) {
    SCOPED_TRACE(c.name);
    const iHandle sprite = iSpriteCreate("data\\sprite.x", 0);
    ASSERT_NE(sprite, 0);
    for (const auto& frame : c.frames) {
      world().BeginFrame();
      frame(*this, sprite);
    }
    world().SetDrawFraction(0.25f);
    const Vector2 drawn = world().DrawnPlace(*world().Sprite(sprite));
    EXPECT_NEAR(drawn.x, c.drawn.x, 1e-5f);
    EXPECT_NEAR(drawn.y, c.drawn.y, 1e-5f);
    // Frames stepped by hand and the shot tool draw at fraction 1: exactly
    // where the logic put the sprite.
    world().SetDrawFraction(1);
    const Vector2 whole = world().DrawnPlace(*world().Sprite(sprite));
    EXPECT_EQ(whole.x, world().Sprite(sprite)->place.x);
    EXPECT_EQ(whole.y, world().Sprite(sprite)->place.y);
    iSpriteDestroy(sprite);
  }
}

// The camera and the particles through a few logic frames of 0.1 s, then
// drawn a quarter of the way into the last one. Particles fly at 1 world
// unit a second along x; the camera moves along y.
struct PointCase {
  std::string name;
  std::vector<std::function<void(iHandle camera, iHandle emitter)>> frames;
  bool camera;  // reads the camera's y, or else the newest particle's x
  float drawn;
};

TEST_F(PlaceTrailTest, TheCameraAndParticlesBlendLikeSprites) {
  using Step = std::function<void(iHandle, iHandle)>;
  const auto emitFrom = [](float x) -> Step {
    return [x](iHandle, iHandle emitter) {
      const Vector place{x, 0, 0};
      iParticleEmitterLocationSet(emitter, &place);
      iParticleEmitterEmit(emitter, 1, 1);
    };
  };
  const auto emitterTo = [](float x) -> Step {
    return [x](iHandle, iHandle emitter) {
      const Vector place{x, 0, 0};
      iParticleEmitterLocationSet(emitter, &place);
    };
  };
  const auto twiceThenEmit = [](float x1, float x2) -> Step {
    return [x1, x2](iHandle, iHandle emitter) {
      const Vector first{x1, 0, 0};
      const Vector second{x2, 0, 0};
      iParticleEmitterLocationSet(emitter, &first);
      iParticleEmitterLocationSet(emitter, &second);
      iParticleEmitterEmit(emitter, 1, 1);
    };
  };
  const auto cameraAt = [](float y) -> Step {
    return [y](iHandle camera, iHandle) {
      const Vector place{0, y, -10};
      iCameraLocationSet(camera, &place);
    };
  };
  const Step still = [](iHandle, iHandle) {};

  const std::vector<PointCase> cases = {
      {"a flying particle blends along its velocity", {emitFrom(0), still}, false, 0.125f},
      {"a particle from the emitter's first place flies from there",
       {emitFrom(0.5f)},
       false,
       0.525f},
      {"a newborn particle leaves the emitter where it is drawn",
       {emitterTo(0), emitFrom(0.5f)},
       false,
       0.15f},
      {"an emitter moved twice in a frame blends from where it began",
       {emitterTo(0), twiceThenEmit(0.25f, 0.5f)},
       false,
       0.15f},
      {"a particle from an emitter that jumped flies from where it landed",
       {emitterTo(0), emitFrom(5)},
       false,
       5.025f},
      {"an older particle blends along its velocity alone",
       {emitterTo(0), emitFrom(0.5f), emitterTo(1)},
       false,
       0.625f},
      {"steady camera motion blends", {cameraAt(0), cameraAt(0.4f)}, true, 0.1f},
      {"the camera's first place snaps", {cameraAt(0.4f)}, true, 0.4f},
      {"a camera jump snaps", {cameraAt(0), cameraAt(5)}, true, 5},
      {"a camera that stood still is where it is",
       {cameraAt(0), cameraAt(0.4f), still},
       true,
       0.4f},
  };
  constexpr float kFrameSeconds = 0.1f;
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for every case: the camera is one for all.
    auto fresh = std::make_unique<engine::HeadlessBackend>();
    backend_ = fresh.get();
    engine::Install(std::move(fresh));
    const iHandle camera = iCameraCreate(0, 0, 1, 1);
    const iHandle system = iParticleCreate("data\\particle_none.dds", 10);
    iParticleLifeTimeSet(system, 10);
    const iHandle emitter = iParticleEmitterCreate(system);
    const Vector along{1, 0, 0};
    iParticleEmitterDirectionSet(emitter, &along, &along);
    iParticleEmitterSpeedSet(emitter, 1, 1);
    for (const auto& frame : c.frames) {
      world().BeginFrame();
      frame(camera, emitter);
      world().StepParticles(kFrameSeconds);
    }
    const auto& live = world().particleSystems().at(system).live;
    ASSERT_EQ(live.empty(), c.camera);
    const auto newestDrawn = [&] {
      engine::Particle newest;
      world().ForEachDrawnParticle(world().particleSystems().at(system),
                                   [&](const engine::Particle& p, std::size_t) { newest = p; });
      return newest;
    };
    world().SetDrawFraction(0.25f);
    if (c.camera) {
      EXPECT_NEAR(world().DrawnCameraPlace().y, c.drawn, 1e-5f);
    } else {
      const engine::Particle drawn = newestDrawn();
      EXPECT_NEAR(drawn.place.x, c.drawn, 1e-5f);
      EXPECT_EQ(drawn.place.y, 0);
      EXPECT_NEAR(drawn.age, live.back().age - 0.75f * kFrameSeconds, 1e-5f);
    }
    // Drawn at fraction 1: exactly what the logic left.
    world().SetDrawFraction(1);
    EXPECT_EQ(world().DrawnCameraPlace().y, world().camera().place.y);
    if (!c.camera) {
      const engine::Particle whole = newestDrawn();
      EXPECT_EQ(whole.place.x, live.back().place.x);
      EXPECT_EQ(whole.age, live.back().age);
    }
  }
}

// Two emitters share a system: one moves in the last frame, the other stands
// still; each particle born then is drawn from where its own emitter was,
// older ones only along their velocity, also when the ring was too small for
// all of the frame's births.
TEST_F(PlaceTrailTest, EachNewbornParticleLeavesItsOwnEmitter) {
  struct Case {
    const char* name;
    int capacity;
    std::vector<float> drawn;  // x, oldest first
  };
  const Case cases[] = {
      {"room for all", 8, {0.125f, 0.15f, 0.15f, 0.15f, 2.025f, 0.15f}},
      {"the oldest births overwritten", 4, {0.15f, 0.15f, 2.025f, 0.15f}},
  };
  constexpr float kFrameSeconds = 0.1f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const iHandle system = iParticleCreate("data\\particle_none.dds", c.capacity);
    iParticleLifeTimeSet(system, 10);
    const Vector along{1, 0, 0};
    const auto emitterAt = [&](float x) {
      const iHandle emitter = iParticleEmitterCreate(system);
      iParticleEmitterDirectionSet(emitter, &along, &along);
      iParticleEmitterSpeedSet(emitter, 1, 1);
      const Vector place{x, 0, 0};
      iParticleEmitterLocationSet(emitter, &place);
      return emitter;
    };
    const auto moveTo = [](iHandle emitter, float x) {
      const Vector place{x, 0, 0};
      iParticleEmitterLocationSet(emitter, &place);
    };
    world().BeginFrame();
    const iHandle moving = emitterAt(0);
    const iHandle still = emitterAt(2);
    iParticleEmitterEmit(moving, 1, 1);
    world().StepParticles(kFrameSeconds);
    world().BeginFrame();
    moveTo(moving, 0.5f);
    moveTo(still, 2);
    iParticleEmitterEmit(moving, 3, 1);
    iParticleEmitterEmit(still, 1, 1);
    iParticleEmitterEmit(moving, 1, 1);
    world().StepParticles(kFrameSeconds);

    world().SetDrawFraction(0.25f);
    std::vector<float> drawn;
    world().ForEachDrawnParticle(world().particleSystems().at(system),
                                 [&](const engine::Particle& p, std::size_t) { drawn.push_back(p.place.x); });
    ASSERT_EQ(drawn.size(), c.drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_NEAR(drawn[i], c.drawn[i], 1e-5f) << i;
    iParticleDestroy(system);
  }
}

// Stepping frames the way tests and tools do always draws at fraction 1,
// even after the host loop set another.
TEST_F(PlaceTrailTest, SteppedFramesDrawWhereTheLogicLeftSprites) {
  world().SetDrawFraction(0.5f);
  engine::RunFrames({}, 1);
  EXPECT_EQ(world().drawFraction(), 1.0f);
}

}  // namespace
