// Typing into the short text fields of the menus (a name, a country): the
// keys of one frame, the letters they give and the blinking caret.
#pragma once

#include <cstddef>
#include <string>

// The first key clicked this frame, 0 for none. The shift keys only shape
// the letter typed with them, so a shift pressed in the same frame does not
// hide it.
int FirstClickedKey();
// Types `key` into `field`: a letter (a capital while a shift key is held)
// while the field holds fewer than `maxLength` characters; Backspace takes
// the last one away. Any other key leaves the field as it is.
void TypeKey(int key, std::string& field, std::size_t maxLength);
// Turns the caret on or off once `interval` seconds of the system timer
// have passed since the last turn.
void UpdateCaret(long double& blinkTime, long double interval, bool& caretVisible);
