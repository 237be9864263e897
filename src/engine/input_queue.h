// The keyboard and mouse buttons as the frames see them. The devices report
// presses and releases whenever they happen, often several between two
// frames when a frame runs late; the queue keeps them in order and hands
// them out one frame at a time, so that no press is merged with another:
// a frame takes the releases that came before the next press, and that
// press; what came after it waits for the next frame. A quick tap is then
// held in one frame and let go in the next, Shift let go just after a
// capital still makes it a capital, and a word typed during a stall reaches
// the game letter by letter.
//
// Left and Right are the one exception: a hand that presses both at once
// means both, and a game reads the pair as held together (both held is
// neither way), so presses of the two that follow each other arrive in the
// same frame. A second press of the same arrow still waits for a frame of
// its own, as does a release.
#pragma once

#include <array>
#include <cstddef>
#include <deque>

namespace engine {

// What one frame sees: keys held and the presses new in this frame.
struct FrameInput {
  static constexpr int kKeyCount = 256;
  static constexpr int kButtonCount = 3;
  std::array<bool, kKeyCount> keyDown{};
  std::array<bool, kKeyCount> keyClick{};
  std::array<bool, kButtonCount> buttonClick{};
};

class InputQueue {
 public:
  // More than any hand can type between two frames; beyond it new presses
  // are dropped (releases are still kept, so that no key sticks).
  static constexpr std::size_t kMaxEvents = 256;

  // Codes and buttons out of range are ignored.
  void KeyPressed(int code);
  void KeyReleased(int code);
  void ButtonPressed(int button);
  // Queues a release of every key held once the queued events are played.
  void ReleaseAllKeys();
  // Whether `code` is held once every queued event has been handed out.
  bool HeldAfterQueue(int code) const;
  std::size_t pending() const { return events_.size(); }

  // Hands the next frame's events to `frame`: clicks of the last frame end,
  // held keys stay held.
  void NextFrame(FrameInput& frame);

 private:
  enum class Kind { kKeyDown, kKeyUp, kButtonDown };
  struct Event {
    Kind kind;
    int code;
  };
  void Push(Kind kind, int code);

  std::deque<Event> events_;
  std::array<bool, FrameInput::kKeyCount> heldAfterQueue_{};
};

}  // namespace engine
