/*
 * Prints the yes/no questions over one shared panel and carries out the answer. Step picks the
 * question from the host's game state each time, while mouse and keys either move Selected or end
 * in Yes or No, which run the callbacks last stored by SetAnswers. Nothing here ties those
 * callbacks to the state, so whoever changes the question must set its answers too.
 */
#include "menus/exit_menu.h"

#include "engine/keys.h"
#include "menus/form_panel.h"
#include "menus/menu_host.h"
#include "menus/menu_text.h"

namespace {

constexpr Vector2 kPanelScale{10, 8};

constexpr float kTextSize = 0.5f;
constexpr float kSmallTextSize = 0.4f;

// One printed row. y grows upwards, so a three-row question runs from y 2 down to 0.
struct Line {
  const char* text;
  float x, y;
};

}  // namespace

TExitMenu::~TExitMenu() {
  iSpriteDestroy(FormSprite);
}

void TExitMenu::Build() {
  FormSprite = CreatePanelSprite(host_.Camera(), kQuestionPanel, kPanelScale).sprite;
  Selected = kYes;
}

// Replaces the sprite only: Selected and the stored answers stay, and any copy of the old
// FormSprite handle is dead afterwards.
void TExitMenu::RecreatePanel() {
  iSpriteDestroy(FormSprite);
  const PanelSprite panel = CreatePanelSprite(host_.Camera(), kQuestionPanel, kPanelScale);
  FormSprite = panel.sprite;
  iTextureDestroy(panel.texture);
}

void TExitMenu::Toggle() {
  Selected = Selected == kYes ? kNo : kYes;
  host_.PlayMenuChangeSound();
}

void TExitMenu::PrintQuestion() {
  const auto print = [this](std::initializer_list<Line> lines, float size) {
    for (const Line& line : lines) PrintText(host_.MenuFont(), line.text, line.x, line.y, size);
  };
  switch (host_.GameState()) {
    case gsAskExitGame:
      print({{"Exit The Game?", -3.5f, 1}}, kTextSize);
      break;
    case gsAskExitToMenu:
      print({{"Exit To Menu?", -3.5f, 1}}, kTextSize);
      break;
    case gsAskSendResult:
      print(
          {{"Send The Result", -3.5f, 2}, {"To World's", -3.5f, 1}, {"Highscores page?", -3.5f, 0}},
          kSmallTextSize);
      break;
    case gsAskClearRecords:
      print(
          {{"Do You Want To", -3.5f, 2}, {"Clear The High", -3.5f, 1}, {"Scores Table?", -3.5f, 0}},
          kTextSize);
      break;
    case gsSending:
      // The print colour is engine state that outlasts this text, so it goes back to white
      // afterwards.
      iPrintColorSet(1, 0, 0, 1);
      print({{"Please wait...", -3.5f, 0}}, kTextSize);
      iPrintColorSet(1, 1, 1, 1);
      break;
    case gsSendFailed:
      iPrintColorSet(1, 0, 0, 1);
      print({{"Can't connect", -2.9f, 1}, {"to server! Repeat?", -4.2f, 0}}, kSmallTextSize);
      iPrintColorSet(1, 1, 1, 1);
      break;
    default:
      break;
  }
}

void TExitMenu::Step() {
  // The whole text is printed anew on each call, so the previous prints have to go first.
  iPrintsHide();
  iPrintColorSet(1, 0.2f, 0.2f, 1);
  PrintQuestion();
  if (host_.GameState() == gsSending) return;
  UseTextColour(Selected == kYes);
  PrintText(host_.MenuFont(), " YES", -3, -2.5f, kTextSize);
  UseTextColour(Selected == kNo);
  PrintText(host_.MenuFont(), " NO", 1.5f, -2.5f, kTextSize);
}

// The bounds are exclusive and there is a gap between the answers: (-1.5, -2.5) gives kYes, while
// (0.5, -2.5) gives 0.
int TExitMenu::AnswerAt(double x, double y) {
  if (y <= -3 || y >= -2) return 0;
  if (-3 < x && x < 0) return kYes;
  if (1 < x && x < 4) return kNo;
  return 0;
}

void TExitMenu::HoverTest(double x, double y) {
  const int answer = AnswerAt(x, y);
  // Off both answers the last selection stays, so Enter still has something to confirm.
  if (answer != 0) Selected = static_cast<std::uint8_t>(answer);
}

// Acts on the answer under the pointer, whatever Selected holds.
void TExitMenu::ClickTest(double x, double y) {
  const int answer = AnswerAt(x, y);
  if (answer == kYes) Yes();
  if (answer == kNo) No();
}

void TExitMenu::Keys() {
  // One flip however many arrows are clicked together. It comes before Enter, so an arrow and
  // Enter in the same frame confirm the new selection.
  if (iKeyClick(keys::kUp) || iKeyClick(keys::kDown) || iKeyClick(keys::kLeft) ||
      iKeyClick(keys::kRight)) {
    Toggle();
  }
  if (iKeyClick(keys::kEnter)) {
    if (Selected == kNo) {
      No();
    } else {
      Yes();
    }
  }
  if (iKeyClick(keys::kEscape)) No();
}

void TExitMenu::Yes() {
  // Calling an empty std::function throws, so an answer that was not set does nothing.
  if (answers_.yes) answers_.yes();
}

void TExitMenu::No() {
  if (answers_.no) answers_.no();
}
