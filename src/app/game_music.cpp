#include "app/game_music.h"

#include "engine/backend.h"
#include "engine/host.h"
#include "engine/music.h"

// The new song is loaded and started before the old one is freed: the music
// never falls silent in between, and a song started again at its end follows
// on from its last sample.
void GameMusic::Play(const std::string& name) {
  if (!settings_.Music()) return;
  LastSongOrder = 0;
  const iHandle previous = MusicSong;
  MusicName = name;
  MusicSong = SongLoadFromFile(("sound\\" + name + ".xm").c_str());
  if (MusicSong != 0) SongPlay(MusicSong);
  if (previous != 0) SongFree(previous);
}

void GameMusic::Stop() {
  if (MusicSong != 0) SongFree(MusicSong);
  MusicSong = 0;
}

void GameMusic::LoopCheck(bool menus) {
  if (MusicSong == 0) return;
  const int order = SongGetOrder(MusicSong);
  if (order != 0 || LastSongOrder == 0) {
    LastSongOrder = order;
  } else if (settings_.Music()) {
    Play(menus ? "1" : "2");
  }
}

void GameMusic::Mute() {
  RestorePending = true;
  SavedMusicOn = settings_.Music();
  SavedSoundOn = settings_.Sound();
  settings_.SetSound(false);
  settings_.SetMusic(false);
  Stop();
}

void GameMusic::Return(bool menus) {
  if (!RestorePending) return;
  engine::Backend& window = engine::CurrentBackend();
  if (window.WindowMinimised() || window.WindowMaximised()) return;
  settings_.SetSound(SavedSoundOn);
  settings_.SetMusic(SavedMusicOn);
  RestorePending = false;
  if (settings_.Music()) Play(menus ? "1" : "2");
}
