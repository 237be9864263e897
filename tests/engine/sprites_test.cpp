/*
 * Drives sprites and textures through the engine's C-style calls and then reads the outcome
 * straight from the headless world: its draw list, its texture table and the state of a single
 * sprite. Pictures come from bytes in memory or from files written into the test's folder, become
 * texture handles, and are set or swapped on sprites. A texture handle and the picture behind it
 * are separate things: several handles may share one picture, and a sprite holds on to its picture
 * after the handles are gone. Handle 0 stands for nothing throughout, both as the result of a
 * failed creation and as an empty texture on a sprite.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/headless_world.h"

namespace {

using testsupport::HeadlessWorldTest;
using testsupport::PngHeader;

class SpritesTest : public HeadlessWorldTest {
 protected:
  iHandle NewSprite() { return iSpriteCreate("data\\sprite.x", 0); }
  // With the default id of 0 the picture has no id to be found by; tests about sharing pass one of
  // their own.
  iHandle NewTexture(std::int32_t id = 0) {
    const auto png = PngHeader(4, 4);
    return iTextureCreateFromMemory(png.data(), static_cast<std::int32_t>(png.size()), id);
  }
  // Looks the sprite up without a null check, so the handle must name an existing sprite. The
  // result is 0 when it shows no texture.
  iHandle Shown(iHandle sprite) { return world().Sprite(sprite)->texture; }
};

TEST_F(SpritesTest, NewSpritesStayHiddenUntilShown) {
  const iHandle sprite = NewSprite();
  ASSERT_NE(sprite, 0);
  EXPECT_TRUE(world().DrawList().empty());
  iSpriteShow(sprite);
  EXPECT_EQ(world().DrawList(), std::vector<iHandle>{sprite});
  iSpriteHide(sprite);
  EXPECT_TRUE(world().DrawList().empty());
}

TEST_F(SpritesTest, GroupTwoIsBehindZeroWhichIsBehindOneEachInCreationOrder) {
  // Groups are mixed so that neither creation order nor sorting by number gives the right list.
  // Group 2 has sprites 2 and 4, group 0 has 1 and 5, group 1 has 0 and 3; the list runs from back
  // to front.
  const int groups[] = {1, 0, 2, 1, 2, 0};
  std::vector<iHandle> sprites;
  for (const int group : groups) {
    sprites.push_back(NewSprite());
    iSpritePrioritySet(sprites.back(), group);
    iSpriteShow(sprites.back());
  }
  const std::vector<iHandle> expected = {sprites[2], sprites[4], sprites[1],
                                         sprites[5], sprites[0], sprites[3]};
  EXPECT_EQ(world().DrawList(), expected);
}

TEST_F(SpritesTest, SwapShowsTheNewPictureOrNothingWhenItIsTheSameOne) {
  const iHandle a = NewTexture();
  const iHandle b = NewTexture();
  struct Case {
    iHandle before;
    iHandle swapped;
    iHandle after;
  };
  // Swapping in the texture already shown clears it, so the same swap made twice does not leave
  // things as one swap would. An empty sprite simply takes the new one.
  const Case cases[] = {{a, a, 0}, {a, b, b}, {0, a, a}, {0, 0, 0}};
  for (const Case& c : cases) {
    const iHandle sprite = NewSprite();
    iSpriteTextureSet(sprite, c.before);
    iSpriteTextureSwap(sprite, c.swapped);
    EXPECT_EQ(Shown(sprite), c.after) << "before " << c.before << " swap " << c.swapped;
  }
}

TEST_F(SpritesTest, APairOfSwapsEndsOnTheNewPicture) {
  const iHandle oldPicture = NewTexture();
  const iHandle newPicture = NewTexture();
  struct Case {
    iHandle shownBefore;
    iHandle next;
  };
  // Showing the old picture or, after a restart, nothing at all; the new
  // picture may be the old one again.
  const Case cases[] = {{oldPicture, newPicture}, {0, newPicture}, {oldPicture, oldPicture}};
  for (const Case& c : cases) {
    const iHandle sprite = NewSprite();
    iSpriteTextureSet(sprite, c.shownBefore);
    // With the old picture showing, this first swap clears the sprite and the second sets the next
    // picture. From an empty sprite it puts the old picture up and the second replaces it.
    // Starting empty with the old picture as the next one is not among the cases: by the rule of
    // the test above, that pair would end on nothing.
    iSpriteTextureSwap(sprite, oldPicture);
    iSpriteTextureSwap(sprite, c.next);
    EXPECT_EQ(Shown(sprite), c.next);
  }
}

TEST_F(SpritesTest, TexturesWithTheSameIdShareOnePictureThatOutlivesDestroy) {
  const iHandle first = NewTexture(1000001);
  const iHandle second = NewTexture(1000001);
  ASSERT_NE(first, second);
  // Compares the pictures' addresses, not their contents: the two handles differ but lead to one
  // object.
  EXPECT_EQ(world().textures().at(first).picture, world().textures().at(second).picture);

  const iHandle sprite = NewSprite();
  // The sprite takes the texture while the handle still exists; from then on it must keep the
  // picture alive by itself, as both handles are destroyed next.
  iSpriteTextureSet(sprite, first);
  iTextureDestroy(first);
  iTextureDestroy(second);
  EXPECT_TRUE(world().textures().empty());
  ASSERT_NE(world().Sprite(sprite)->picture, nullptr);
  EXPECT_EQ(world().Sprite(sprite)->picture->width, 4);
}

TEST_F(SpritesTest, DifferentPicturesUnderOneIdStayDifferent) {
  // The panels of one pack all carry one id; each must keep its own picture.
  const auto wide = PngHeader(8, 4);
  const auto tall = PngHeader(4, 8);
  const iHandle first = iTextureCreateFromMemory(wide.data(), static_cast<int>(wide.size()), 7);
  const iHandle second = iTextureCreateFromMemory(tall.data(), static_cast<int>(tall.size()), 7);
  // The same bytes and id as the first, asked for after another picture came in under that id: the
  // later one must not have pushed the first out.
  const iHandle again = iTextureCreateFromMemory(wide.data(), static_cast<int>(wide.size()), 7);
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  EXPECT_EQ(world().textures().at(first).picture->width, 8);
  EXPECT_EQ(world().textures().at(second).picture->width, 4);
  EXPECT_EQ(world().textures().at(again).picture, world().textures().at(first).picture);
}

TEST_F(SpritesTest, PreparedPicturesAreTheOnesTexturesLaterGetAndTakeNoHandle) {
  const auto wide = PngHeader(8, 4);
  const auto tall = PngHeader(4, 8);
  folder_.Write("data/panel.png", tall);
  iTexturePrepareFromMemory(wide.data(), static_cast<int>(wide.size()), 9);
  iTexturePrepare("data\\panel.png");
  // Nothing to prepare: no id to find the picture by, no file, no picture.
  iTexturePrepareFromMemory(tall.data(), static_cast<int>(tall.size()), 0);
  iTexturePrepare("data\\missing.png");
  iTexturePrepare(nullptr);
  // Prepared pictures are kept apart from the texture table, which lists only textures that have a
  // handle.
  EXPECT_TRUE(world().textures().empty());

  const iHandle byId = iTextureCreateFromMemory(wide.data(), static_cast<int>(wide.size()), 9);
  const iHandle byFile = iTextureCreate("data\\panel.png");
  const iHandle again = iTextureCreateFromMemory(wide.data(), static_cast<int>(wide.size()), 9);
  // Preparing took no handles: the first texture gets the first one.
  EXPECT_EQ(byId, 1);
  EXPECT_EQ(world().textures().at(byId).picture, world().textures().at(again).picture);
  EXPECT_EQ(world().textures().at(byId).picture->width, 8);
  // The file holds the 4x8 picture and id 9 the 8x4 one, so a height of 8 here and a width of 8
  // above show that the two were not mixed up.
  EXPECT_EQ(world().textures().at(byFile).picture->height, 8);
  EXPECT_EQ(iTextureCreate("data\\missing.png"), 0);
}

TEST_F(SpritesTest, BadPicturesAndModelsGiveHandleZero) {
  const std::string garbage = "not a picture at all";
  EXPECT_EQ(iTextureCreateFromMemory(garbage.data(), static_cast<int>(garbage.size()), 7), 0);
  // A negative size must be refused before it is used as a length; turned into an unsigned one it
  // would be huge.
  EXPECT_EQ(iTextureCreateFromMemory(garbage.data(), -5, 0), 0);
  EXPECT_EQ(iTextureCreate("data\\missing.png"), 0);
  // The model has a single vertex, yet its triangle also names vertices 1 and 2.
  folder_.Write("data/broken.x", "tolvenyx-model 1\nvertex 0 0 0 0\ntriangle 0 1 2\n");
  EXPECT_EQ(iSpriteCreate("data\\broken.x", 0), 0);
  EXPECT_EQ(iSpriteCreate("data\\nothing.x", 0), 0);
  EXPECT_EQ(iFontCreate("data\\_font\\none.wid", 0), 0);
  EXPECT_EQ(iSoundCreate("sound\\none.wav", 0), 0);
  // Operations on handle 0 are harmless.
  iSpriteShow(0);
  iSpriteTextureSwap(0, 0);
  iSoundPlay(0, 0);
  EXPECT_TRUE(world().DrawList().empty());
}

TEST_F(SpritesTest, SpriteLocationReadsBackWhatWasSet) {
  const iHandle sprite = NewSprite();
  const Vector2 place{-3.5f, 7.25f};
  iSpriteLocationSet(sprite, &place);
  Vector2 read;
  iSpriteLocation(sprite, &read);
  EXPECT_FLOAT_EQ(read.x, -3.5f);
  EXPECT_FLOAT_EQ(read.y, 7.25f);
}

}  // namespace
