/*
 * Turns key clicks into edits of a text field: FirstClickedKey finds a code, TypeKey applies one,
 * and UpdateCaret blinks separately by the system timer.
 */
#include "menus/field_typing.h"

#include "engine/engine.h"
#include "engine/keys.h"
#include "menus/key_names.h"

int FirstClickedKey() {
  // With several keys clicked at once, the lowest code wins.
  for (int code = 1; code < keys::kCount; ++code) {
    if (code == keys::kLeftShift || code == keys::kRightShift) continue;
    if (iKeyClick(code)) return code;
  }
  return 0;
}

void TypeKey(int key, std::string& field, std::size_t maxLength) {
  if (IsLetterKey(key) && field.size() < maxLength) {
    const std::string name = KeyName(key);
    const bool shifted = iKeyDown(keys::kLeftShift) || iKeyDown(keys::kRightShift);
    // Key names are in capitals, so the unshifted letter is moved to lower case: 'Q' (81) becomes
    // 'q' (113).
    field += shifted ? name[0] : static_cast<char>(name[0] + ('a' - 'A'));
  }
  if (key == keys::kBackspace && !field.empty()) field.pop_back();
}

void UpdateCaret(long double& blinkTime, long double interval, bool& caretVisible) {
  const long double now = iSystemTimer();
  if (now - blinkTime > interval) {
    // Counting restarts from now, so a long pause gives one turn, not several.
    blinkTime = now;
    caretVisible = !caretVisible;
  }
}
