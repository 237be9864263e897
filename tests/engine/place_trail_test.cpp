#include "engine/place_trail.h"

#include <gtest/gtest.h>

#include <functional>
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

// Stepping frames the way tests and tools do always draws at fraction 1,
// even after the host loop set another.
TEST_F(PlaceTrailTest, SteppedFramesDrawWhereTheLogicLeftSprites) {
  world().SetDrawFraction(0.5f);
  engine::RunFrames({}, 1);
  EXPECT_EQ(world().drawFraction(), 1.0f);
}

}  // namespace
