/*
 * Splits text into numbered lines of words and reads single words as numbers. Load passes the
 * whole file to FromString, which keeps the name for ErrorAt. ParseNumber and ParseInteger know no
 * line, so their errors carry no location unless the caller adds it.
 */
#include "recipe_text.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace synth {
namespace {

// A comment starts with a '#' at the start of a word, so that sharps such as
// "F#4" stay notes.
std::size_t CommentStart(const std::string& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    // The cast matters because isspace is undefined for negative char values.
    if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
      return i;
    }
  }
  return line.size();
}

}  // namespace

RecipeText RecipeText::Load(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw RecipeError(path + ": cannot be read");
  std::stringstream text;
  text << file.rdbuf();
  return FromString(path, text.str());
}

RecipeText RecipeText::FromString(const std::string& name, const std::string& text) {
  RecipeText recipe;
  recipe.name_ = name;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are dropped, so errors point at the line in the file.
    ++number;
    line.erase(CommentStart(line));
    std::istringstream words(line);
    RecipeLine parsed{number, {}};
    std::string word;
    while (words >> word) parsed.words.push_back(word);
    // Lines without words are skipped, so each stored line has a words[0].
    if (!parsed.words.empty()) recipe.lines_.push_back(std::move(parsed));
  }
  return recipe;
}

RecipeError RecipeText::ErrorAt(const RecipeLine& line, const std::string& message) const {
  return RecipeError(name_ + ":" + std::to_string(line.number) + ": " + message);
}

double ParseNumber(const std::string& word, const std::string& what) {
  double value = 0.0;
  const char* end = word.data() + word.size();
  const auto [ptr, error] = std::from_chars(word.data(), end, value);
  // The whole word must be used up: "0.5s" stops at the 's' and is refused, as is a value out of
  // range.
  if (error != std::errc() || ptr != end) {
    throw RecipeError(what + " should be a number, not \"" + word + "\"");
  }
  return value;
}

int ParseInteger(const std::string& word, const std::string& what) {
  int value = 0;
  const char* end = word.data() + word.size();
  const auto [ptr, error] = std::from_chars(word.data(), end, value);
  // "3.5" stops at the point and is refused rather than cut to 3.
  if (error != std::errc() || ptr != end) {
    throw RecipeError(what + " should be a whole number, not \"" + word + "\"");
  }
  return value;
}

}  // namespace synth
