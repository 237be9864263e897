/*
 * Checks how printed text is laid out, how font files are read back, and how particle systems age,
 * recycle and share pictures, all on the headless world. The text tests write a small font to
 * disk, load it through the engine and compare the quads of a print with sizes worked out by hand.
 * The particle tests emit through an emitter, step whole frames of 1/75 second and then inspect
 * the system's live particles, which are kept oldest first. A camera test ties the 3D view to the
 * screen units of the sprites.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/font_file.h"
#include "support/headless_world.h"

namespace {

using testsupport::HeadlessWorldTest;

class TextTest : public HeadlessWorldTest {
 protected:
  // A font whose capitals are 50 pixels tall and 30 wide; code 0 is a box.
  TextTest() {
    engine::FontFile font;
    font.capHeight = 50;
    font.atlasPng = testsupport::PngHeader(256, 256);
    // After the flag come the place in the atlas, the size, the left offset, the top and the
    // advance, in font pixels. With capitals of 50 pixels, a print of size 0.5 scales by 2 * 0.5 /
    // 50 = 0.02 units a pixel, so this glyph is 0.6 wide and 1.0 tall.
    font.glyphs['A'] = {true, 0, 0, 30, 50, 0, 50, 30};
    font.glyphs[' '] = {true, 0, 0, 0, 0, 0, 0, 20};
    font.glyphs[0] = {true, 40, 0, 20, 40, 5, 45, 30};
    // The file has to be in the folder before iFontCreate looks for it.
    folder_.Write("data/_font/Test.wid", engine::WriteFontFile(font));
    font_ = iFontCreate("data\\_font\\Test.wid", 0);
  }
  std::vector<engine::GlyphQuad> Layout(const std::string& text, float size, float spacing) {
    // Prints pile up until hidden, so earlier ones are cleared first and the last entry is the one
    // made here.
    iPrintsHide();
    const Vector2 place{-5, -7};
    const Vector2 sizes{size, size};
    iPrint(text.c_str(), &place, &sizes, spacing, font_);
    return world().LayoutPrint(world().prints().back());
  }
  iHandle font_ = 0;
};

TEST_F(TextTest, CapitalsAreTwiceTheSizeTallAndCentredOnThePlace) {
  ASSERT_NE(font_, 0);
  const auto quads = Layout("AA", 0.5f, 0.1f);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FLOAT_EQ(quads[0].left, -5);
  EXPECT_FLOAT_EQ(quads[0].top - quads[0].bottom, 1.0f);
  EXPECT_FLOAT_EQ((quads[0].top + quads[0].bottom) / 2, -7);
  EXPECT_FLOAT_EQ(quads[0].right - quads[0].left, 0.6f);
  // The pen moves by the advance plus the spacing times the size.
  EXPECT_FLOAT_EQ(quads[1].left - quads[0].left, 0.6f + 0.05f);
}

TEST_F(TextTest, BytesTheFontLacksShowThePlaceholderAndBlanksOnlyAdvance) {
  // Four bytes give three quads: the blank has no area and makes none. Neither \x01 nor \xff is in
  // the font, so both use glyph 0, known by its atlas x of 40.
  const auto quads = Layout("A \x01\xff", 0.5f, 0);
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[1].atlasX, 40);
  EXPECT_EQ(quads[2].atlasX, 40);
  // From the place at -5: 0.6 for the A, 20 * 0.02 = 0.4 for the blank, and the box's own left
  // offset of 5 * 0.02 = 0.1.
  EXPECT_FLOAT_EQ(quads[1].left, -5 + 0.6f + 0.4f + 0.1f);
}

TEST_F(TextTest, PrintsStayUntilHiddenWithTheColourOfTheirTime) {
  iPrintColorSet(1, 1, 0, 1);
  const Vector2 place{0, 0}, size{0.8f, 0.8f};
  iPrint("7", &place, &size, 0.1f, font_);
  iPrintColorSet(1, 1, 1, 1);
  Frames(3);
  ASSERT_EQ(world().prints().size(), 1u);
  // The print was made in yellow, with no blue; the later change to white must not reach it.
  EXPECT_FLOAT_EQ(world().prints()[0].color.b, 0);
  iPrintsHide();
  EXPECT_TRUE(world().prints().empty());
}

TEST(FontFileTest, TruncatedOrForeignFilesAreRejected) {
  engine::FontFile font;
  font.glyphs['A'] = {true, 1, 2, 3, 4, 5, -6, 7.5f};
  font.atlasPng = {9, 9, 9};
  auto bytes = engine::WriteFontFile(font);
  const auto back = engine::ParseFontFile(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->glyphs['A'].top, -6);
  EXPECT_EQ(back->atlasPng.size(), 3u);
  // A single missing byte at the end is enough for the whole file to be refused.
  bytes.pop_back();
  EXPECT_FALSE(engine::ParseFontFile(bytes).has_value());
  EXPECT_FALSE(engine::ParseFontFile({'B', 'M', 1, 2}).has_value());
}

class ParticlesTest : public HeadlessWorldTest {};

TEST_F(ParticlesTest, AFullSystemRecyclesItsOldestAndParticlesDieOfAge) {
  const iHandle system = iParticleCreate("data\\particle_clot.dds", 25);
  iParticleLifeTimeSet(system, 0.5f);
  const iHandle emitter = iParticleEmitterCreate(system);
  iParticleEmitterEmit(emitter, 20, 1);
  Frames(10);
  // The first twenty are now 10 / 75 = 0.13 seconds old. Twenty and ten exceed the room for 25, so
  // the five oldest give way and 15 old and 10 new remain.
  iParticleEmitterEmit(emitter, 10, 1);
  const auto& live = world().particleSystems().at(system).live;
  ASSERT_EQ(live.size(), 25u);
  EXPECT_GT(live.front().age, 0.1f);  // five of the first twenty are gone
  // Comparing with exactly 0 works because no frame has run since the second emission.
  EXPECT_EQ(std::count_if(live.begin(), live.end(), [](const auto& p) { return p.age == 0; }), 10);
  Frames(38);  // a little over half a second
  EXPECT_TRUE(world().particleSystems().at(system).live.empty());
  iParticleDestroy(system);
  // Destroying a system takes its emitters with it.
  EXPECT_TRUE(world().emitters().empty());
}

TEST_F(ParticlesTest, TheCameraShowsTheSpriteAreaOnThePlaneOfTheSprites) {
  const iHandle camera = iCameraCreate(0, 0, 1, 1);
  const Vector place{0, 0, -10};
  iCameraLocationSet(camera, &place);
  iCameraFovSet(camera, 45);
  Vector2 screen;
  // At distance 10 a view of 45 degrees reaches 10 * tan(22.5) = 4.14 up and down and 4/3 of that,
  // 5.52, sideways. The point thus lies almost in the lower right corner, at 16 and -12 screen
  // units.
  ASSERT_TRUE(world().Project({5.5f, -4.125f, 0}, &screen, nullptr));
  EXPECT_NEAR(screen.x, 16, 0.1);
  EXPECT_NEAR(screen.y, -12, 0.1);
  // The camera stands at z = -10 looking towards the sprites at 0, so this point is behind it and
  // has no place on the screen.
  EXPECT_FALSE(world().Project({0, 0, -11}, &screen, nullptr));
}

}  // namespace

namespace {

TEST_F(ParticlesTest, SystemsOfOneFileShareOnePicture) {
  folder_.Write("data/particle_clot.dds", testsupport::PngHeader(8, 8));
  const iHandle first = iParticleCreate("data\\particle_clot.dds", 10);
  const iHandle second = iParticleCreate("data\\particle_clot.dds", 10);
  // Checked first, since two missing pictures would also compare equal.
  ASSERT_NE(world().particleSystems().at(first).picture, nullptr);
  EXPECT_EQ(world().particleSystems().at(first).picture,
            world().particleSystems().at(second).picture);
}

// The oldest particle is always first, however often the system's ring has
// wrapped round; and a shorter life time set later takes the newer particles
// first, leaving the older ones in their order.
TEST_F(ParticlesTest, ParticlesStayOldestFirstAndOutliveNewerShortLivedOnes) {
  const iHandle system = iParticleCreate("data\\particle_clot.dds", 7);
  iParticleLifeTimeSet(system, 10);
  const iHandle emitter = iParticleEmitterCreate(system);
  const auto ages = [&] {
    std::vector<float> list;
    for (const engine::Particle& p : world().particleSystems().at(system).live)
      list.push_back(p.age);
    return list;
  };
  // 36 particles pass through 7 places. What remains is one from the tenth frame and three each
  // from the last two, aged 3, 2 and 1 frames.
  for (int frame = 0; frame < 12; ++frame) {
    iParticleEmitterEmit(emitter, 3, 1);
    Frames(1);
  }
  const std::vector<float> wrapped = ages();
  ASSERT_EQ(wrapped.size(), 7u);
  // Oldest first means falling ages, so the list is sorted when read backwards.
  EXPECT_TRUE(std::is_sorted(wrapped.rbegin(), wrapped.rend())) << "oldest first";
  EXPECT_NEAR(wrapped.front(), 3.0f / 75, 1e-4f);  // the last three frames' particles
  EXPECT_NEAR(wrapped.back(), 1.0f / 75, 1e-4f);

  // The new life time holds only for particles emitted from here on; the earlier ones keep their
  // 10 seconds. 0.05 seconds is 3.75 frames, so the new pair is gone within the five frames below.
  iParticleLifeTimeSet(system, 0.05f);
  iParticleEmitterEmit(emitter, 2, 1);  // these two now die before the others
  ASSERT_EQ(ages().size(), 7u);         // the two oldest made room
  Frames(5);
  const std::vector<float> left = ages();
  ASSERT_EQ(left.size(), 5u);
  EXPECT_TRUE(std::is_sorted(left.rbegin(), left.rend()));
  // The survivors were 2 and 1 frames old before the five frames, hence 7 and 6 now.
  EXPECT_NEAR(left.front(), 7.0f / 75, 1e-4f);
  EXPECT_NEAR(left.back(), 6.0f / 75, 1e-4f);
}

}  // namespace
