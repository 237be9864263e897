#include "engine/input_queue.h"

#include "engine/keys.h"

namespace engine {

namespace {

bool KeyInRange(int code) {
  return code > 0 && code < FrameInput::kKeyCount;
}

// The arrows that arrive together when pressed together.
bool HeldTogether(int code) {
  return code == keys::kLeft || code == keys::kRight;
}

}  // namespace

void InputQueue::Push(Kind kind, int code) {
  if (kind != Kind::kKeyUp && events_.size() >= kMaxEvents) return;
  events_.push_back({kind, code});
  if (kind == Kind::kKeyDown) heldAfterQueue_[code] = true;
  if (kind == Kind::kKeyUp) heldAfterQueue_[code] = false;
}

void InputQueue::KeyPressed(int code) {
  if (KeyInRange(code)) Push(Kind::kKeyDown, code);
}

void InputQueue::KeyReleased(int code) {
  if (KeyInRange(code)) Push(Kind::kKeyUp, code);
}

void InputQueue::ButtonPressed(int button) {
  if (button >= 0 && button < FrameInput::kButtonCount) Push(Kind::kButtonDown, button);
}

void InputQueue::ReleaseAllKeys() {
  for (int code = 1; code < FrameInput::kKeyCount; ++code) {
    if (heldAfterQueue_[code]) Push(Kind::kKeyUp, code);
  }
}

bool InputQueue::HeldAfterQueue(int code) const {
  return KeyInRange(code) && heldAfterQueue_[code];
}

void InputQueue::NextFrame(FrameInput& frame) {
  frame.keyClick.fill(false);
  frame.buttonClick.fill(false);
  // The releases up to the next press, then that press: whatever follows
  // it happened after it, and so belongs to a later frame.
  while (!events_.empty()) {
    const Event event = events_.front();
    events_.pop_front();
    if (event.kind == Kind::kKeyUp) {
      frame.keyDown[event.code] = false;
      continue;
    }
    if (event.kind == Kind::kKeyDown) {
      frame.keyDown[event.code] = true;
      frame.keyClick[event.code] = true;
      // The other arrow of the pair, pressed right after, comes along.
      while (HeldTogether(event.code) && !events_.empty() &&
             events_.front().kind == Kind::kKeyDown && HeldTogether(events_.front().code) &&
             !frame.keyClick[events_.front().code]) {
        frame.keyDown[events_.front().code] = true;
        frame.keyClick[events_.front().code] = true;
        events_.pop_front();
      }
    } else {
      frame.buttonClick[event.code] = true;
    }
    break;
  }
}

}  // namespace engine
