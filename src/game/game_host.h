// GameHost: what the running game, the hero and the level's inhabitants need
// of the program around them. The program hands itself down as a GameHost,
// so that nothing in the game reaches up into the program: the state byte
// is read here, the few shared handles are read and written here, and the handful of
// services (random numbers, music, the end of a game, the move to another
// state) are called here.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "game/game_state.h"
#include "game/stored_files.h"

// The model every sprite of the game is drawn on.
constexpr const char* kSpriteModelFile = "data\\sprite.x";

class GameHost {
 public:
  TSettings Settings;
  // The place in the high-score table the last game's score earned (1 the
  // top), kept with a running level across a restart.
  std::int32_t RecordPosition = 0;

  // What runs in each frame: one of the gs codes. The program alone changes
  // it; the game asks it to move on with GoTo.
  virtual std::uint8_t GameState() const = 0;
  virtual void GoTo(std::uint8_t state) = 0;

  // Where the one camera stands; the level's rising opening moves it.
  Vector CameraPlace{0, 0, -10};

  // The program's own engine handles, made once at start-up: the game draws
  // with them and shows or hides them, but never replaces them.
  iHandle Camera() const { return camera_; }
  iHandle LoadingSprite() const { return loadingSprite_; }
  iHandle GameOverSprite() const { return gameOverSprite_; }
  iHandle MenuFont() const { return menuFont_; }

  // A number in 0..n-1 from the program's one generator: one seed plays the
  // same game every time (0 when n is 1 or less).
  virtual int RandomInt(int n) = 0;
  // Music by song name ("1" the menus, "2" the levels); nothing plays while
  // music is off in the settings.
  virtual void PlayMusic(const std::string& name) = 0;
  virtual void StopMusic(const std::string& name) = 0;
  // The last life is lost: the game-over picture stays a second, then two.
  virtual void EnableGameOverTimer() = 0;
  // The questions' and the name entry's panels anew, hidden, in front of a
  // newly built level.
  virtual void RecreateDialogPanels() = 0;
  // The name typed for the high-score table, kept with a running level.
  virtual std::string PlayerName() const = 0;
  // A resumed level brings its name back; the country is the settings' own.
  virtual void RestorePlayerName(const std::string& name) = 0;

 protected:
  GameHost() = default;
  ~GameHost() = default;

  iHandle camera_ = 0;
  iHandle loadingSprite_ = 0;
  iHandle gameOverSprite_ = 0;
  iHandle menuFont_ = 0;
};
