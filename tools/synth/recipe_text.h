// The text of a sound recipe or a song score: lines of words, a word
// starting with '#' beginning a comment. Mistakes are reported as "file:line: what is wrong".
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace synth {

class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RecipeLine {
  int number;
  std::vector<std::string> words;
};

class RecipeText {
 public:
  // Throws RecipeError when the file cannot be read.
  static RecipeText Load(const std::string& path);
  static RecipeText FromString(const std::string& name, const std::string& text);

  const std::vector<RecipeLine>& Lines() const { return lines_; }
  // An error located at `line`.
  RecipeError ErrorAt(const RecipeLine& line, const std::string& message) const;

 private:
  std::string name_;
  std::vector<RecipeLine> lines_;
};

// Reads a number, throwing RecipeError with `what` in the message when the
// word is not one.
double ParseNumber(const std::string& word, const std::string& what);
int ParseInteger(const std::string& word, const std::string& what);

}  // namespace synth
