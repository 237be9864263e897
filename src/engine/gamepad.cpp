/*
 * Turns pad buttons and stick movements into key presses and releases on the World. Each pad
 * keeps, for every key it has touched, a bit mask of what is holding it. Button and Axis change
 * the masks through Hold, which reports a key only when its first holder on any pad takes it or
 * its last one lets go.
 */
#include "engine/gamepad.h"

#include <vector>

#include "engine/keys.h"
#include "engine/world.h"

namespace engine {

namespace {

// The keys a button presses.
std::vector<int> KeysOf(PadButton button) {
  switch (button) {
    case PadButton::kA:
      return {keys::kUp};
    case PadButton::kB:
    case PadButton::kX:
      return {keys::kRightCtrl};
    case PadButton::kStart:
      return {keys::kEnter, keys::kPause};
    case PadButton::kBack:
      return {keys::kEscape};
    case PadButton::kDpadUp:
      return {keys::kUp};
    case PadButton::kDpadDown:
      return {keys::kDown};
    case PadButton::kDpadLeft:
      return {keys::kLeft};
    case PadButton::kDpadRight:
      return {keys::kRight};
    case PadButton::kY:
      break;
  }
  return {};
}

// A button that presses two keys sets the same bit in both keys' masks.
constexpr std::uint32_t ButtonHolder(PadButton button) {
  return 1u << static_cast<int>(button);
}

// Stick directions hold keys with bits above the buttons'.
constexpr std::uint32_t StickHolder(PadAxis axis) {
  return 1u << (16 + static_cast<int>(axis));
}

}  // namespace

void Gamepads::Added(int pad) {
  pads_.try_emplace(pad);
}

void Gamepads::Removed(int pad, World& world) {
  const auto found = pads_.find(pad);
  if (found == pads_.end()) return;
  // Copied because the pad is erased first: HeldElsewhere then sees only the remaining pads.
  const std::map<int, Holders> held = found->second.held;
  pads_.erase(found);
  for (const auto& [key, holders] : held) {
    if (holders != 0 && !HeldElsewhere(key, nullptr)) world.KeyReleased(key);
  }
}

void Gamepads::Button(int pad, PadButton button, bool down, World& world) {
  Pad& state = pads_[pad];
  for (const int key : KeysOf(button)) Hold(state, key, ButtonHolder(button), down, world);
}

void Gamepads::Axis(int pad, PadAxis axis, int value, World& world) {
  Pad& state = pads_[pad];
  int& direction = state.stick[static_cast<int>(axis)];
  // Between the two thresholds the old direction stands, so a stick trembling near one of them
  // does not press and release repeatedly.
  int wanted = direction;
  if (value <= -kPressAt) {
    wanted = -1;
  } else if (value >= kPressAt) {
    wanted = 1;
  } else if (value > -kReleaseAt && value < kReleaseAt) {
    wanted = 0;
  }
  if (wanted == direction) return;
  const bool across = axis == PadAxis::kLeftX;
  const int negative = across ? keys::kLeft : keys::kUp;
  const int positive = across ? keys::kRight : keys::kDown;
  // The old direction is released before the new one is pressed, even when the stick jumps
  // straight across.
  if (direction != 0)
    Hold(state, direction < 0 ? negative : positive, StickHolder(axis), false, world);
  direction = wanted;
  if (direction != 0)
    Hold(state, direction < 0 ? negative : positive, StickHolder(axis), true, world);
}

// Pads stay known but lose their holds, and no release is sent to the World.
void Gamepads::Forget() {
  for (auto& [id, pad] : pads_) pad = Pad{};
}

void Gamepads::Hold(Pad& pad, int key, Holders holder, bool down, World& world) {
  Holders& holders = pad.held[key];
  // With A and D-pad up both holding Up, letting go of A leaves the other bit set, so no release
  // is sent.
  const bool wasHeld = holders != 0 || HeldElsewhere(key, &pad);
  if (down) {
    holders |= holder;
  } else {
    holders &= ~holder;
  }
  const bool isHeld = holders != 0 || HeldElsewhere(key, &pad);
  if (!wasHeld && isHeld) world.KeyPressed(key);
  if (wasHeld && !isHeld) world.KeyReleased(key);
}

bool Gamepads::HeldElsewhere(int key, const Pad* except) const {
  for (const auto& [id, pad] : pads_) {
    if (&pad == except) continue;
    const auto found = pad.held.find(key);
    // Released keys stay in the map with an empty mask, so finding an entry is not enough.
    if (found != pad.held.end() && found->second != 0) return true;
  }
  return false;
}

}  // namespace engine
