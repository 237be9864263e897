// The music: one song at a time, started again at its end, and silenced
// with the sounds while the boss key keeps the window out of sight.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "game/stored_files.h"

class GameMusic {
 public:
  // Follows the player's settings: nothing plays while music is off.
  explicit GameMusic(TSettings& settings) : settings_(settings) {}

  // Starts the song `name` ("1" the menus, "2" the levels) from its file.
  void Play(const std::string& name);
  void Stop();
  // Once per frame: a song that came back to its first order has ended and
  // starts again, or the other song starts if the menus came or went.
  void LoopCheck(bool menus);
  // The boss key in the window: sound and music go quiet until the window,
  // minimised meanwhile, is back on screen (Return, once per frame, notices
  // that).
  void Mute();
  void Return(bool menus);
  // Whether a Mute waits for the window to come back.
  bool Muted() const { return RestorePending; }
  void ForgetMute() { RestorePending = false; }

  iHandle MusicSong = 0;
  std::int32_t LastSongOrder = 0;
  std::string MusicName;
  bool RestorePending = false;
  bool SavedSoundOn = false;
  bool SavedMusicOn = false;

 private:
  TSettings& settings_;
};
