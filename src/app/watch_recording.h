// Watching a recorded game in the window: the game plays from its first
// frame to its last at its own speed, P or Space pauses it, F makes it four
// times as fast and back, Escape or the window's close button leave. At the
// end the game's level and score show until the watcher leaves, and go to
// standard output as "level L score S frames F".
#pragma once

#include <string>

#include "engine/sdl_backend.h"

class Playback;
class TMainForm;

// Plays the recording in `file` on windows made with `options`, with the
// pictures and sounds in `assets`. Returns the exit status: 1 when the file
// cannot be played (a line on standard error says why), else 0.
int WatchRecording(const std::string& file, const std::string& assets,
                   const engine::SdlOptions& options);

// The watch's last picture: whatever the last frame brought up (the menus,
// the name entry) goes, and the game-over picture shows with the level and
// score the game reached, or why the recording stopped.
void ShowPlaybackEnd(const Playback& playback, TMainForm& form);
