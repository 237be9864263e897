// Where the game's own font puts a printed text on the screen, laid out the
// way the engine lays it out, so a panel can leave room for it.
#pragma once

#include <optional>
#include <string>

#include "engine/font_file.h"

namespace screens {

struct TextBox {
  double left, right, bottom, top;  // screen units, y up
};

class PrintedText {
 public:
  // Reads the font the game prints with from <game>/data/_font/BubbleGum.wid.
  static std::optional<PrintedText> Load(const std::string& gameDir);

  // The box of the letters' ink of `text` printed at (x, y), the middle of
  // its capitals, at `size` with the screens' spacing of 0.1.
  TextBox Box(const std::string& text, double x, double y, double size) const;

 private:
  explicit PrintedText(engine::FontFile font) : font_(std::move(font)) {}
  engine::FontFile font_;
};

}  // namespace screens
