// The screens scene: the menus' pictures composed as the game shows them,
// with the texts each screen prints drawn at their places in the game's
// font, one screen after another. Right shows the next screen; R shows the
// mouse rectangles as thin frames.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "art_toolkit/canvas.h"
#include "engine/engine.h"
#include "engine/keys.h"
#include "kit/texture_pack.h"
#include "scenes.h"

namespace shot {

namespace {

// Each sprite in this scene, the rectangle frames included, is made from this one model; texture,
// place and scale make the difference.
constexpr const char* kModel = "data\\sprite.x";
constexpr const char* kFont = "data\\_font\\BubbleGum.wid";
constexpr int kRectangleKey = 19;  // R
// Priority groups handed to iSpritePrioritySet. Sprites made without naming a group get 0, so
// three groups are in use.
constexpr int kBack = 2, kFront = 1;

struct Colour {
  float r, g, b, a;
};
constexpr Colour kNormal{1, 0.2f, 0.2f, 1};
constexpr Colour kSelected{0.65f, 0.2f, 0.6f, 1};

// The edges of a mouse rectangle in the same units as sprite places. The order is left, right,
// bottom, top, and the brace lists below depend on it.
struct Rect {
  float left, right, bottom, top;
};

// What one screen prints: text, place, size, colour.
struct Print {
  std::string text;
  float x, y, size;
  Colour colour = kNormal;
};

// One screen as plain data: BuildViews fills these in and Show and Run read them. The sprites are
// handles that several views may share, so a view lists what to show and does not own it. The
// brace lists fill the fields by position, so a new field belongs at the end.
struct View {
  std::string name;
  std::vector<iHandle> sprites;
  std::vector<Print> prints;
  std::vector<Rect> rects;
  // Index into highlights_, from 0 to 7. The default -1 matches no index, so each highlight stays
  // transparent.
  int selected = -1;  // the main menu item lit under the screen
};

class ScreensScene {
 public:
  // The order matters. The camera comes first because the font and the sprites are created with
  // its handle. The menu and level sprites must exist before BuildViews, which copies their
  // handles into the views. Show comes last, since it indexes views_ and highlights_.
  void Init() {
    camera_ = iCameraCreate(0, 0, 1, 1);
    const Vector cameraPlace{0, 0, -10};
    iCameraLocationSet(camera_, &cameraPlace);
    iCameraFovSet(camera_, 45);
    font_ = iFontCreate(kFont, camera_);
    frame_ = FrameTexture();
    BuildMenu();
    BuildLevel();
    BuildViews();
    Show(0);
  }

  void Run() {
    // The remainder wraps the last screen round to the first: with 21 views, (20 + 1) % 21 is 0.
    if (iKeyClick(keys::kRight)) Show((view_ + 1) % static_cast<int>(views_.size()));
    if (iKeyClick(kRectangleKey)) {
      showRects_ = !showRects_;
      // The frames are created and destroyed only in Show, so the current screen is shown again to
      // make the new setting visible.
      Show(view_);
    }
    // The texts are printed anew on each run rather than kept like sprites, so the earlier ones
    // are hidden before the loop. After a change of screen only the new view's texts are printed.
    iPrintsHide();
    for (const Print& p : views_[view_].prints) {
      iPrintColorSet(p.colour.r, p.colour.g, p.colour.b, p.colour.a);
      const Vector2 place{p.x, p.y}, size{p.size, p.size};
      iPrint(p.text.c_str(), &place, &size, 0.1f, font_);
    }
    // The print colour is engine state that outlives the loop, so it is put back to opaque white
    // instead of staying at the last text's colour.
    iPrintColorSet(1, 1, 1, 1);
  }

 private:
  // Creates a sprite and records it in all_. Show hides whatever is in all_ before it shows a
  // view, so a sprite made without this helper would not be hidden when the screen changes. The
  // frames in Show bypass it because they are destroyed instead.
  iHandle Sprite(iHandle texture, Vector2 place, Vector2 scale, int group = 0) {
    const iHandle sprite = iSpriteCreate(kModel, camera_);
    iSpriteTextureSet(sprite, texture);
    iSpriteLocationSet(sprite, &place);
    iSpriteScaleSet(sprite, &scale);
    iSpritePrioritySet(sprite, group);
    all_.push_back(sprite);
    return sprite;
  }
  // Makes a sprite from one entry of a packed texture file. The entry is narrowed to 16 bits, so
  // it must lie between 0 and 65535; a negative number would turn into a large one.
  iHandle Packed(const char* file, int entry, Vector2 place, Vector2 scale, int group = 0) {
    return Sprite(LoadPackedTexture(file, static_cast<std::uint16_t>(entry), 0), place, scale,
                  group);
  }
  iHandle Picture(const char* file, Vector2 place, Vector2 scale, int group = 0) {
    return Sprite(iTextureCreate(file), place, scale, group);
  }

  static iHandle FrameTexture() {
    art::Canvas canvas(64, 64);
    cairo_rectangle(canvas.cr(), 1, 1, 62, 62);
    cairo_set_source_rgba(canvas.cr(), 0, 0.9, 0.3, 1);
    cairo_set_line_width(canvas.cr(), 2);
    cairo_stroke(canvas.cr());
    const auto png = canvas.Png();
    return iTextureCreateFromMemory(png.data(), static_cast<std::int32_t>(png.size()), 0);
  }

  // The menu as the game shows it after the opening, in creation order.
  void BuildMenu() {
    menu_.push_back(Packed("data\\Background.dat", 1, {0, 0}, {20, 15}, kBack));
    menu_.push_back(Picture("data\\Sun.png", {-10.5f, 9}, {6.4f, 6.4f}));
    menu_.push_back(Packed("data\\Raven.dat", 6, {5, 10}, {3.2f, 3.2f}));
    menu_.push_back(Picture("data\\Menu_Cloud.png", {0, 9}, {12.8f, 6.4f}));
    menu_.push_back(Packed("data\\Cangoroo.dat", 6, {-2.5f, -10.7f}, {3.2f, 3.2f}));
    menu_.push_back(Packed("data\\Cosmonaut.dat", 8, {-7.5f, -10.9f}, {3.2f, 3.2f}));
    menu_.push_back(Packed("data\\Background.dat", 0, {12, -10}, {7.5f, 3.75f}));
    // The position in this list is the item's number throughout the scene: items_, highlights_,
    // menuRects and View::selected count the same way. The first six stand in a column; the last
    // two are at the lower left and have their own scale.
    const Vector2 centres[] = {{-0.1f, 3.5f},  {-0.1f, 0.9f},  {-0.1f, -1.7f}, {-0.1f, -4.4f},
                               {-0.1f, -7.0f}, {-0.1f, -9.7f}, {-12, -8.3f},   {-12, -10.5f}};
    for (int k = 0; k < 8; ++k) {
      const Vector2 scale = k < 6 ? Vector2{10, 2} : Vector2{6.4f, 3.2f};
      // Each item has two neighbouring entries in the pack, the even one here and the odd one for
      // its highlight. Item 3, for example, uses entries 6 and 7.
      items_.push_back(Packed("data\\MainMenu.dat", 2 * k, centres[k], scale));
    }
    // The highlights lie exactly over their items. They are made in a second loop, so each of them
    // is created after all the plain items. Show switches them by alpha, not by hiding them.
    for (int k = 0; k < 8; ++k) {
      const Vector2 scale = k < 6 ? Vector2{10, 2} : Vector2{6.4f, 3.2f};
      highlights_.push_back(Packed("data\\MainMenu.dat", 2 * k + 1, centres[k], scale));
    }
    // The cursor is kept out of menu_ because Show brings it back on each screen, whether or not
    // the menu is part of it.
    cursor_ = Picture("data\\cursor.png", {2.2f, 2.6f}, {1, 1}, kFront);
  }

  // A level in play, for the panels shown over a running level.
  void BuildLevel() {
    level_.push_back(Packed("data\\GameBack.dat", 0, {0, 0}, {25.6f, 25.6f}, kBack));
    const Vector2 platforms[] = {{-10, -8}, {-2, -4}, {7, -7}, {10, 2}, {-9, 3}, {1, 5}};
    for (int i = 0; i < 6; ++i) {
      const Vector2 diamond{platforms[i].x + 1.2f, platforms[i].y + 1.4f};
      // The first platform gets no diamond; the cosmonaut is placed above it instead. The others
      // take entries 1, 2, 3, 0, 1. The offset puts the diamond of platform 1 at (-2 + 1.2, -4 +
      // 1.4), which is (-0.8, -2.6).
      if (i > 0) level_.push_back(Packed("data\\Diamond.dat", i % 4, diamond, {1.6f, 1.6f}, kBack));
    }
    level_.push_back(Packed("data\\Cosmonaut.dat", 8, {-10.8f, -5.85f}, {3.2f, 3.2f}));
    level_.push_back(Picture("data\\Panel.png", {0, 11.8f}, {20, 2.5f}));
    level_.push_back(Packed("data\\Sandclock.dat", 4, {14, 10.8f}, {1.25f, 1.25f}));
    for (const float x : {12.0f, 10.5f, 9.0f}) {
      level_.push_back(Packed("data\\Interface.dat", 1, {x, 10.8f}, {1.25f, 1.25f}));
    }
    for (const Vector2& p : platforms) {
      // The block's entry is derived from its x. Adding 20 keeps the sum positive for the negative
      // places, as C++ would otherwise give a negative remainder: x = -10 gives 10 % 4 = 2, and x
      // = 7 gives 27 % 4 = 3. A platform left of -20 would break this.
      level_.push_back(Packed("data\\Blocks.dat", static_cast<int>(p.x + 20) % 4, p, {4.5f, 2.5f}));
    }
    level_.push_back(Packed("data\\Mouse.dat", 4, {-2.5f, -1.9f}, {3.2f, 3.2f}));
  }

  // Returns a fresh list of the menu, its items and all highlights, so a caller can append its own
  // forms without changing menu_. Only handles are copied; the views share the sprites.
  std::vector<iHandle> MenuWith() {
    std::vector<iHandle> shown = menu_;
    shown.insert(shown.end(), items_.begin(), items_.end());
    shown.insert(shown.end(), highlights_.begin(), highlights_.end());

    return shown;
  }

  // Fills views_ in the order in which the Right key goes through them. Forms used by several
  // screens are created once and their handle is repeated, which works because only one view is
  // shown at a time.
  void BuildViews() {
    const std::vector<Rect> menuRects = {{-6, 6, 2, 5},
                                         {-4, 4, -0.5f, 2},
                                         {-6, 6, -3, -0.5f},
                                         {-3, 3, -5.5f, -3},
                                         {-6, 6, -8.5f, -5.5f},
                                         {-3, 3, -11, -8.5f},
                                         {-15.5f, -8.5f, -9.4f, -7.5f},
                                         {-15.5f, -8.5f, -11, -9.8f}};
    // The three menu views have the same sprites and rectangles and differ only in the lit item:
    // 0, 6 and 3.
    views_.push_back({"menu", MenuWith(), {}, menuRects, 0});
    views_.push_back({"menu-friend", MenuWith(), {}, menuRects, 6});
    views_.push_back({"menu-help", MenuWith(), {}, menuRects, 3});

    // One form serves all seven help pages; only the page picture is created per page.
    const iHandle helpForm = Packed("data\\Forms.dat", 1, {0, 0}, {16, 12});
    for (int page = 1; page <= 7; ++page) {
      const std::string file = "data\\over" + std::to_string(page) + ".png";
      const iHandle pageSprite = Picture(file.c_str(), {0, -1}, {10, 7});
      std::vector<iHandle> shown = MenuWith();
      shown.push_back(helpForm);
      shown.push_back(pageSprite);
      views_.push_back({"help" + std::to_string(page),
                        shown,
                        {{"PREVIOUS", -5, -7, 0.5f},
                         {"NEXT", 0.7f, -7, 0.5f, kSelected},
                         {"BACK", 3.7f, -7, 0.5f}},
                        {{-5, -0.5f, -8, -6}, {0.3f, 2.8f, -8, -6}, {3.5f, 6, -8, -6}},
                        3});
    }

    std::vector<iHandle> options = MenuWith();
    options.push_back(Packed("data\\Forms.dat", 0, {0, 0}, {16, 12}));
    views_.push_back({"options",
                      options,
                      {{"____________________", -5.5f, 4.5f, 0.5f},
                       {"Display: ", -5.5f, 4.5f, 0.5f},
                       {"Win", 0, 4.5f, 0.5f, kSelected},
                       {"/", 3, 4.5f, 0.5f},
                       {"Full", 4.5f, 4.5f, 0.5f},
                       {"Sound: ", -5.5f, 2.5f, 0.5f},
                       {"On", 0, 2.5f, 0.5f, kSelected},
                       {"/", 3, 2.5f, 0.5f},
                       {"Off", 4.5f, 2.5f, 0.5f},
                       {"Music: ", -5.4f, 0.5f, 0.5f},
                       {"On", 0, 0.5f, 0.5f},
                       {"/", 3, 0.5f, 0.5f},
                       {"Off", 4.5f, 0.5f, 0.5f, kSelected},
                       {"Country: Wonderland", -5.5f, -1.4f, 0.5f},
                       {"Bosskey: ", -5.5f, -3.2f, 0.5f},
                       {"F12+SHIFT+ALT+CTRL", -0.2f, -3.2f, 0.5f},
                       {"APPLY", -4, -5.5f, 0.5f},
                       {"CANCEL", -4, -7, 0.5f}},
                      {{-6, 5, 4, 5},
                       {-6, 5, 2, 3},
                       {-6, 5, 0, 1},
                       {-6, 5, -1.9f, -0.9f},
                       {-6, 5, -3.7f, -2.7f},
                       {-0.5f, 1.5f, 4, 5},
                       {4, 6.5f, 4, 5},
                       {-0.5f, 6.5f, -1.9f, -0.9f},
                       {-0.5f, 6.5f, -3.7f, -2.7f},
                       {-4.5f, -1.5f, -6, -5},
                       {-4.5f, -0.5f, -7.5f, -6.5f}},
                      1});

    std::vector<iHandle> records = MenuWith();
    records.push_back(Packed("data\\Forms.dat", 2, {0, 0}, {16, 12}));
    std::vector<Print> table;
    const char* names[] = {"Wonderland", "Anonymous", "Anonymous", "Anonymous", "Anonymous",
                           "Anonymous",  "Anonymous", "Anonymous", "Anonymous", "Anonymous"};
    // The row number i counts from 1 because it sets both place and score. Row 1 stands at 6.5 -
    // 1.12 = 5.38 and row 10 at -4.7. The first score is 999999, and the others fall from 900 in
    // row 2 to 100 in row 10.
    for (int i = 1; i <= 10; ++i) {
      char line[64];
      // The name is padded on the left to ten characters and the score to six, so each line is 19
      // characters long and fits the buffer easily. "Anonymous", with nine letters, gets one
      // leading space.
      std::snprintf(line, sizeof line, "%10s   %6d", names[i - 1],
                    i == 1 ? 999999 : (11 - i) * 100);
      table.push_back({line, -5.5f, 6.5f - i * 1.12f, 0.5f, {1, 0, 0, 1}});
    }
    table.push_back({"BACK", -7, -6, 0.4f, kSelected});
    table.push_back({"Clear High Score", -3.5f, -7, 0.4f});
    table.push_back({"View World's High Score", -2.5f, -6, 0.4f});
    views_.push_back(
        {"records",
         records,
         table,
         {{-7.1f, -5.4f, -6.4f, -5.6f}, {-2.7f, 6.7f, -6.4f, -5.6f}, {-3.6f, 3, -7.4f, -6.6f}},
         2});

    // Starts from menu_ alone, without items or highlights, so no selected item is given and the
    // default -1 stands.
    std::vector<iHandle> entry = menu_;
    entry.push_back(Packed("data\\Forms.dat", 2, {0, 0}, {12, 12}));
    views_.push_back({"name-entry",
                      entry,
                      {{"Your score is 12340", -4, 4, 0.4f},
                       {"Please enter your name:", -5.5f, 1.5f, 0.4f},
                       {"_________________", -5.7f, 0.5f, 0.6f},
                       {"Wonderland", -2.5f, 0.5f, 0.4f, kSelected},
                       {"Your country:", -3, -1.5f, 0.4f},
                       {"_________________", -5.7f, -2.5f, 0.6f},
                       {"Freedonia", -2.25f, -2.5f, 0.4f},
                       {"OK", -3.5f, -5.5f, 0.4f},
                       {"CANCEL", 1, -5.5f, 0.4f}},
                      {{-4, 2.5f, 0.2f, 0.8f},
                       {-4, 2.5f, -3.9f, -2.3f},
                       {-3.8f, -2.2f, -6, -5},
                       {1, 5, -6, -5}}});

    const iHandle dialog = Packed("data\\Forms.dat", 3, {0, 0}, {10, 8});
    const std::vector<Rect> answers = {{-3, 0, -3, -2}, {1, 4, -3, -2}};
    // Adds one dialog over the menu, with item 5 lit. The lines are taken by value because the
    // answers are appended to them. Without answers, as in the waiting dialog, there are neither
    // YES and NO texts nor mouse rectangles.
    const auto question = [&](const std::string& name, std::vector<Print> lines, bool answered) {
      std::vector<iHandle> shown = MenuWith();
      shown.push_back(dialog);
      if (answered) {
        lines.push_back({" YES", -3, -2.5f, 0.5f, kSelected});
        lines.push_back({" NO", 1.5f, -2.5f, 0.5f});
      }
      views_.push_back({name, shown, lines, answered ? answers : std::vector<Rect>{}, 5});
    };
    question("dialog-exit", {{"Exit The Game?", -3.5f, 1, 0.5f}}, true);
    question("dialog-send",
             {{"Send The Result", -3.5f, 2, 0.4f},
              {"To World's", -3.5f, 1, 0.4f},
              {"Highscores page?", -3.5f, 0, 0.4f}},
             true);
    question("dialog-clear",
             {{"Do You Want To", -3.5f, 2, 0.5f},
              {"Clear The High", -3.5f, 1, 0.5f},
              {"Scores Table?", -3.5f, 0, 0.5f}},
             true);
    question("dialog-wait", {{"Please wait...", -3.5f, 0, 0.5f, {1, 0, 0, 1}}}, false);
    question("dialog-retry",
             {{"Can't connect", -2.9f, 1, 0.4f, {1, 0, 0, 1}},
              {"to server! Repeat?", -4.2f, 0, 0.4f, {1, 0, 0, 1}}},
             true);

    // The two numbers printed for the level. Only the leave dialog starts from them; the name
    // entry over the level has its own texts.
    const std::vector<Print> levelPrints = {{"7", -8, 10.9f, 0.8f, {1, 1, 0, 1}},
                                            {"12340", 3, 10.9f, 0.8f, {1, 1, 0, 1}}};
    std::vector<iHandle> overLevel = level_;
    overLevel.push_back(dialog);
    std::vector<Print> leave = levelPrints;
    leave.push_back({"Exit To Menu?", -3.5f, 1, 0.5f});
    leave.push_back({" YES", -3, -2.5f, 0.5f});
    // Here NO is the coloured answer, while the question helper colours YES, so this dialog is put
    // together by hand.
    leave.push_back({" NO", 1.5f, -2.5f, 0.5f, kSelected});
    views_.push_back({"dialog-level", overLevel, leave, answers});
    std::vector<iHandle> entryOverLevel = level_;
    entryOverLevel.push_back(Packed("data\\Forms.dat", 2, {0, 0}, {12, 12}));
    views_.push_back({"name-entry-level",
                      entryOverLevel,
                      {{"Your score is 12340", -4, 4, 0.4f},
                       {"Please enter your name:", -5.5f, 1.5f, 0.4f},
                       {"_________________", -5.7f, 0.5f, 0.6f},
                       {"AnnaI", -1.25f, 0.5f, 0.4f, kSelected},
                       {"Your country:", -3, -1.5f, 0.4f},
                       {"_________________", -5.7f, -2.5f, 0.6f},
                       {"Freedonia", -2.25f, -2.5f, 0.4f},
                       {"OK", -3.5f, -5.5f, 0.4f},
                       {"CANCEL", 1, -5.5f, 0.4f}},
                      {}});
    views_.push_back({"loading", {Picture("data\\loading.png", {0, 0}, {20, 15}, kFront)}, {}, {}});
  }

  // Switches to a view, which must be a valid index into views_. Everything is hidden first and
  // the view's own sprites shown afterwards: views share sprites, so hiding only what the new view
  // lacks would need a comparison. The frames depend on the view, so they are destroyed and, if
  // wanted, built again.
  void Show(int view) {
    view_ = view;
    for (const iHandle s : all_) iSpriteHide(s);
    for (const iHandle s : rectSprites_) iSpriteDestroy(s);
    rectSprites_.clear();
    for (const iHandle s : views_[view].sprites) iSpriteShow(s);
    for (int k = 0; k < 8; ++k) {
      // Sets all eight alphas on each call, because the highlight sprites are shared and would
      // otherwise keep the state of the previous screen.
      iSpriteColorSet(highlights_[k], 1, 1, 1, k == views_[view].selected ? 1.0f : 0.0f);
    }
    iSpriteShow(cursor_);
    if (!showRects_) return;
    for (const Rect& r : views_[view].rects) {
      const iHandle sprite = iSpriteCreate(kModel, camera_);
      iSpriteTextureSet(sprite, frame_);
      // A sprite is placed by its centre, so the edges are averaged. The first menu rectangle, -6
      // to 6 by 2 to 5, gives the place (0, 3.5) and the scale 12 / 1.6 = 7.5 by 3 / 1.6 = 1.875.
      const Vector2 place{(r.left + r.right) / 2, (r.bottom + r.top) / 2};
      const Vector2 scale{(r.right - r.left) / 1.6f, (r.top - r.bottom) / 1.6f};
      iSpriteLocationSet(sprite, &place);
      iSpriteScaleSet(sprite, &scale);
      iSpritePrioritySet(sprite, kFront);
      iSpriteShow(sprite);
      rectSprites_.push_back(sprite);
    }
  }

  iHandle camera_ = 0, font_ = 0, frame_ = 0, cursor_ = 0;
  // all_ holds each sprite made through Sprite; the lists after it, except rectSprites_, are
  // selections from it. rectSprites_ holds only the current view's frames.
  std::vector<iHandle> all_, menu_, level_, items_, highlights_, rectSprites_;
  std::vector<View> views_;
  int view_ = 0;

  bool showRects_ = false;
};

}  // namespace

// Only the empty object is made here; the engine calls wait until the init handler runs. Both
// handlers and the owner hold the same shared pointer, so the scene object lives as long as any of
// them does.
Scene MakeScreensScene(std::uint32_t seed) {
  // The screens draw no random numbers.
  (void)seed;
  auto screens = std::make_shared<ScreensScene>();
  Scene scene;
  scene.handlers.init = [screens] { screens->Init(); };
  scene.handlers.run = [screens] { screens->Run(); };
  scene.owner = screens;
  return scene;
}

}  // namespace shot
