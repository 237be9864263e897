/*
 * Runs the help screen on sprites that Build creates once; turning a page only hides and shows
 * them. Page and Selected are separate: the arrow keys and the pointer move the button selection,
 * and only pressing a button turns the page. Clicks and Enter both end in Press, while Step
 * reprints the button texts with the selected one coloured. Build has to run before Show, Hide or
 * TurnPage, which use its handles.
 */
#include "menus/help_menu.h"

#include <string>

#include "engine/keys.h"
#include "menus/form_panel.h"
#include "menus/main_menu.h"
#include "menus/menu_host.h"
#include "menus/menu_text.h"

namespace {

constexpr int kPrevious = 1;
constexpr int kNext = 2;
constexpr int kBack = 3;

struct Button {
  const char* text;
  float x;
  double left, right;  // the mouse rectangle runs from y -8 to -6
};
// Rows follow kPrevious, kNext, kBack, so button n is kButtons[n - 1]; a new order here needs new
// constants too.
constexpr Button kButtons[] = {
    {"PREVIOUS", -5, -5, -0.5},
    {"NEXT", 0.7f, 0.3, 2.8},
    {"BACK", 3.7f, 3.5, 6},
};
constexpr float kButtonsY = -7;
constexpr double kButtonsBottom = -8, kButtonsTop = -6;
constexpr float kButtonTextSize = 0.5f;

}  // namespace

THelpMenu::~THelpMenu() {
  iSpriteDestroy(FormSprite);
  for (const iHandle page : PageSprites) iSpriteDestroy(page);
}

void THelpMenu::Build() {
  FormSprite = CreatePanelSprite(host_.Camera(), kHelpPanel, {16, 12}).sprite;
  Selected = 1;
  Page = 1;
  const Vector2 pagePlace{0, -1};
  // k counts from 1 as the file names do, over1.png to over7.png, and is stored one lower: page 7
  // is PageSprites[6].
  for (int k = 1; k <= kPages; ++k) {
    const std::string picture = "data\\over" + std::to_string(k) + ".png";
    PageSprites[k - 1] = host_.CreateImageSprite(kSpriteModelFile, picture.c_str(), 10, 7);
    iSpriteLocationSet(PageSprites[k - 1], &pagePlace);
  }
}

void THelpMenu::Show() {
  iSpriteShow(FormSprite);
  Page = 1;
  // Shows page 1 without hiding the others, so it relies on Hide having cleared a later page
  // before.
  iSpriteShow(PageSprites[0]);
}

// Every page goes, not only the first: the window's close button can ask
// to leave the game while a later page is on view, and " NO" hides us.
void THelpMenu::Hide() {
  iSpriteHide(FormSprite);
  for (const iHandle page : PageSprites) iSpriteHide(page);
}

void THelpMenu::MoveSelection(bool previous) {
  if (previous) {
    // The selection is a ring: back from 1 gives 3, and on from 3 gives 1.
    Selected = Selected == kPrevious ? kBack : Selected - 1;
  } else {
    Selected = Selected == kBack ? kPrevious : Selected + 1;
  }
  host_.PlayMenuChangeSound();
}

void THelpMenu::TurnPage(bool previous) {
  if (previous) {
    // Pages form a ring as well: before page 1 comes 7, and after 7 comes 1.
    Page = Page == 1 ? kPages : Page - 1;
  } else {
    Page = Page == kPages ? 1 : Page + 1;
  }
  // Hiding all pages spares remembering which one was on view.
  for (const iHandle page : PageSprites) iSpriteHide(page);
  iSpriteShow(PageSprites[Page - 1]);
}

void THelpMenu::Back() {
  // Hide deals with sprites only, so the printed button texts are removed here.
  iPrintsHide();
  host_.GoTo(gsMainMenu);
}

void THelpMenu::Step() {
  iPrintsHide();
  for (int button = kPrevious; button <= kBack; ++button) {
    UseTextColour(button == Selected);
    const Button& b = kButtons[button - 1];
    PrintText(host_.MenuFont(), b.text, b.x, kButtonsY, kButtonTextSize);
  }
}

// The edges are exclusive and the buttons have gaps between them: (1, -7) is NEXT, but (3, -7)
// lies between 2.8 and 3.5 and gives 0.
int THelpMenu::ButtonAt(double x, double y) {
  if (y <= kButtonsBottom || y >= kButtonsTop) return 0;
  for (int button = kPrevious; button <= kBack; ++button) {
    const Button& b = kButtons[button - 1];
    if (b.left < x && x < b.right) return button;
  }
  return 0;
}

void THelpMenu::HoverTest(double x, double y) {
  const int button = ButtonAt(x, y);
  if (button == 0) return;
  const std::uint8_t before = Selected;
  Selected = static_cast<std::uint8_t>(button);
  // The sound marks a change only, so a pointer resting on one button stays quiet.
  if (Selected != before) host_.PlayMenuChangeSound();
}

void THelpMenu::ClickTest(double x, double y) {
  // A click beside the buttons passes 0, which Press ignores.
  Press(ButtonAt(x, y));
}

void THelpMenu::Press(int button) {
  switch (button) {
    case kPrevious:
      TurnPage(true);
      break;
    case kNext:
      TurnPage(false);
      break;
    case kBack:
      Back();
      break;
    default:
      break;
  }
}

void THelpMenu::Keys() {
  if (iKeyClick(keys::kRight)) MoveSelection(false);
  if (iKeyClick(keys::kLeft)) MoveSelection(true);
  // Selected is left alone by a page turn, so Enter can be clicked again and again to leaf through
  // the pages.
  if (iKeyClick(keys::kEnter)) Press(Selected);
  if (iKeyClick(keys::kEscape)) Back();
}
