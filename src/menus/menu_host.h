// MenuHost: what the screens and the menus' scenery need of the program
// around them, beyond what the game needs: moving on to another state (the
// program shows and hides the screens that go with it), the questions, the
// settings being edited, the high-score table, and the program's own
// operations (links, notices, sounds, restarts, the end of a game, the
// scenery). No screen reaches another screen or the running game; the
// program hands itself down as a MenuHost, so the menus never reach up.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "game/game_host.h"
#include "game/stored_files.h"
#include "menus/exit_menu.h"
#include "online/publisher.h"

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
  // The options screen edits this copy; "APPLY" makes it the settings.
  TSettings PendingSettings;
  TRecordTable RecordTable;

  // The pointer the game draws, made at start-up.
  iHandle CursorSprite() const { return cursorSprite_; }
  // The menu's letters at one width each, so that the high-score table's
  // names and scores stand in columns (0 when its file is missing: the table
  // is then printed in MenuFont).
  iHandle TableFont() const { return tableFont_; }

  // 1 while the menus and their scenery are up, 0 while a level plays.
  virtual std::uint8_t MenuMode() const = 0;
  // Moves on to the question of `state` (one of the gs codes of a question):
  // its panel shows and its answers do what `answers` says, with the
  // highlight on `selected` (TExitMenu::kYes or kNo; 0 keeps the last one).
  virtual void Ask(std::uint8_t state, TExitMenu::Answers answers, std::uint8_t selected = 0) = 0;
  // The score of the game that ran last.
  virtual std::int32_t GameScore() const = 0;

  // A sprite of a picture file at the given scale, hidden.
  virtual iHandle CreateImageSprite(const char* model, const char* picture, float scaleX,
                                    float scaleY) = 0;
  virtual void HideLevelSprites() = 0;
  // The level behind the questions and the name entry.
  virtual void LevelPriorityDialog() = 0;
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
  // NEW GAME was chosen, in this frame: the game's recording begins.
  virtual void GameBegins() = 0;
  // The player's name went into the high-score table at `position` (1 to
  // 10): the game's recording is kept beside the table.
  virtual void RecordEntered(int position) = 0;
  // After a game, back to the main menu: the level goes, the menus come,
  // and the game starts anew.
  virtual void BackToMenus() = 0;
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
