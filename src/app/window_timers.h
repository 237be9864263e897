// The main window's timers: wall-clock deadlines on the engine's millisecond
// tick, checked at the start of every frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class WindowTimers {
 public:
  enum Id { kTimer1, kTimer2, kTimer3, kTimer4, kTimer6, kTimer7, kCount };

  // Starts (or restarts) a timer that fires every `intervalMs` from `nowMs`.
  void Enable(Id timer, std::uint32_t intervalMs, std::uint32_t nowMs);
  void Disable(Id timer);
  bool Enabled(Id timer) const { return timers_[timer].enabled; }
  // The timers due at `nowMs`, in the order of their ids; each is rearmed.
  std::vector<Id> Due(std::uint32_t nowMs);

 private:
  struct Timer {
    bool enabled = false;
    std::uint32_t intervalMs = 0;
    std::uint32_t nextMs = 0;
  };
  std::array<Timer, kCount> timers_{};
};
