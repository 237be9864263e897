// The game's own pictures, read back from the game folder so the help pages
// and the loading picture show the very figures and bonuses of play.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace screens {

class GamePictures {
 public:
  explicit GamePictures(std::string gameDir) : gameDir_(std::move(gameDir)) {}

  // Draws entry `entry` of the pack `file` (or the picture `file` when
  // `entry` is -1) centred on (x, y) in y-up drawing units, as the game
  // shows it at sprite scale `scale`: 1.6 x scale units across. False (with
  // a message) when the file cannot be read.
  bool Draw(cairo_t* cr, const std::string& file, int entry, double x, double y,
            double scale) const;
  // The same with a scale of its own for each direction.
  bool Draw(cairo_t* cr, const std::string& file, int entry, double x, double y, double scaleX,
            double scaleY) const;

  // True when every picture asked for so far could be read.
  bool ok() const { return ok_; }

 private:
  struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

  cairo_surface_t* Find(const std::string& file, int entry) const;

  std::string gameDir_;
  mutable std::map<std::string, std::vector<Surface>> loaded_;
  mutable bool ok_ = true;
};

}  // namespace screens
