/*
 * Compares stored deadlines with a tick the caller passes in, so a timer fires only when Due is
 * called.
 */
#include "app/window_timers.h"

void WindowTimers::Enable(Id timer, std::uint32_t intervalMs, std::uint32_t nowMs) {
  timers_[timer] = {true, intervalMs, nowMs + intervalMs};
}

void WindowTimers::Disable(Id timer) {
  timers_[timer].enabled = false;
}

std::vector<WindowTimers::Id> WindowTimers::Due(std::uint32_t nowMs) {
  std::vector<Id> due;
  for (int id = 0; id < kCount; ++id) {
    Timer& timer = timers_[id];
    // Unsigned difference: the tick may wrap.
    if (timer.enabled && static_cast<std::int32_t>(nowMs - timer.nextMs) >= 0) {
      due.push_back(static_cast<Id>(id));
      // Counted from now, so missed periods are not made up: a 100 ms timer due at 1000 and
      // checked at 1250 fires once, then at 1350.
      timer.nextMs = nowMs + timer.intervalMs;
    }
  }
  return due;
}
