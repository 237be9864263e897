/*
 * Translates key codes to names through a table of runs of consecutive codes. IsLetterKey must
 * accept only codes whose name is a single capital, because TypeKey builds its letter from the
 * name's first character.
 */
#include "menus/key_names.h"

#include <array>

namespace {

struct KeyRange {
  int first;
  // Slots a run does not fill are null, which KeyName takes as having no name.
  std::array<const char*, 12> names;
};

constexpr KeyRange kNamedKeys[] = {
    {1, {"ESCAPE"}},
    {2, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="}},
    {14, {"BACKSPACE", "TAB"}},
    {16, {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "[", "]"}},
    {30, {"A", "S", "D", "F", "G", "H", "J", "K", "L"}},
    {44, {"Z", "X", "C", "V", "B", "N", "M"}},
    {59, {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"}},
    {87, {"F11", "F12"}},
};

}  // namespace

std::string KeyName(int code) {
  for (const KeyRange& range : kNamedKeys) {
    // Code 17 is out of reach or null in the earlier runs, then has index 1 in the run from 16:
    // "W".
    const int index = code - range.first;
    if (index >= 0 && index < static_cast<int>(range.names.size()) &&
        range.names[static_cast<std::size_t>(index)] != nullptr) {
      return range.names[static_cast<std::size_t>(index)];
    }
  }
  return "";
}

bool IsLetterKey(int code) {
  // The first range stops at 25 because 26 and 27, in the same table run, are the brackets.
  return (code >= 16 && code <= 25) || (code >= 30 && code <= 38) || (code >= 44 && code <= 50);
}
