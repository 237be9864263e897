/*
 * Shows the eight menu items and starts the chosen one. Each item is two sprites in the same
 * place, a picture and a highlight, and Step fades the highlights so that the one for Selected
 * lights up. The arrow keys and the pointer only move Selected; Enter and clicks go through
 * RunCommand, which passes the work to the host as a state change, a question or a link. Items are
 * numbered from 1 while the arrays start at 0, and Build must fill the sprite handles before
 * anything else uses them.
 */
#include "menus/main_menu.h"

#include "engine/keys.h"
#include "game/game.h"
#include "kit/texture_pack.h"
#include "menus/exit_menu.h"
#include "menus/help_menu.h"
#include "menus/menu_host.h"
#include "menus/opt_menu.h"
#include "menus/records_menu.h"

namespace {

constexpr const char* kMenuPack = "data\\MainMenu.dat";

struct Rect {
  double left, bottom, right, top;
  // The edges are exclusive, so a point on the line two items share, such as y 2 between items 1
  // and 2, belongs to neither.
  bool Holds(double x, double y) const { return left < x && x < right && bottom < y && y < top; }
};

// One centre and scale serve both the picture and its highlight, which keeps them aligned; the
// mouse rectangle is independent and must be moved by hand along with them.
struct MenuItem {
  Vector2 centre;
  Vector2 scale;
  Rect mouse;
  std::uint16_t pictureEntry;
  std::int32_t pictureId;
  std::uint16_t highlightEntry;
  std::int32_t highlightId;
};

// Items 1 to 8: new game, options, high scores, help, the publisher's site,
// exit, mail to a friend, the subscription page.
constexpr std::array<MenuItem, TMainMenu::kItems> kMenuItems{{
    {{-0.1f, 3.5f}, {10, 2}, {-6, 2, 6, 5}, 0, 1000010, 1, 1000016},
    {{-0.1f, 0.9f}, {10, 2}, {-4, -0.5, 4, 2}, 2, 1000011, 3, 1000011},
    {{-0.1f, -1.7f}, {10, 2}, {-6, -3, 6, -0.5}, 4, 1000012, 5, 1000018},
    {{-0.1f, -4.4f}, {10, 2}, {-3, -5.5, 3, -3}, 6, 1000013, 7, 1000019},
    {{-0.1f, -7.0f}, {10, 2}, {-6, -8.5, 6, -5.5}, 8, 1000014, 9, 1000020},
    {{-0.1f, -9.7f}, {10, 2}, {-3, -11, 3, -8.5}, 10, 1000015, 11, 1000021},
    {{-12, -8.3f}, {6.4f, 3.2f}, {-15.5, -9.4, -8.5, -7.5}, 12, 1001400, 13, 1001402},
    {{-12, -10.5f}, {6.4f, 3.2f}, {-15.5, -11, -8.5, -9.8}, 14, 1001401, 15, 1001403},
}};

// No two mouse rectangles overlap, so both orders find the same item. The order starts to matter
// once rectangles overlap, as the first match wins.
constexpr std::array<int, TMainMenu::kItems> kHoverOrder{1, 2, 3, 4, 5, 6, 7, 8};
constexpr std::array<int, TMainMenu::kItems> kClickOrder{4, 6, 5, 3, 2, 1, 7, 8};

// Only the big items' highlights are coloured at build; the two small
// ones get their first colour from the fade.
constexpr int kColouredAtBuild = 6;
// Options' highlight starts lit and fades out as the menu first appears.
constexpr int kInitiallyLit = 2;
// A full fade takes about 20 calls of Step.
constexpr double kFadeStep = 0.05;

iHandle CreateItemSprite(iHandle camera, const MenuItem& item, std::uint16_t entry,
                         std::int32_t id) {
  const iHandle sprite = iSpriteCreate(kSpriteModelFile, camera);
  iSpriteTextureSwap(sprite, LoadPackedTexture(kMenuPack, entry, id));
  iSpriteScaleSet(sprite, &item.scale);
  iSpriteLocationSet(sprite, &item.centre);
  return sprite;
}

}  // namespace

TMainMenu::~TMainMenu() {
  for (const iHandle sprite : ItemSprites) iSpriteDestroy(sprite);
  for (const iHandle sprite : HighlightSprites) iSpriteDestroy(sprite);
}

void TMainMenu::Build() {
  for (int k = 0; k < kItems; ++k) {
    const MenuItem& item = kMenuItems[k];
    ItemSprites[k] = CreateItemSprite(host_.Camera(), item, item.pictureEntry, item.pictureId);
  }
  // A loop of its own, so all pictures are created before the first highlight, the same order in
  // which Show shows them.
  for (int k = 0; k < kItems; ++k) {
    const MenuItem& item = kMenuItems[k];
    HighlightSprites[k] =
        CreateItemSprite(host_.Camera(), item, item.highlightEntry, item.highlightId);
    // k counts from 0 and kInitiallyLit from 1, so k = 1 gets the level 1.0. As Selected starts at
    // 1, Step then fades item 2 out while item 1 lights up.
    HighlightLevel[k] = k + 1 == kInitiallyLit ? 1.0 : 0.0;
    if (k < kColouredAtBuild) {
      iSpriteColorSet(HighlightSprites[k], 1, 1, 1, static_cast<float>(HighlightLevel[k]));
    }
  }
  Selected = 1;
}

void TMainMenu::Show() {
  for (const iHandle sprite : ItemSprites) iSpriteShow(sprite);
  for (const iHandle sprite : HighlightSprites) iSpriteShow(sprite);
}

void TMainMenu::Hide() {
  for (const iHandle sprite : ItemSprites) iSpriteHide(sprite);
  for (const iHandle sprite : HighlightSprites) iSpriteHide(sprite);
}

void TMainMenu::MoveSelection(bool previous) {
  if (previous) {
    // The selection is a ring: up from 1 gives 8, and down from 8 gives 1.
    Selected = Selected == 1 ? kItems : Selected - 1;
  } else {
    Selected = Selected == kItems ? 1 : Selected + 1;
  }
  host_.PlayMenuChangeSound();
}

// Each highlight keeps its own level, so moving quickly through the menu leaves several of them
// fading out together. The level is tested before the step is added, so rounding can carry it
// slightly past 0 or 1.
void TMainMenu::Step() {
  for (int k = 1; k <= kItems; ++k) {
    double& level = HighlightLevel[k - 1];
    if (k == Selected && level < 1) level += kFadeStep;
    if (k != Selected && level > 0) level -= kFadeStep;
    iSpriteColorSet(HighlightSprites[k - 1], 1, 1, 1, static_cast<float>(level));
  }
}

// Returns the number of the first item in the order given whose rectangle holds the point, or 0
// for none.
int TMainMenu::ItemAt(double x, double y, const std::array<int, kItems>& order) {
  for (const int item : order) {
    if (kMenuItems[item - 1].mouse.Holds(x, y)) return item;
  }
  return 0;
}

void TMainMenu::HoverTest(double x, double y) {
  const std::uint8_t before = Selected;
  const int item = ItemAt(x, y, kHoverOrder);
  // Off all items the last selection stays lit and Enter still starts it.
  if (item != 0) Selected = static_cast<std::uint8_t>(item);
  if (Selected != before) host_.PlayMenuChangeSound();
  Hide();
  Show();
}

// Runs the item under the pointer without looking at Selected or changing it.
void TMainMenu::ClickTest(double x, double y) {
  const int item = ItemAt(x, y, kClickOrder);
  if (item != 0) RunCommand(item);
}

void TMainMenu::Keys() {
  if (iKeyClick(keys::kUp)) {
    MoveSelection(true);
    HideAndShow();
  }
  if (iKeyClick(keys::kDown)) {
    MoveSelection(false);
    HideAndShow();
  }
  // Comes after the arrows, so an arrow and Enter in the same frame start the newly selected item.
  if (iKeyClick(keys::kEnter)) Activate();
  if (iKeyClick(keys::kEscape)) AskExit();
}

void TMainMenu::Activate() {
  RunCommand(Selected);
}

// The numbers are places in kMenuItems, counted from 1. Reordering that table without changing
// these cases would make a picture start another item's command.
void TMainMenu::RunCommand(int item) {
  switch (item) {
    case 1:
      StartNewGame();
      break;
    case 2:
      OpenOptions();
      break;
    case 3:
      OpenRecords();
      break;
    case 4:
      OpenHelp();
      break;
    case 5:
      OpenPublisherSite();
      break;
    case 6:
      AskExit();
      break;
    case 7:
      MailFriend();
      break;
    case 8:
      OpenSubscribePage();
      break;
    default:
      break;
  }
}

void TMainMenu::HideAndShow() {
  Hide();
  Show();
}

// The level start loads the level's pictures that the menus did not get
// ready ahead.
void TMainMenu::StartNewGame() {
  host_.GameBegins();
  iPrintsHide();
  host_.GoTo(gsLevelStart);
  host_.HideMenuScenery();
  host_.StopMusic("1");
}

void TMainMenu::OpenOptions() {
  // Copied before the options state is entered, so whatever an earlier visit left in the pending
  // settings is overwritten by the current ones.
  host_.PendingSettings = host_.Settings;
  host_.GoTo(gsOptions);
}

void TMainMenu::OpenRecords() {
  host_.GoTo(gsRecords);
}

void TMainMenu::OpenHelp() {
  host_.GoTo(gsHelp);
}

void TMainMenu::AskExit() {
  // The state decides which question TExitMenu prints and the answers decide what it does, so the
  // two go to the host together.
  host_.Ask(gsAskExitGame, LeaveGameAnswers());
}

// Both answers capture this menu by pointer, so it must outlive any question that holds them. The
// second one removes the question's text and goes to the main menu, wherever the question was
// asked.
TExitMenu::Answers TMainMenu::LeaveGameAnswers() {
  return {[this] { host_.Interrupt(kInterruptLeave); },
          [this] {
            iPrintsHide();
            host_.GoTo(gsMainMenu);
          }};
}

void TMainMenu::OpenPublisherSite() {
  host_.OpenLink(LinkKind::kPublisherSite);
}
void TMainMenu::MailFriend() {
  host_.OpenLink(LinkKind::kMailFriend);
}
void TMainMenu::OpenSubscribePage() {
  host_.OpenLink(LinkKind::kSubscribe);
}
