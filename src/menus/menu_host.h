// MenuHost: what the screens and the menus' scenery need of the program
// around them, beyond what the game needs: the other screens, the running
// game, the settings being edited, the high-score table, and the program's
// own operations (links, restarts, the end of a game, the scenery). The
// program hands itself down as a MenuHost, so the menus never reach up.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "game/game_host.h"
#include "game/stored_files.h"
#include "online/publisher.h"

class TGame;
class TMainMenu;
class THelpMenu;
class TExitMenu;
class TRecordsMenu;
class TOptMenu;
class TRecordInputMenu;
class TMenuWalker;

// How the engine run ends for an interruption: the window's timer of that
// kind closes the window 100 ms later.
enum InterruptKind : int {
  kInterruptBossKey = 1,        // the boss key in full screen: a restart
  kInterruptDisplaySwitch = 2,  // the display switch: a restart
  kInterruptLeave = 3,          // leaving the game: the program ends
  kInterruptLink = 4,           // a link in full screen: a restart that opens it
};

class MenuHost : public GameHost {
 public:
  // 1 while the menus and their scenery are up, 0 while a level plays.
  std::uint8_t MenuMode = 1;
  // The options screen edits this copy; "APPLY" makes it the settings.
  TSettings PendingSettings;
  TRecordTable RecordTable;

  // The pointer the game draws, made at start-up.
  iHandle CursorSprite() const { return cursorSprite_; }
  // The menu's letters at one width each, so that the high-score table's
  // names and scores stand in columns (0 when its file is missing: the table
  // is then printed in MenuFont).
  iHandle TableFont() const { return tableFont_; }

  // The screens and the game, made at start-up and alive until the end.
  virtual TMainMenu& MainMenuScreen() = 0;
  virtual THelpMenu& HelpScreen() = 0;
  virtual TExitMenu& Questions() = 0;
  virtual TRecordsMenu& RecordsScreen() = 0;
  virtual TOptMenu& OptionsScreen() = 0;
  virtual TRecordInputMenu& NameEntry() = 0;
  virtual TGame& RunningGame() = 0;

  // A sprite of a picture file at the given scale, hidden.
  virtual iHandle CreateImageSprite(const char* model, const char* picture, float scaleX,
                                    float scaleY) = 0;
  virtual void HideLevelSprites() = 0;
  // The level behind the questions, or back in front of them.
  virtual void LevelPriorityDialog() = 0;
  virtual void LevelPriorityPlay() = 0;
  // The backdrop of the menus: background, corner picture, the walkers and
  // the raven; with the sky, the sun and the cloud as well.
  virtual void ShowMenuScenery(bool withSky) = 0;
  virtual void HideMenuScenery() = 0;
  // The martian's companions by number: 0 kangaroo, 1 mouse, 2 blue, 3 toothy.
  virtual TMenuWalker& MenuCompanion(int number) = 0;
  // Ends the engine run; the window closes shortly after (see InterruptKind).
  virtual void Interrupt(int kind) = 0;
  // Opens one of the publisher's addresses: in the window at once (the
  // window steps aside), in full screen through a restart.
  virtual void OpenLink(LinkKind kind) = 0;
  // Writes the record a restarted program resumes in `state`. False when
  // it could not be written (nothing is restarted then).
  virtual bool WriteRestartRecord(std::uint8_t startAtOnce, std::uint8_t state) = 0;
  // After a game, back to the main menu: the level goes, the menus come,
  // and the game starts anew.
  virtual void BackToMenus() = 0;
  // After a game: the name entry when the score beats the table, else the
  // main menu. True when the name entry opened.
  virtual bool OfferRecordEntry() = 0;
  // " YES" to sending the result: "Please wait..." while it goes.
  virtual void StartScoreSubmission() = 0;
  // A short message to the player at the bottom of the screen for a few
  // seconds, over whatever screen is up.
  virtual void ShowNotice(const std::string& text) = 0;
  // Plays the menu's change sound when sounds are on.
  virtual void PlayMenuChangeSound(bool now = true) = 0;

 protected:
  MenuHost() = default;
  ~MenuHost() = default;

  iHandle cursorSprite_ = 0;
  iHandle tableFont_ = 0;
};
