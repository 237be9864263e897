/*
 * Exercises the options screen by keys, by pointer and by direct calls. Opening it copies the kept
 * settings into a pending copy, which the rows, the country field and the capture of the boss key
 * change. APPLY makes the pending copy the kept settings, writes them to the file and restarts the
 * program if the display mode differs; CANCEL and Escape drop the changes. Many tests therefore
 * look at both copies and at the file. Rows 1 to 3 are the switches, 4 the country, 5 the boss
 * key, 6 APPLY and 7 CANCEL.
 */
#include <gtest/gtest.h>

#include "engine/keys.h"
#include "engine/paths.h"
#include "menus/main_menu.h"
#include "menus/opt_menu.h"
#include "support/menu_program.h"

namespace {

using testsupport::MenuProgramTest;

constexpr int kF5 = 63;
constexpr int kDigitOne = 2;
// Frames after which the menu's tick has surely finished sounding.
constexpr int kSoundOver = 60;

class OptionsTest : public MenuProgramTest {
 protected:
  TOptMenu& options() { return form().OptionsScreen(); }
  // The copy being edited. Compare it with form().Settings, which must not change before APPLY.
  const TSettings& pending() { return form().PendingSettings; }

  // The sounds are cleared last, so that a test counts only the ticks it causes itself.
  void OpenOptions() {
    StartAtMenu();
    form().MainMenuScreen().OpenOptions();
    Play(1);
    backend().ClearSoundsStarted();
  }
  // Walks to `row` with the keys, from wherever the selection is.
  void SelectRow(int row) {
    while (options().Selected != row) Press(keys::kDown);
  }
  std::vector<std::uint8_t> SettingsFile() {
    // A missing file reads as empty, which can be compared but not indexed.
    return engine::ReadWholeFile("data/settings.dat").value_or(std::vector<std::uint8_t>{});
  }
  // Looks for the whole text, not a part of it, and returns null if nothing prints it.
  const engine::PrintState* PrintOf(const std::string& text) {
    for (const engine::PrintState& print : world().prints()) {
      if (print.text == text) return &print;
    }
    return nullptr;
  }
  // A text that is not printed also gives false, so a check that a text is not selected needs a
  // separate check that it is there.
  bool InSelectedColour(const std::string& text) {
    const engine::PrintState* print = PrintOf(text);
    return print != nullptr && print->color.r < 0.7f && print->color.b > 0.5f;
  }
};

TEST_F(OptionsTest, DownAndEnterOnTheMainMenuOpenTheScreenWithItsRows) {
  StartAtMenu();
  Press(keys::kDown);
  Press(keys::kEnter);
  ASSERT_EQ(form().GameState(), gsOptions);
  Play(1);
  EXPECT_TRUE(Shown(options().FormSprite));
  for (const char* text : {"Display: ", "Win", "Full", "Sound: ", "Music: ", "On", "Off",
                           "Country: ", "Bosskey: ", "F12", "APPLY", "CANCEL"}) {
    EXPECT_TRUE(Printed(text)) << text;
  }
  // Only the row under the selection is underlined, and the chosen values
  // stand in the selected colour.
  EXPECT_EQ(PrintOf("____________________")->place.y, 4.5f);
  // The display setting starts as 1, which means the window, so that value has the colour.
  EXPECT_TRUE(InSelectedColour("Win"));
  EXPECT_FALSE(InSelectedColour("Full"));
  EXPECT_FALSE(InSelectedColour("APPLY"));
}

TEST_F(OptionsTest, UpAndDownWrapAroundTheSevenRows) {
  OpenOptions();
  struct Case {
    int from;
    int key;
    int to;
  };
  // Besides the wrap at both ends, the last case walks off the country row: merely selecting that
  // row must not start the typing, or the state would differ.
  const Case cases[] = {{1, keys::kUp, 7},
                        {7, keys::kDown, 1},
                        {7, keys::kUp, 6},
                        {1, keys::kDown, 2},
                        {4, keys::kDown, 5}};
  for (const Case& c : cases) {
    options().Selected = static_cast<std::uint8_t>(c.from);
    // A move made while the tick still sounds starts no second one, so each case waits for the
    // previous tick to end.
    Play(kSoundOver);
    backend().ClearSoundsStarted();
    Press(c.key);
    EXPECT_EQ(options().Selected, c.to) << c.from << " " << c.key;
    EXPECT_EQ(MenuSounds(), 1);
    EXPECT_EQ(form().GameState(), gsOptions);
  }
  // A quick second move lets the tick that sounds finish.
  Press(keys::kDown);
  EXPECT_EQ(MenuSounds(), 1);
  // The tick follows the kept settings, not the pending copy. The wait after this lets the earlier
  // tick end, so a count of 0 can only come from the switch.
  form().Settings.SetSound(false);
  Play(kSoundOver);
  backend().ClearSoundsStarted();
  Press(keys::kDown);
  EXPECT_EQ(MenuSounds(), 0);
}

TEST_F(OptionsTest, LeftRightAndEnterToggleTheFirstThreeRowsOnly) {
  OpenOptions();
  Press(keys::kLeft);
  EXPECT_FALSE(pending().Display());
  // Left and Right both flip the value and do not stand for one side each: Right turns the window
  // back on here, but turns the music off further down.
  Press(keys::kRight);
  EXPECT_TRUE(pending().Display());
  Press(keys::kDown);
  Press(keys::kEnter);
  EXPECT_FALSE(pending().Sound());
  Press(keys::kDown);
  Press(keys::kRight);
  EXPECT_FALSE(pending().Music());
  Press(keys::kDown);
  Press(keys::kLeft);  // the country row has nothing to toggle
  EXPECT_EQ(form().GameState(), gsOptions);
  // The display byte still has its value from before, so Left on the country row did not reach
  // another setting.
  EXPECT_EQ(pending().bytes[0], 1);
  // Nothing is kept before "APPLY".
  EXPECT_TRUE(form().Settings.Sound());
  EXPECT_TRUE(form().Settings.Music());
}

TEST_F(OptionsTest, EscapeAndCancelDropTheChangesAndReturnToTheMainMenu) {
  for (const bool byEscape : {true, false}) {
    form_ = std::make_unique<TMainForm>(kSeed, DesktopServices{});
    OpenOptions();
    const std::vector<std::uint8_t> fileBefore = SettingsFile();
    // A copy and not a reference, or the comparison after leaving would compare the settings with
    // themselves.
    const TSettings before = form().Settings;
    Press(keys::kLeft);  // full screen
    if (byEscape) {
      Press(keys::kEscape);
    } else {
      SelectRow(7);
      Press(keys::kEnter);
    }
    EXPECT_EQ(form().GameState(), gsMainMenu) << byEscape;
    EXPECT_FALSE(Shown(options().FormSprite));
    EXPECT_EQ(form().Settings.bytes, before.bytes);
    EXPECT_EQ(SettingsFile(), fileBefore);
    // The display was changed only in the pending copy, so leaving must not restart the program.
    EXPECT_EQ(form().End(), ProgramEnd::kNone);
    EXPECT_FALSE(Printed("CANCEL"));
    // The next visit starts again from the kept settings.
    form().MainMenuScreen().OpenOptions();
    // The dropped change had made this false; true shows that opening copies the kept settings
    // afresh.
    EXPECT_TRUE(pending().Display());
  }
}

TEST_F(OptionsTest, ApplyRestartsOnlyWhenTheDisplayModeReallyChanged) {
  struct Case {
    int toggles;
    bool restarts;
  };
  for (const Case c : {Case{2, false}, Case{1, true}}) {
    form_ = std::make_unique<TMainForm>(kSeed, DesktopServices{});
    OpenOptions();
    // Two presses bring the display back to its first value, so APPLY must compare values and not
    // just note that a key was used. One press leaves a real change.
    for (int i = 0; i < c.toggles; ++i) Press(keys::kRight);
    SelectRow(6);
    Press(keys::kEnter);

    EXPECT_EQ(form().GameState(), gsMainMenu) << c.toggles;
    EXPECT_EQ(form().Settings.Display(), !c.restarts) << c.toggles;
    // The first byte of the file is the display mode: 1 for the window, 0 for the full screen.
    EXPECT_EQ(SettingsFile()[0], c.restarts ? 0 : 1) << c.toggles;
    if (c.restarts) {
      EXPECT_EQ(form().End(), ProgramEnd::kRestart);
      // The restarted program opens at the main menu at once.
      const auto record = engine::ReadWholeFile("data/boss.dat");
      ASSERT_TRUE(record.has_value());
      EXPECT_EQ((*record)[0], 1);
      EXPECT_EQ((*record)[1], gsMainMenu);
      EXPECT_EQ((*record)[2], 1);
      // A second form built on the same data folder plays the part of the restarted program and
      // must find the new display mode there.
      TMainForm next(kSeed, DesktopServices{});
      EXPECT_EQ(next.FormCreate(), EngineStart::kFullScreen);
      EXPECT_EQ(next.GameState(), gsMainMenu);
    } else {
      EXPECT_EQ(form().End(), ProgramEnd::kNone);
      // Without a restart no record may be left behind, as the next start would find it.
      EXPECT_FALSE(engine::ReadWholeFile("data/boss.dat").has_value());
    }
  }
}

TEST_F(OptionsTest, ApplyingMusicOffStopsItAndOnAgainStartsMenuSongOne) {
  OpenOptions();
  ASSERT_EQ(SongPlaying(), "1");
  SelectRow(3);
  Press(keys::kRight);
  SelectRow(6);
  Press(keys::kEnter);
  // An empty name means that no song is playing.
  EXPECT_EQ(SongPlaying(), "");
  EXPECT_FALSE(form().Settings.Music());
  EXPECT_EQ(SettingsFile()[2], 0);

  form().MainMenuScreen().OpenOptions();
  Play(1);
  SelectRow(3);
  // The pending copy now starts with the music off, so the same kind of flip turns it on.
  Press(keys::kLeft);
  SelectRow(6);
  Press(keys::kEnter);
  EXPECT_EQ(SongPlaying(), "1");
  EXPECT_TRUE(form().Settings.Music());
}

TEST_F(OptionsTest, ApplyKeepsTheWholeRecordInTheFile) {
  OpenOptions();
  form().PendingSettings.SetCountry("Chile");
  form().PendingSettings.SetSound(false);
  // Called directly, so the changes made above reach it without passing through the rows. The
  // display is untouched and causes no restart.
  options().Apply();
  EXPECT_EQ(form().Settings.bytes, form().PendingSettings.bytes);
  EXPECT_EQ(SettingsFile(),
            std::vector<std::uint8_t>(form().Settings.bytes.begin(), form().Settings.bytes.end()));
}

TEST_F(OptionsTest, CapturingWithCtrlAndAltHeldShowsTheKeyAndBothModifiers) {
  OpenOptions();
  SelectRow(5);
  Press(keys::kEnter);
  ASSERT_EQ(form().GameState(), gsOptionsBossKey);
  Play(1);
  EXPECT_TRUE(Printed("..."));
  // While the capture waits, the dots take the place of the old key's name.
  EXPECT_FALSE(Printed("F12"));

  backend().SetKey(keys::kLeftCtrl, true);
  backend().SetKey(keys::kRightAlt, true);
  // The modifiers are held alone for two frames first. They must not be taken as the boss key, or
  // the code checked below would be one of theirs.
  Play(2);
  Press(kF5);
  backend().SetKey(keys::kLeftCtrl, false);
  backend().SetKey(keys::kRightAlt, false);
  EXPECT_EQ(form().GameState(), gsOptions);
  EXPECT_EQ(pending().BossKeyCode(), kF5);
  EXPECT_FALSE(pending().BossShift());
  EXPECT_TRUE(pending().BossAlt());
  EXPECT_TRUE(pending().BossCtrl());
  Play(1);
  // The modifiers are written in a fixed order after the key, SHIFT, ALT and then CTRL, whichever
  // was pressed first.
  EXPECT_TRUE(Printed("F5+ALT+CTRL"));
  // The kept key is still the default, code 88, which the screen shows as F12.
  EXPECT_EQ(form().Settings.BossKeyCode(), 88);
}

TEST_F(OptionsTest, TheCaptureIgnoresEscapeAndEnterLeavesItUnchanged) {
  OpenOptions();
  SelectRow(5);
  Press(keys::kEnter);
  Press(keys::kEscape);
  EXPECT_EQ(form().GameState(), gsOptionsBossKey);
  EXPECT_TRUE(Shown(options().FormSprite));
  // Enter ends the capture without becoming the boss key itself.
  Press(keys::kEnter);
  EXPECT_EQ(form().GameState(), gsOptions);
  EXPECT_EQ(pending().bytes, form().Settings.bytes);

  // Keys that cannot be the boss key are passed over; Up leaves one row up.
  Press(keys::kEnter);
  // The state is checked after the whole list, so one key that was accepted would already have
  // ended the capture.
  for (const int notAKey : {39, keys::kSpace, keys::kLeftShift, 43, 89}) Press(notAKey);
  EXPECT_EQ(form().GameState(), gsOptionsBossKey);
  Press(keys::kUp);
  EXPECT_EQ(form().GameState(), gsOptions);
  EXPECT_EQ(options().Selected, 4);
  EXPECT_EQ(pending().BossKeyCode(), 88);
}

TEST_F(OptionsTest, AKeyWithoutANameShowsItsNumber) {
  OpenOptions();
  // A click on the boss key's value starts the capture at once, without walking to the row.
  options().ClickTest(3, -3.2);
  Press(69);
  EXPECT_EQ(pending().BossKeyCode(), 69);
  Play(1);
  EXPECT_TRUE(Printed("KEY 69"));

  TSettings settings;
  // 300 does not fit into one byte, so the text also shows that the code is stored in more than
  // one.
  settings.SetBossKeyCode(300);
  settings.SetBossModifiers(true, true, true);
  EXPECT_EQ(BossKeyText(settings), "KEY 300+SHIFT+ALT+CTRL");
  settings.SetBossKeyCode(26);
  settings.SetBossModifiers(true, false, false);
  EXPECT_EQ(BossKeyText(settings), "[+SHIFT");
}

TEST_F(OptionsTest, TheCountryTakesTenLettersAndNoDigits) {
  OpenOptions();
  // The field is emptied first, so that the ten letters counted below are all typed ones.
  form().PendingSettings.SetCountry("");
  SelectRow(4);
  Press(keys::kEnter);
  ASSERT_EQ(form().GameState(), gsOptionsCountry);
  PressWith(keys::kLeftShift, 30);  // A
  Press(kDigitOne);
  Press(keys::kSpace);
  // With the A there is room for only nine of the twelve letters.
  for (int i = 0; i < 12; ++i) Press(44);  // z
  EXPECT_EQ(pending().Country(), "Azzzzzzzzz");
  Press(keys::kBackspace);
  EXPECT_EQ(pending().Country(), "Azzzzzzzz");
  Press(keys::kEnter);
  EXPECT_EQ(form().GameState(), gsOptions);
  // Enter only ends the typing; the name is in the pending copy until APPLY.
  EXPECT_EQ(form().Settings.Country(), "");
}

TEST_F(OptionsTest, UpOrDownLeavesTheCountryOneRowUpAndEscapeCancels) {
  for (const int key : {keys::kUp, keys::kDown}) {
    form_ = std::make_unique<TMainForm>(kSeed, DesktopServices{});
    OpenOptions();
    SelectRow(4);
    Press(keys::kEnter);
    Press(key);
    EXPECT_EQ(form().GameState(), gsOptions) << key;
    // Down also goes to row 3 and not on to row 5, since either key leaves the field upwards.
    EXPECT_EQ(options().Selected, 3) << key;
  }
  // Goes on with the form of the last round, which is back in the plain options state on row 3.
  SelectRow(4);
  Press(keys::kEnter);
  Press(keys::kEscape);
  EXPECT_EQ(form().GameState(), gsMainMenu);
}

TEST_F(OptionsTest, TheCountryShowsABlinkingCaretWhileTyping) {
  OpenOptions();
  form().PendingSettings.SetCountry("Peru");
  Play(1);
  EXPECT_TRUE(Printed("Country: Peru"));
  EXPECT_FALSE(InSelectedColour("Country: Peru"));
  options().ClickTest(2, -1.4);
  backend().SetSystemTimer(50.0);
  Play(1);
  // Taken after a frame at the new timer value, as that jump may turn the caret. The later 50.6 is
  // more than half a second on and must turn it once.
  const bool first = options().CaretVisible;
  EXPECT_EQ(Printed("Country: PeruI"), first);
  // The caret belongs to the same print as the name here, so the text to look for depends on
  // whether it shows.
  EXPECT_TRUE(InSelectedColour(first ? "Country: PeruI" : "Country: Peru"));
  backend().SetSystemTimer(50.6);
  Play(1);
  EXPECT_NE(options().CaretVisible, first);
  EXPECT_EQ(Printed("Country: PeruI"), !first);
}

// Each click is made while the country is being typed: a click on a value
// ends the typing, a click beside everything leaves it going.
TEST_F(OptionsTest, ClicksChangeTheirSettingOrOpenTheirField) {
  struct Case {
    double x, y;
    std::uint8_t state;
    int byte;  // the settings byte the click sets, -1 for none
    std::uint8_t value;
  };
  // The first six rows click the two values of each switch. The last four hit places beside the
  // values, where the typing must go on.
  const Case cases[] = {
      {0, 4.5, gsOptions, 0, 1},           {5, 4.5, gsOptions, 0, 0},
      {0.5, 2.5, gsOptions, 1, 1},         {5, 2.5, gsOptions, 1, 0},
      {-0.4, 0.5, gsOptions, 2, 1},        {5.9, 0.5, gsOptions, 2, 0},
      {6, -1.4, gsOptionsCountry, -1, 0},  {-0.4, -3.2, gsOptionsBossKey, -1, 0},
      {-2, -5.5, gsMainMenu, -1, 0},  // APPLY
      {-1, -7, gsMainMenu, -1, 0},    // CANCEL
      {2, 4.5, gsOptionsCountry, -1, 0},   {-3, 2.5, gsOptionsCountry, -1, 0},
      {-5, -5.5, gsOptionsCountry, -1, 0}, {7, -3.2, gsOptionsCountry, -1, 0},
  };
  for (const Case& c : cases) {
    form_ = std::make_unique<TMainForm>(kSeed, DesktopServices{});
    OpenOptions();
    // Start from the other value, so that each click shows.
    if (c.byte >= 0) {
      form().PendingSettings.bytes[static_cast<std::size_t>(c.byte)] = c.value == 0 ? 1 : 0;
    }
    const TSettings before = pending();
    form().StateFlow().Put(gsOptionsCountry);
    ClickAt(c.x, c.y);
    EXPECT_EQ(form().GameState(), c.state) << c.x << " " << c.y;
    // The first three bytes are display, sound and music. Checking them together catches a click
    // that also changes a neighbour.
    for (int b = 0; b < 3; ++b) {
      const std::size_t i = static_cast<std::size_t>(b);
      EXPECT_EQ(pending().bytes[i], b == c.byte ? c.value : before.bytes[i]) << c.x << " " << c.y;
    }
  }
}

TEST_F(OptionsTest, ThePointerSelectsTheRowItIsOver) {
  OpenOptions();
  struct Case {
    double x, y;
    int row;
  };
  // The order matters, because a point beside the rows keeps the selection from before. The last
  // three points touch nothing and leave row 7 selected; (-1, -5.5) already lies to the right of
  // APPLY, which (-2, -5.5) still hits.
  const Case cases[] = {{-5.9, 4.5, 1}, {4.9, 2.1, 2}, {0, 0.9, 3},  {-3, -1, 4},   {0, -3.6, 5},
                        {-2, -5.5, 6},  {-1, -7.2, 7}, {-3, 1.5, 7}, {-1, -5.5, 7}, {5.5, 4.5, 7}};
  for (const Case& c : cases) {
    backend().ClearSoundsStarted();
    // The tick is expected only if the row really changes, so the old row has to be read before
    // the pointer moves.
    const std::uint8_t before = options().Selected;
    PointAt(c.x, c.y);
    Play(1);
    EXPECT_EQ(options().Selected, c.row) << c.x << " " << c.y;
    EXPECT_EQ(MenuSounds(), before != c.row ? 1 : 0) << c.x << " " << c.y;
  }
}

}  // namespace

namespace {

// Adds a parameter, the state the screen is in, to the helpers of OptionsTest. The test below runs
// once for each value given at its instantiation.
class OptionsDisplaySwitchTest : public OptionsTest,
                                 public ::testing::WithParamInterface<std::uint8_t> {};

// Alt+Enter switches the display from any of the screen's states through a
// restart; the restarted program shows the screen again with a fresh copy
// of the settings, never an empty one that "APPLY" would save.
TEST_P(OptionsDisplaySwitchTest, TheScreenComesBackWithTheSettings) {
  const std::uint8_t state = GetParam();
  OpenOptions();
  // Set only in the kept settings after the pending copy was made. The name can appear in the
  // pending copy later only if the restarted program fills it from what was saved.
  form().Settings.SetCountry("Ghana");
  form().StateFlow().Put(state);
  backend().SetKey(keys::kLeftAlt, true);
  backend().SetKey(keys::kEnter, true);
  Play(2);
  ASSERT_EQ(form().End(), ProgramEnd::kRestart);

  // The new form reads the same data folder. It is started with Start() and not sent to the menu,
  // because it has to find the old state by itself.
  form_ = std::make_unique<TMainForm>(kSeed, DesktopServices{});
  Start();
  EXPECT_EQ(form().GameState(), state);
  // The switch went from the window to the full screen, and the change was saved before the
  // restart.
  EXPECT_FALSE(form().Settings.Display());
  EXPECT_EQ(form().PendingSettings.bytes, form().Settings.bytes);
  EXPECT_EQ(form().PendingSettings.Country(), "Ghana");
  EXPECT_TRUE(Shown(options().FormSprite));
}

INSTANTIATE_TEST_SUITE_P(EveryOptionsState, OptionsDisplaySwitchTest,
                         ::testing::Values(gsOptions, gsOptionsCountry, gsOptionsBossKey));

}  // namespace
