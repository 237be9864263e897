/*
 * Turns the script text into a list of steps, one line at a time, and translates key names into
 * scan codes on the way. Parsing stops at the first bad line and returns no script, so a caller
 * never gets half of one. Words it does not know become scene steps instead of errors. The key
 * lookup tries its readings in a fixed order, which decides what a short name such as "5" or "f"
 * means.
 */
#include "shot_script.h"

#include <cctype>
#include <map>
#include <sstream>

#include "engine/keys.h"

namespace shot {

namespace {

// The letters in the order of their scan codes: three rows of the keyboard.
constexpr char kTopRow[] = "QWERTYUIOP";
constexpr char kMiddleRow[] = "ASDFGHJKL";
constexpr char kBottomRow[] = "ZXCVBNM";
constexpr int kTopRowFirst = 16;
constexpr int kMiddleRowFirst = 30;
constexpr int kBottomRowFirst = 44;
constexpr int kDigitOne = 2;
constexpr int kF1 = 59;
// F11 and F12 have their own start because their codes do not follow F10, which is 59 + 9 = 68.
constexpr int kF11 = 87;

const std::map<std::string, int>& NamedKeys() {
  static const std::map<std::string, int> names = {
      {"escape", keys::kEscape},       {"esc", keys::kEscape},
      {"backspace", keys::kBackspace}, {"tab", keys::kTab},
      {"enter", keys::kEnter},         {"return", keys::kEnter},
      {"leftctrl", keys::kLeftCtrl},   {"ctrl", keys::kLeftCtrl},
      {"rightctrl", keys::kRightCtrl}, {"leftshift", keys::kLeftShift},
      {"shift", keys::kLeftShift},     {"rightshift", keys::kRightShift},
      {"leftalt", keys::kLeftAlt},     {"alt", keys::kLeftAlt},
      {"rightalt", keys::kRightAlt},   {"space", keys::kSpace},
      {"pause", keys::kPause},         {"up", keys::kUp},
      {"down", keys::kDown},           {"left", keys::kLeft},
      {"right", keys::kRight},
  };
  return names;
}

// Expects an upper-case letter. Codes run on within a row, so the place in the row is added to the
// row's first code: S is 30 + 1 = 31. Returns 0 for a character in none of the rows.
int LetterCode(char letter) {
  for (const auto& [row, first] : {std::pair{kTopRow, kTopRowFirst},
                                   {kMiddleRow, kMiddleRowFirst},
                                   {kBottomRow, kBottomRowFirst}}) {
    for (int i = 0; row[i] != '\0'; ++i) {
      if (row[i] == letter) return first + i;
    }
  }
  return 0;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

int KeyCodeByName(const std::string& name) {
  if (name.empty()) return 0;
  const std::string lower = Lower(name);
  if (const auto named = NamedKeys().find(lower); named != NamedKeys().end()) {
    return named->second;
  }
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
    return LetterCode(static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
  }
  // A lone "f" is too short for this branch and has already been taken as a letter. F10 gives 68
  // and F12 gives 87 + 1 = 88; F0 and F13 are unknown.
  if (lower.size() >= 2 && lower[0] == 'f' && std::isdigit(static_cast<unsigned char>(lower[1]))) {
    const int n = std::atoi(lower.c_str() + 1);
    if (n >= 1 && n <= 10) return kF1 + n - 1;
    if (n == 11 || n == 12) return kF11 + n - 11;
    return 0;
  }
  if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0]))) {
    // The 0 key comes after 9, so it is 2 + 9 = 11, while "7" is 2 + 6 = 8.
    return name[0] == '0' ? kDigitOne + 9 : kDigitOne + (name[0] - '1');
  }
  // Single digits have been taken as digit keys above, so a scan code below 10 needs a leading
  // zero: "05" is code 5, but "5" is the key with code 6. Three digits at most keep the number
  // small enough for atoi.
  if (name.find_first_not_of("0123456789") == std::string::npos && name.size() <= 3) {
    const int code = std::atoi(name.c_str());
    return code >= 1 && code < keys::kCount ? code : 0;
  }
  return 0;
}

std::optional<Script> ParseScript(const std::string& text, std::string* error) {
  Script script;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  // Fills in the error if the caller wants one and gives back nullopt, so each check can report
  // and leave in one return.
  const auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = "line " + std::to_string(lineNumber) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string command;
    // Blank and comment-only lines make no step, but they have been counted, so error messages
    // match the text.
    if (!(words >> command)) continue;
    command = Lower(command);
    Step step;
    if (command == "seed") {
      long long seed = 0;
      if (!(words >> seed) || seed < 0) return fail("seed needs a number");
      // The seed belongs to the whole script and adds no step; a later seed line replaces an
      // earlier one.
      script.seed = static_cast<std::uint32_t>(seed);
      continue;
    }
    if (command == "down" || command == "up" || command == "tap") {
      std::string key;
      words >> key;
      step.number = KeyCodeByName(key);
      // A missing key leaves the name empty, which also gives code 0 and ends up here.
      if (step.number == 0) return fail("unknown key \"" + key + "\"");
      step.kind = command == "down" ? Step::Kind::kKeyDown
                  : command == "up" ? Step::Kind::kKeyUp
                                    : Step::Kind::kKeyTap;
    } else if (command == "pointer") {
      step.kind = Step::Kind::kPointer;
      if (!(words >> step.x >> step.y)) return fail("pointer needs x and y from 0 to 1");
    } else if (command == "click") {
      step.kind = Step::Kind::kClick;
      if (!(words >> step.number)) step.number = 0;
      if (step.number < 0 || step.number > 2) return fail("buttons are 0, 1 and 2");
    } else if (command == "close") {
      step.kind = Step::Kind::kClose;
    } else if (command == "frames") {
      step.kind = Step::Kind::kFrames;
      if (!(words >> step.number) || step.number < 0) return fail("frames needs a count");
    } else if (command == "sleep") {
      step.kind = Step::Kind::kSleep;
      if (!(words >> step.number) || step.number < 0) return fail("sleep needs milliseconds");
    } else if (command == "shot") {
      step.kind = Step::Kind::kShot;
      if (!(words >> step.name)) return fail("shot needs a file name");
    } else {
      // Left to the scene, which checks it before the first frame runs.
      step.kind = Step::Kind::kScene;
      step.name = command;
      // Takes all the remaining words, so the check for extra words below finds nothing on a scene
      // line.
      for (std::string word; words >> word;) step.words.push_back(word);
    }
    std::string extra;
    if (words >> extra) return fail("unexpected \"" + extra + "\"");
    script.steps.push_back(step);
  }
  return script;
}

}  // namespace shot
