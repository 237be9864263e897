/*
 * Runs the main menu inside the whole program, from the opening swirl to the screens, level and
 * links its items lead to. Input goes through the fake backend and takes effect as frames are
 * played; the tests then look at the game state, the selection, the sprites and the addresses
 * handed to the opener. Links have two paths: in a window they open at once, while in full screen
 * they are stored in a restart record that the next run carries out.
 */
#include "menus/main_menu.h"

#include <gtest/gtest.h>

#include "engine/keys.h"
#include "engine/paths.h"
#include "game/game.h"
#include "support/menu_program.h"

namespace {

using testsupport::MenuProgramTest;

class MainMenuTest : public MenuProgramTest {
 protected:
  // Items count from 1 as in Selected, while the sprite array starts at 0.
  float HighlightOpacity(int item) {
    return world().Sprite(form().MainMenuScreen().HighlightSprites[item - 1])->color.a;
  }
};

TEST_F(MainMenuTest, UpAndDownWrapAroundTheEightItems) {
  StartAtMenu();
  struct Case {
    int from;
    int key;
    int to;
  };
  const Case cases[] = {{1, keys::kUp, 8},
                        {8, keys::kDown, 1},
                        {8, keys::kUp, 7},
                        {1, keys::kDown, 2},
                        {5, keys::kDown, 6}};
  for (const Case& c : cases) {
    // Setting the selection directly lets each case start anywhere; the sounds are cleared
    // afterwards so that just the key under test is counted.
    form().MainMenuScreen().Selected = static_cast<std::uint8_t>(c.from);
    backend().ClearSoundsStarted();
    Press(c.key);
    EXPECT_EQ(form().MainMenuScreen().Selected, c.to) << c.from << " " << c.key;
    EXPECT_EQ(MenuSounds(), 1);
    EXPECT_EQ(form().GameState(), gsMainMenu);
  }
}

TEST_F(MainMenuTest, ClickingAnItemRunsItsCommandWhateverIsSelected) {
  struct Case {
    double x, y;
    std::uint8_t state;
  };
  const Case cases[] = {
      {5.9, 4.9, gsLevelStart}, {-3.9, -0.4, gsOptions},   {0, -2.9, gsRecords},
      {2.9, -3.1, gsHelp},      {0, -10.9, gsAskExitGame},
  };
  for (const Case& c : cases) {
    // A click that works leaves the menu, so each case needs a fresh program.
    form_ = std::make_unique<TMainForm>(kSeed, DesktopServices{});
    StartAtMenu();
    // A new menu has item 1 selected. Moving to 8 shows that the first case starts a level because
    // of where the click lands, not because of the selection.
    form().MainMenuScreen().Selected = 8;
    ClickAt(c.x, c.y);
    // A level start lasts one frame.
    const std::uint8_t state = c.state == gsLevelStart ? std::uint8_t{gsPlaying} : c.state;
    EXPECT_EQ(form().GameState(), state) << c.x << " " << c.y;
  }
}

TEST_F(MainMenuTest, AClickBetweenTheItemsDoesNothing) {
  StartAtMenu();
  // Points beside or between the items: a click there must neither run a command, move the
  // selection nor open a link.
  for (const auto& [x, y] : {std::pair{0.0, 5.5}, {5, 1.0}, {-6, 3.5}, {-12, -9.6}, {0, -11.5}}) {
    ClickAt(x, y);
    EXPECT_EQ(form().GameState(), gsMainMenu) << x << " " << y;
    EXPECT_EQ(form().MainMenuScreen().Selected, 1) << x << " " << y;
  }
  EXPECT_TRUE(opened_.empty());
}

TEST_F(MainMenuTest, TheLinksOpenTheirAddressesAndStepTheWindowAside) {
  StartAtMenu();
  UseScoreServerAt("games.test");
  ClickAt(-12, -10.5);  // subscribe, with "new game" selected
  ClickAt(-12, -8.3);   // mail
  ClickAt(0, -7);       // the site
  ASSERT_EQ(opened_.size(), 3u);
  EXPECT_EQ(opened_[0], "http://games.test/subscribe");
  // The text is percent-encoded for a mailto address, with spaces as %20, and the server's name is
  // placed in the body.
  EXPECT_EQ(opened_[1],
            "mailto:?subject=%20The%20Best%20Free%20Games%20%E2%80%93%20Try%20it%20now%21"
            "&body=Hello%2C%20take%20a%20look%20at%20the%20real%20free%20games%3A%20games.test");
  EXPECT_EQ(opened_[2], "http://games.test/");
  EXPECT_TRUE(backend().WindowMinimised());
  EXPECT_EQ(form().GameState(), gsMainMenu);
  EXPECT_EQ(form().End(), ProgramEnd::kNone);
}

TEST_F(MainMenuTest, InFullScreenALinkRestartsAndTheNextRunOpensIt) {
  StartAtMenu();
  // False means full screen. The click then opens nothing itself: it writes the record and ends
  // the program with a restart.
  form().Settings.SetDisplay(false);
  ClickAt(-12, -8.3);
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(form().End(), ProgramEnd::kRestart);
  EXPECT_EQ(engine::ReadWholeFile("data/boss.dat"),
            (std::vector<std::uint8_t>{0, gsMainMenu, 1, 0, 0, 0, 1, 0}));

  // Kept so that the last run below can start from the same record, whatever the run in between
  // does with the file.
  const auto record = engine::ReadWholeFile("data/boss.dat");

  // The next run opens it, and keeps it asked for.
  std::vector<std::string> openedNext;
  DesktopServices desktop;
  desktop.openDocument = [&](const std::string& target) {
    openedNext.push_back(target);
    return true;
  };
  TMainForm next(kSeed, desktop);
  EXPECT_EQ(next.FormCreate(), EngineStart::kOnActivation);
  ASSERT_EQ(openedNext.size(), 1u);
  EXPECT_TRUE(openedNext[0].starts_with("mailto:?subject="));
  // The request stays set in the record even after it has been carried out.
  EXPECT_EQ(next.Restart().RestartRecord.bytes[TRestartRecord::kOpenMail], 1);
  EXPECT_EQ(next.Notice(), "");

  // When the opener fails there, the restarted game says so.
  ASSERT_TRUE(engine::WriteFileAtomically("data/boss.dat", *record));
  desktop.openDocument = [](const std::string&) { return false; };
  TMainForm failing(kSeed, desktop);
  failing.FormCreate();
  EXPECT_EQ(failing.Notice(), "No mail program could be started.");
}

// On a desktop without an opener, or with one that fails, a link can only
// fail: the game stays in its window (or full screen), goes on and says
// where the page is.
TEST_F(MainMenuTest, ALinkThatCannotOpenNeitherStepsAsideNorRestartsAndSaysWhereThePageIs) {
  struct Case {
    bool openerPresent;
    bool openerWorks;
    bool windowed;
  };
  const Case cases[] = {
      {false, false, true},
      {false, false, false},
      {true, false, true},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.openerPresent ? "opener" : "no opener") +
                              (c.windowed ? ", window" : ", full screen");
    openerPresent_ = c.openerPresent;
    openerWorks_ = c.openerWorks;
    // The new form is built before the old one is destroyed, so the old form's desktop services
    // can still be read here.
    form_ = std::make_unique<TMainForm>(kSeed, form().Desktop());
    StartAtMenu();
    UseScoreServerAt("games.test");
    form().Settings.SetDisplay(c.windowed);
    ClickAt(-12, -10.5);  // subscribe
    EXPECT_EQ(form().Notice(), "Open http://games.test/subscribe in your browser") << label;
    ClickAt(-12, -8.3);  // mail
    EXPECT_EQ(form().Notice(), "No mail program could be started.") << label;
    ClickAt(0, -7);  // the site
    EXPECT_EQ(form().Notice(), "Open http://games.test/ in your browser") << label;
    EXPECT_FALSE(backend().WindowMinimised()) << label;
    EXPECT_EQ(form().End(), ProgramEnd::kNone) << label;
    EXPECT_EQ(form().GameState(), gsMainMenu) << label;
    EXPECT_FALSE(engine::ReadWholeFile("data/boss.dat").has_value()) << label;
    // An opener that fails is still called once per link, so three attempts are noted; without an
    // opener there are none.
    EXPECT_EQ(opened_.size(), c.openerPresent ? 3u : 0u) << label;
    opened_.clear();
  }
}

TEST_F(MainMenuTest, TheSelectedHighlightFadesInOverTwentyFramesAndOptionsFadesOut) {
  StartAtMenu();
  // The swirl left every highlight where the menu built it.
  EXPECT_FLOAT_EQ(HighlightOpacity(1), 0);
  EXPECT_FLOAT_EQ(HighlightOpacity(2), 1);
  // Each frame moves a highlight by 1/20: after one frame 0.05 and 0.95, after 19 still short of
  // the ends, after 20 there.
  Play(1);
  EXPECT_NEAR(HighlightOpacity(1), 0.05, 1e-6);
  EXPECT_NEAR(HighlightOpacity(2), 0.95, 1e-6);
  Play(18);
  EXPECT_LT(HighlightOpacity(1), 1);
  EXPECT_GT(HighlightOpacity(2), 0);
  Play(1);
  EXPECT_NEAR(HighlightOpacity(1), 1, 1e-6);
  EXPECT_NEAR(HighlightOpacity(2), 0, 1e-6);

  Press(keys::kDown);
  // Pressing the key already plays the first frame of the fade, so 19 more complete the twenty.
  Play(19);
  EXPECT_NEAR(HighlightOpacity(1), 0, 1e-6);
  EXPECT_NEAR(HighlightOpacity(2), 1, 1e-6);
  for (const int item : {3, 4, 5, 6, 7, 8}) EXPECT_NEAR(HighlightOpacity(item), 0, 1e-6);
}

TEST_F(MainMenuTest, TheHighlightsStandStillUnderAnotherScreen) {
  StartAtMenu();
  Play(5);
  Press(keys::kDown);
  Press(keys::kDown);
  Press(keys::kEnter);  // high scores
  ASSERT_EQ(form().GameState(), gsRecords);
  // Item 3 was selected just before the screen changed, so its fade has barely begun. If it kept
  // running, ten frames would add about 0.5.
  const float before = HighlightOpacity(3);
  Play(10);
  EXPECT_FLOAT_EQ(HighlightOpacity(3), before);
}

TEST_F(MainMenuTest, TheOpeningSwirlShowsTheMenuOnItsFrame231AndIgnoresInputUntilThen) {
  Start();
  backend().ClearSoundsStarted();
  // Keys and clicks arrive throughout the swirl, with Enter on every frame. The game state is
  // already the main menu's, so the hidden items are what shows that the swirl is still on.
  for (int frame = 1; frame <= 230; ++frame) {
    if (frame % 10 == 0) backend().TapKey(keys::kDown);
    if (frame % 15 == 0) {
      PointAt(0, 3.5 - frame % 30);
      backend().ClickMouse();
    }
    backend().TapKey(keys::kEnter);
    Play(1);
  }
  EXPECT_EQ(form().GameState(), gsMainMenu);
  EXPECT_EQ(form().MainMenuScreen().Selected, 1);
  EXPECT_FALSE(Shown(form().MainMenuScreen().ItemSprites[0]));
  EXPECT_EQ(MenuSounds(), 0);
  PointAt(0, 0);
  // Frame 231: the items and highlights appear together, and none of the earlier input is acted on
  // late.
  Play(1);
  EXPECT_TRUE(Shown(form().MainMenuScreen().ItemSprites[0]));
  EXPECT_TRUE(Shown(form().MainMenuScreen().HighlightSprites[7]));
  EXPECT_EQ(form().GameState(), gsMainMenu);
}

TEST_F(MainMenuTest, NewGameLeavesTheMenusForALevelWithTheLevelSong) {
  StartAtMenu();
  EXPECT_EQ(SongPlaying(), "1");
  Press(keys::kEnter);
  EXPECT_EQ(form().GameState(), gsPlaying);
  EXPECT_EQ(form().MenuMode(), 0);
  EXPECT_EQ(form().RunningGame().ResourcesLoaded(), 1);
  // The scenery and the pointer belong to the menus as much as the items do, so all must be hidden
  // once the level runs.
  for (const iHandle sprite : {form().Scenery().BackgroundSprite, form().Scenery().SunSprite,
                               form().Scenery().MenuCloudSprite, form().Scenery().CornerSprite,
                               form().CursorSprite(), form().MainMenuScreen().ItemSprites[0]}) {
    EXPECT_FALSE(Shown(sprite));
  }
  // Checks just that the menu's song has given way, not which song follows.
  EXPECT_NE(SongPlaying(), "1");
}

TEST_F(MainMenuTest, EscapeAsksWhetherToLeaveTheGame) {
  StartAtMenu();
  Press(keys::kEscape);
  EXPECT_EQ(form().GameState(), gsAskExitGame);
  // The question is asked on top of the menu, whose items stay visible.
  EXPECT_TRUE(Shown(form().MainMenuScreen().ItemSprites[0]));
}

}  // namespace
