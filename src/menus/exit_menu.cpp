#include "menus/exit_menu.h"

#include "app/main_form.h"
#include "engine/keys.h"
#include "game/game.h"
#include "menus/form_panel.h"
#include "menus/help_menu.h"
#include "menus/main_menu.h"
#include "menus/menu_text.h"
#include "menus/opt_menu.h"
#include "menus/records_menu.h"

namespace {

constexpr Vector2 kPanelScale{10, 8};

constexpr float kTextSize = 0.5f;
constexpr float kSmallTextSize = 0.4f;

struct Line {
  const char* text;
  float x, y;
};

}  // namespace

TExitMenu::~TExitMenu() {
  iSpriteDestroy(FormSprite);
}

void TExitMenu::Build() {
  FormSprite = CreatePanelSprite(form_.Camera, kQuestionPanel, kPanelScale).sprite;
  Selected = kYes;
}

void TExitMenu::RecreatePanel() {
  iSpriteDestroy(FormSprite);
  const PanelSprite panel = CreatePanelSprite(form_.Camera, kQuestionPanel, kPanelScale);
  FormSprite = panel.sprite;
  iTextureDestroy(panel.texture);
}

void TExitMenu::Toggle() {
  Selected = Selected == kYes ? kNo : kYes;
  form_.PlayMenuChangeSound();
}

void TExitMenu::PrintQuestion() {
  const auto print = [this](std::initializer_list<Line> lines, float size) {
    for (const Line& line : lines) PrintText(form_.MenuFont, line.text, line.x, line.y, size);
  };
  switch (form_.GameState) {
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

void TExitMenu::DrawStep() {
  iPrintsHide();
  iPrintColorSet(1, 0.2f, 0.2f, 1);
  PrintQuestion();
  if (form_.GameState == gsSending) return;
  UseTextColour(Selected == kYes);
  PrintText(form_.MenuFont, " YES", -3, -2.5f, kTextSize);
  UseTextColour(Selected == kNo);
  PrintText(form_.MenuFont, " NO", 1.5f, -2.5f, kTextSize);
}

int TExitMenu::AnswerAt(double x, double y) {
  if (y <= -3 || y >= -2) return 0;
  if (-3 < x && x < 0) return kYes;
  if (1 < x && x < 4) return kNo;
  return 0;
}

void TExitMenu::HoverTest(double x, double y) {
  const int answer = AnswerAt(x, y);
  if (answer != 0) Selected = static_cast<std::uint8_t>(answer);
}

void TExitMenu::ClickTest(double x, double y) {
  const int answer = AnswerAt(x, y);
  if (answer == kYes) Yes();
  if (answer == kNo) No();
}

void TExitMenu::Keys() {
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
  switch (form_.GameState) {
    case gsAskExitGame:
      form_.Interrupt(3);
      break;
    case gsAskClearRecords:
      if (!ClearRecords()) break;
      iPrintsHide();
      Hide();
      form_.GameState = gsRecords;
      form_.RecordsMenu->Show();
      break;
    case gsAskExitToMenu:
      iSpriteHide(form_.GameOverSprite);
      form_.OfferRecordEntry();
      Hide();
      form_.PlayMusic("1");
      break;
    case gsAskSendResult:
    case gsSendFailed:
      StartSending();
      break;
    default:
      break;
  }
}

void TExitMenu::No() {
  switch (form_.GameState) {
    case gsAskExitGame:
      iPrintsHide();
      Hide();
      form_.MainMenu->Show();
      form_.GameState = gsMainMenu;
      form_.RecordsMenu->Hide();
      form_.OptMenu->Hide();
      form_.HelpMenu->Hide();
      break;
    case gsAskClearRecords:
      iPrintsHide();
      form_.GameState = gsRecords;
      Hide();
      form_.RecordsMenu->Show();
      break;
    case gsAskExitToMenu:
      iPrintsHide();
      Hide();
      form_.GameState = gsPlaying;
      form_.LevelPriorityPlay();
      iSpriteHide(form_.CursorSprite);
      iSpriteHide(form_.Game->PauseSprite);
      break;
    case gsAskSendResult:
    case gsSendFailed:
      BackToRecords();
      break;
    default:
      break;
  }
}

// The new table replaces the file whole; one that cannot be written leaves
// the old table, on disk and on screen, and the question up.
bool TExitMenu::ClearRecords() {
  TRecordTable cleared = form_.RecordTable;
  cleared.PutDefaults();
  if (!SaveRecords(cleared)) {
    form_.ShowNotice(kRecordsNotSaved);
    return false;
  }
  form_.RecordTable = cleared;
  return true;
}

void TExitMenu::BackToRecords() {
  iPrintsHide();
  Hide();
  form_.MainMenu->Show();
  form_.HideLevelSprites();
  iPrintsHide();
  form_.Game->NewGame();
  form_.GameState = gsMainMenu;
  form_.MainMenu->Show();
  form_.MenuMode = 1;
  form_.PlayMusic("1");
  form_.GameState = gsRecords;
  form_.RecordsMenu->Show();
}

// The record goes to the world table on a worker of its own; the question
// shows "Please wait..." until it is done.
void TExitMenu::StartSending() {
  form_.StartScoreSubmission();
}
