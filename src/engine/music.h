// Background music: one XM song at a time. Handles are 0 for "no song".
#pragma once

#include "engine/engine.h"

iHandle SongLoadFromFile(const char* path);
void SongPlay(iHandle song);
void SongFree(iHandle song);
// The order position of the pattern now playing.
int SongGetOrder(iHandle song);
