// Gamepads as the game reads them: each pad's buttons and stick become the
// keys a keyboard player would press, so every screen and the hero answer a
// pad exactly as they answer the keyboard.
//
//   stick or pad       Left, Right, Up, Down
//   A (lower button)   Up: jump
//   B, X               Right Ctrl: fire
//   Start              Enter and Pause: confirm in the menus, pause in play
//   Back               Escape: ask to leave
//
// Pads come and go while the game runs; a pad taken away lets go of every
// key it held.
#pragma once

#include <array>
#include <cstdint>
#include <map>

namespace engine {

class World;

enum class PadButton {
  kA,
  kB,
  kX,
  kY,
  kBack,
  kStart,
  kDpadUp,
  kDpadDown,
  kDpadLeft,
  kDpadRight,
};

enum class PadAxis { kLeftX, kLeftY };

class Gamepads {
 public:
  // Stick positions run from -32768 to 32767, negative left and up. Past
  // kPressAt the stick presses its arrow; it lets go only back inside
  // kReleaseAt, so a stick held near the edge does not chatter.
  static constexpr int kPressAt = 16000;
  static constexpr int kReleaseAt = 12000;

  void Added(int pad);
  // Lets go of every key the pad held.
  void Removed(int pad, World& world);
  void Button(int pad, PadButton button, bool down, World& world);
  void Axis(int pad, PadAxis axis, int value, World& world);
  // Forgets what every pad held (the keys themselves were let go elsewhere,
  // e.g. when the window lost the focus).
  void Forget();

  int count() const { return static_cast<int>(pads_.size()); }

 private:
  // What holds a key on one pad: a button or a stick direction, one bit each.
  using Holders = std::uint32_t;
  struct Pad {
    std::map<int, Holders> held;  // game key -> what holds it
    std::array<int, 2> stick{};   // the direction each axis presses: -1, 0, 1
  };

  void Hold(Pad& pad, int key, Holders holder, bool down, World& world);
  // Whether a pad other than `except` holds the key.
  bool HeldElsewhere(int key, const Pad* except) const;

  std::map<int, Pad> pads_;
};

}  // namespace engine
