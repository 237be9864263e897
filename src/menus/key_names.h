// The names of the keys: what the boss key shows as on the options screen,
// and the letters typed into names and countries.
#pragma once

#include <string>

// The key's name, or "" for a key without one.
std::string KeyName(int code);
// The three letter rows of the keyboard.
bool IsLetterKey(int code);
