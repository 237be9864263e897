// The files the asset build lays out for the engine load, and the font's
// metrics fit the screens' texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/font_file.h"
#include "engine/headless_backend.h"
#include "engine/model.h"
#include "engine/world.h"
#include "game/stored_files.h"
#include "menus/records_menu.h"

namespace {

std::vector<std::uint8_t> ReadGameFile(const std::string& name) {
  std::ifstream in(std::string(TOLVENYX_GAME_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BuiltFont : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = world_.FontCreate(std::string(TOLVENYX_GAME_DIR) + "/data/_font/" + File());
    ASSERT_NE(font_, 0);
  }
  virtual std::string File() const { return "BubbleGum.wid"; }

  std::vector<engine::GlyphQuad> Layout(const std::string& text, Vector2 place, float size,
                                        float spacing = 0.1f) const {
    engine::PrintState print;
    print.text = text;
    print.place = place;
    print.size = {size, size};
    print.spacing = spacing;
    print.font = font_;
    return world_.LayoutPrint(print);
  }

  engine::HeadlessBackend backend_;
  engine::World world_{backend_};
  iHandle font_ = 0;
};

TEST_F(BuiltFont, HasEveryPrintableLetterAndThePlaceholder) {
  const auto font = engine::ParseFontFile(ReadGameFile("data/_font/BubbleGum.wid"));
  ASSERT_TRUE(font.has_value());
  std::vector<int> codes{0};
  for (int c = 32; c <= 126; ++c) codes.push_back(c);
  for (int c = 192; c <= 255; ++c) codes.push_back(c);
  for (const int code : codes) {
    const engine::Glyph& g = font->glyphs[code];
    EXPECT_TRUE(g.present) << "code " << code;
    EXPECT_GT(g.advance, 0) << "code " << code;
    if (code != ' ') {
      EXPECT_GT(g.w * g.h, 0) << "code " << code;
    }
  }
  EXPECT_FALSE(font->glyphs[1].present);
  EXPECT_FALSE(font->glyphs[128].present);
}

TEST_F(BuiltFont, PreviousFillsItsHelpButtonPlace) {
  // The button's mouse rectangle is -5 < x < -0.5, -8 < y < -6.
  const auto quads = Layout("PREVIOUS", {-5, -7}, 0.5f);
  ASSERT_EQ(quads.size(), 8u);
  EXPECT_NEAR(quads.back().right - -5.0f, 4.2f, 0.2f);
  for (const auto& q : quads) {
    EXPECT_GT(q.left, -5.3f);
    EXPECT_LT(q.right, -0.5f);
    EXPECT_LT(q.top, -6.0f);
    EXPECT_GT(q.bottom, -8.0f);
  }
}

// A capital takes a little more than half the height a print is given, and
// its middle stays on the print's place.
TEST_F(BuiltFont, CapitalsAreCentredOnTheirPlaceAndShorterThanTheLinePitch) {
  for (const char* capital : {"H", "N", "O", "P"}) {
    const auto quads = Layout(capital, {0, 0}, 0.5f);
    ASSERT_EQ(quads.size(), 1u);
    // The quad holds the letter, its outline and a little room.
    EXPECT_NEAR(quads[0].top - quads[0].bottom, 0.72f, 0.12f) << capital;
    EXPECT_NEAR(quads[0].right - quads[0].left, 0.6f, 0.2f) << capital;
    EXPECT_NEAR((quads[0].top + quads[0].bottom) / 2, 0.0f, 0.08f) << capital;
  }
}

// The texts that stand side by side or one line above another on the help
// page, the high-score screen and the questions, at their places: the boxes
// of their letters (ink, outline and a transparent margin) never meet.
TEST_F(BuiltFont, TheScreensNeighbouringTextsKeepClearOfEachOther) {
  struct Text {
    const char* text;
    Vector2 place;
    float size;
  };
  struct Neighbours {
    Text first;  // left of, or above, the second
    Text second;
    bool sideBySide;
  };
  const Neighbours cases[] = {
      {{"PREVIOUS", {-5, -7}, 0.5f}, {"NEXT", {0.7f, -7}, 0.5f}, true},
      {{"NEXT", {0.7f, -7}, 0.5f}, {"BACK", {3.7f, -7}, 0.5f}, true},
      {{"BACK", {-7, -6}, 0.4f}, {"View World's High Score", {-2.5f, -6}, 0.4f}, true},
      {{"View World's High Score", {-2.5f, -6}, 0.4f},
       {"Clear High Score", {-3.5f, -7}, 0.4f},
       false},
      {{"Do You Want To", {-3.5f, 2}, 0.5f}, {"Clear The High", {-3.5f, 1}, 0.5f}, false},
      {{"Clear The High", {-3.5f, 1}, 0.5f}, {"Scores Table?", {-3.5f, 0}, 0.5f}, false},
      {{"Send The Result", {-3.5f, 2}, 0.4f}, {"To World's", {-3.5f, 1}, 0.4f}, false},
      {{"To World's", {-3.5f, 1}, 0.4f}, {"Highscores page?", {-3.5f, 0}, 0.4f}, false},
      {{"Can't connect", {-2.9f, 1}, 0.4f}, {"to server! Repeat?", {-4.2f, 0}, 0.4f}, false},
  };
  constexpr float kClear = 0.05f;  // beyond the margins, about a pixel at 800 x 600
  for (const Neighbours& c : cases) {
    const auto first = Layout(c.first.text, c.first.place, c.first.size);
    const auto second = Layout(c.second.text, c.second.place, c.second.size);
    ASSERT_FALSE(first.empty() || second.empty()) << c.first.text;
    float gap = 0;
    if (c.sideBySide) {
      gap = second.front().left - first.back().right;
    } else {
      float lowest = first.front().bottom, highest = second.front().top;
      for (const auto& q : first) lowest = std::min(lowest, q.bottom);
      for (const auto& q : second) highest = std::max(highest, q.top);
      gap = lowest - highest;
    }
    EXPECT_GT(gap, kClear) << c.first.text << " / " << c.second.text;
  }
}

TEST_F(BuiltFont, NameAtSizeFourTenthsIsCentredWhenShiftedByAQuarterPerLetter) {
  for (const std::string name : {"ANNA", "MARTIN", "ZOE", "KRISTOFFER"}) {
    const float left = -0.25f * name.size();
    const auto quads = Layout(name, {left, 0}, 0.4f);
    ASSERT_EQ(quads.size(), name.size());
    const float middle = (quads.front().left + quads.back().right) / 2;
    EXPECT_NEAR(middle, 0.0f, 0.5f) << name;
  }
}

TEST_F(BuiltFont, BytesTheFontLacksShowThePlaceholder) {
  const auto font = engine::ParseFontFile(ReadGameFile("data/_font/BubbleGum.wid"));
  ASSERT_TRUE(font.has_value());
  const engine::Glyph& box = font->glyphs[0];
  for (const char* text : {"\x01", "\x80", "\xA9"}) {
    const auto quads = Layout(text, {0, 0}, 0.5f);
    ASSERT_EQ(quads.size(), 1u) << int(static_cast<unsigned char>(text[0]));
    EXPECT_EQ(quads[0].atlasX, box.x);
    EXPECT_EQ(quads[0].atlasY, box.y);
    EXPECT_EQ(quads[0].atlasW, box.w);
  }
}

TEST(BuiltModel, SpriteModelIsTheQuadOfAScaleOneSprite) {
  const std::vector<std::uint8_t> bytes = ReadGameFile("data/sprite.x");
  const auto model = engine::ParseModel(std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(model.has_value());
  ASSERT_EQ(model->vertices.size(), 4u);
  ASSERT_EQ(model->triangles.size(), 6u);
  for (const auto& v : model->vertices) {
    EXPECT_FLOAT_EQ(std::abs(v.x), 0.8f);
    EXPECT_FLOAT_EQ(std::abs(v.y), 0.8f);
    // The top of the quad shows the top of the picture.
    EXPECT_FLOAT_EQ(v.u, v.x > 0 ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(v.v, v.y > 0 ? 0.0f : 1.0f);
  }
}

TEST(BuiltParticle, GlowIsAPictureTheEngineLoads) {
  const std::vector<std::uint8_t> bytes = ReadGameFile("data/particle_clot.dds");
  ASSERT_GT(bytes.size(), 8u);
  engine::HeadlessBackend backend;
  engine::World world(backend);
  const iHandle texture =
      world.TextureCreate(std::string(TOLVENYX_GAME_DIR) + "/data/particle_clot.dds");
  ASSERT_NE(texture, 0);
  const auto& picture = world.textures().at(texture).picture;
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 64);
  EXPECT_EQ(picture->height, 64);
}

class BuiltTableFont : public BuiltFont {
 protected:
  std::string File() const override { return "BubbleGumTable.wid"; }
};

// The high-score lines, printed as the table does: every name ends in one
// column and every score in another, whatever their letters and digits, and
// the widest line stays inside the panel.
TEST_F(BuiltTableFont, HighScoreLinesStandInColumns) {
  TRecordTable table;
  const std::vector<std::pair<std::string, std::int32_t>> entries{
      {"Anonymous", 1000}, {"Zed", 750}, {"Wilhelmina", 5},
      {"m", 123456},       {"ii", -42},  {"MMMMMMMMMM", 111111}};
  std::vector<double> nameEnds, scoreEnds;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    table.SetName(static_cast<int>(i), entries[i].first);
    table.SetScore(static_cast<int>(i), entries[i].second);
    const std::string line = RecordLine(table, static_cast<int>(i));
    const auto quads = Layout(line, {-5.5f, 0}, 0.5f);
    // Blanks have no picture: the name's last letter is the quad after
    // every other letter of the first ten characters.
    const auto inkBefore = std::count_if(line.begin(), line.begin() + TRecordTable::kNameMax,
                                         [](char c) { return c != ' '; });
    ASSERT_EQ(quads.size(), static_cast<std::size_t>(std::count_if(
                                line.begin(), line.end(), [](char c) { return c != ' '; })))
        << line;
    nameEnds.push_back((quads[inkBefore - 1].left + quads[inkBefore - 1].right) / 2);
    scoreEnds.push_back((quads.back().left + quads.back().right) / 2);
    EXPECT_LT(quads.back().right, 11.0f) << line;  // the panel's inside ends near 11.8
    // The rows are 1.12 apart: no letter reaches into the next row.
    for (const auto& q : quads) {
      EXPECT_LT(q.top - q.bottom, 1.12f - 0.05f) << line;
      EXPECT_LT(q.top, 0.56f) << line;
      EXPECT_GT(q.bottom, -0.56f) << line;
    }
  }
  // Letters sit in the middle of their cells to the nearest atlas pixel:
  // half a pixel at size 0.5 is less than 0.0104 units.
  constexpr double kHalfPixel = 0.5 * 2 * 0.5 / 48;
  for (std::size_t i = 1; i < entries.size(); ++i) {
    EXPECT_NEAR(nameEnds[i], nameEnds[0], kHalfPixel + 1e-4) << entries[i].first;
    EXPECT_NEAR(scoreEnds[i], scoreEnds[0], kHalfPixel + 1e-4) << entries[i].first;
  }
}

}  // namespace
